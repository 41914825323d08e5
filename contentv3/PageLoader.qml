import QtQuick 2.12

// A page (or a dialog) built when it is first needed: when it is first shown, or when
// something first reaches it through `page` (a call, a property read or write). Until then
// `page` stands for it, and whatever reaches it builds the page at once and is then served
// by it, so an early call is handled, in order, as if the page had always been there. A
// page that is never used costs nothing, unless prepare() builds it ahead: then it is made
// in small steps between frames, and a use before it is done completes it at once.
Loader {
    id: root

    // The page once built; before that the stand-in.
    readonly property var page: item ? item : in_standIn

    // Whether being shown builds it: a page is shown by its loader, a dialog shows itself.
    property bool buildWhenShown: true

    // Builds the page now if it is not built yet; the page.
    function ensurePage() {
        asynchronous = false
        active = true
        return item
    }

    // Starts building the page in the background if it is not built or being built.
    function prepare() {
        if (active)
            return
        asynchronous = true
        active = true
    }

    active: false

    onVisibleChanged: {
        if (visible && buildWhenShown)
            ensurePage()
    }

    readonly property var in_standIn: new Proxy({}, {
        get: function (target, name) {
            var built = root.ensurePage()
            if (!built)
                return undefined
            var value = built[name]
            return typeof value === "function" ? value.bind(built) : value
        },
        set: function (target, name, value) {
            var built = root.ensurePage()
            if (built)
                built[name] = value
            return true
        }
    })
}
