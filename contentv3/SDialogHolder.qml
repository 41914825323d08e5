import QtQuick 2.12

// Holds a dialog that is made the first time it is wanted and kept from then on, so that
// a page neither compiles nor builds the windows, fields and menus of dialogs nobody
// opens. `source` names the dialog's file; get() makes the dialog on the first call and
// returns it, open() opens it. The dialog's parent is the holder, so it opens over the
// holder's window; its signals are met by a Connections whose target is `dialog`.
Item {
    id: root

    // The dialog's QML file.
    property url source
    // The dialog, once made; null until then.
    readonly property QtObject dialog: in_state.dialog

    function get() {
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

    visible: false
    width: 0
    height: 0

    resources: [
        QtObject {
            id: in_state
            property QtObject dialog: null
        }
    ]
}
