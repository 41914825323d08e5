import QtQuick 2.12
import QtQuick.Window 2.12

// Holds a dialog that is made the first time it is wanted and kept from then on, so that
// a page neither compiles nor builds the windows, fields and menus of dialogs nobody
// opens. `source` names the dialog's file; get() makes the dialog on the first call and
// returns it, open() opens it. The dialog's parent is the holder, so it opens over the
// holder's window; its signals are met by a Connections whose target is `dialog`.
// With `prepareAhead`, where the window asks for it (its buildAheadAfter, in ms after it is
// shown), the dialog is made ahead in small steps between frames; a get() before it is done
// completes it at once.
Item {
    id: root

    // The dialog's QML file.
    property url source
    // The dialog, once made; null until then.
    readonly property QtObject dialog: in_state.dialog
    // Whether the dialog is made ahead (while this stays true for the whole wait).
    property bool prepareAhead: false

    function get() {
        if (!in_state.dialog && in_state.incubator) {
            in_state.incubator.forceCompletion()
            in_state.dialog = in_state.incubator.object
        }
        if (!in_state.dialog) {
            var component = Qt.createComponent(source)
            if (component.status === Component.Ready)
                in_state.dialog = component.createObject(root)
            if (!in_state.dialog)
                console.warn("Cannot make the dialog:", component.errorString())
        }
        return in_state.dialog
    }

    function open() {
        var made = get()
        if (made)
            made.open()
    }

    // Starts making the dialog in the background, unless it is made or being made.
    function prepare() {
        if (in_state.dialog || in_state.incubator)
            return
        var component = Qt.createComponent(source)
        if (component.status !== Component.Ready)
            return // get() says why
        var incubator = component.incubateObject(root, {}, Qt.Asynchronous)
        if (!incubator)
            return
        in_state.incubator = incubator
        if (incubator.status === Component.Ready) {
            in_state.dialog = incubator.object
            return
        }
        incubator.onStatusChanged = function (status) {
            if (status === Component.Ready && !in_state.dialog)
                in_state.dialog = incubator.object
        }
    }

    visible: false
    width: 0
    height: 0

    resources: [
        QtObject {
            id: in_state
            property QtObject dialog: null
            property var incubator: null
        },
        Timer {
            readonly property var window: root.Window.window
            interval: window && window.buildAheadAfter > 0 ? window.buildAheadAfter : 0
            running: interval > 0 && window.visible && root.prepareAhead && !in_state.dialog && !in_state.incubator
            onTriggered: root.prepare()
        }
    ]
}
