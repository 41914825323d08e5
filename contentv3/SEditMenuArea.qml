import QtQuick 2.12

// Fills a text input (`field`) with the text cursor shape and gives it the desktop's
// right-click edit menu (STextFieldMenu.qml), made at the first right click: without a
// selection the cursor first moves to where the menu was asked for, and the input takes
// the focus.
MouseArea {
    id: root

    property Item field
    // The edit menu, once made; null until then.
    readonly property QtObject menu: in_state.menu

    hoverEnabled: true
    cursorShape: Qt.IBeamCursor
    acceptedButtons: Qt.RightButton
    onClicked: {
        if (field.selectionStart === field.selectionEnd)
            field.cursorPosition = field.positionAt(mouse.x, mouse.y)
        if (field.activeFocusOnPress) {
            field.forceActiveFocus()
            if (!field.readOnly)
                Qt.inputMethod.show()
        }
        if (!in_state.menu)
            in_state.menu = Qt.createComponent("STextFieldMenu.qml").createObject(field, { field: field })
        var at = mapToItem(null, mouse.x, mouse.y)
        in_state.menu.show(at.x, at.y)
    }

    QtObject {
        id: in_state
        property QtObject menu: null
    }
}
