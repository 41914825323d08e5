import QtQuick 2.12

// A page built in the background once the window is up, so that the first frame does not
// wait for it. Until it is built, `page` stands for it: whatever reaches the page through
// `page` (a call, a property read or write) builds it at once and is then served by it, so
// an early call is handled, in order, as if the page had always been there.
Loader {
    id: root

    // The page once built; before that the stand-in.
    readonly property var page: item ? item : in_standIn

    // Builds the page now if it is not built yet; the page.
    function ensurePage() {
        if (status !== Loader.Ready) {
            asynchronous = false // completes a build in progress at once
            active = true
        }
        return item
    }

    asynchronous: true

    // Shown before the background build is done: built at once.
    onVisibleChanged: {
        if (visible)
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
