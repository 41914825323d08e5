import QtQuick 2.12
import QtQuick.Controls 1.4

// The right-click edit menu of the text input `field` of an STextField or SSpinBox: the
// entries, shortcuts and rules of the Qt Quick Controls 1 text field's own edit menu.
Menu {
    id: root

    property Item field

    // Opens the menu with its top left corner at (x, y) of the window.
    function show(x, y) {
        __dismissAndDestroy()
        __popup(Qt.rect(x, y, 0, 0), -1)
    }

    MenuItem {
        text: qsTr("&Undo")
        shortcut: StandardKey.Undo
        iconName: "edit-undo"
        enabled: root.field.canUndo
        onTriggered: root.field.undo()
    }
    MenuItem {
        text: qsTr("&Redo")
        shortcut: StandardKey.Redo
        iconName: "edit-redo"
        enabled: root.field.canRedo
        onTriggered: root.field.redo()
    }
    MenuSeparator {}
    MenuItem {
        text: qsTr("Cu&t")
        shortcut: StandardKey.Cut
        iconName: "edit-cut"
        enabled: !root.field.readOnly && root.field.selectionStart !== root.field.selectionEnd
        onTriggered: {
            root.field.cut()
            root.field.select(root.field.cursorPosition, root.field.cursorPosition)
        }
    }
    MenuItem {
        text: qsTr("&Copy")
        shortcut: StandardKey.Copy
        iconName: "edit-copy"
        enabled: root.field.selectionStart !== root.field.selectionEnd
        onTriggered: {
            root.field.copy()
            root.field.select(root.field.cursorPosition, root.field.cursorPosition)
        }
    }
    MenuItem {
        text: qsTr("&Paste")
        shortcut: StandardKey.Paste
        iconName: "edit-paste"
        enabled: root.field.canPaste
        onTriggered: root.field.paste()
    }
    MenuItem {
        text: qsTr("Delete")
        shortcut: StandardKey.Delete
        iconName: "edit-delete"
        enabled: !root.field.readOnly && root.field.selectionStart !== root.field.selectionEnd
        onTriggered: root.field.remove(root.field.selectionStart, root.field.selectionEnd)
    }
    MenuItem {
        text: qsTr("Clear")
        shortcut: StandardKey.DeleteCompleteLine
        iconName: "edit-clear"
        enabled: !root.field.readOnly && root.field.length > 0
        onTriggered: root.field.remove(0, root.field.length)
    }
    MenuSeparator {}
    MenuItem {
        text: qsTr("Select All")
        shortcut: StandardKey.SelectAll
        enabled: !(root.field.selectionStart === 0 && root.field.selectionEnd === root.field.length)
        onTriggered: root.field.selectAll()
    }
}
