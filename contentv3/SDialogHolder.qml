import QtQuick 2.12

// Holds a dialog that is made the first time it is wanted and kept from then on, so that
// a page does not build the windows, fields and menus of dialogs nobody opens. The dialog
// is declared inside the holder; get() makes it on the first call and returns it, open()
// opens it. The dialog's parent is the holder, so it opens over the holder's window.
Item {
    id: root

    default property Component component
    // The dialog, once made; null until then.
    readonly property QtObject dialog: in_state.dialog

    function get() {
        if (!in_state.dialog) {
            in_state.dialog = component.createObject(root)
            if (!in_state.dialog)
                console.warn("Cannot make the dialog:", component.errorString())
        }
        return in_state.dialog
    }

    function open() {
        get().open()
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
