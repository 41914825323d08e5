import QtQuick 2.12

// A borderless text field: grey while read-only, light grey while editable. The font
// family comes from the root component's font loader. It looks and behaves like the
// desktop text field of Qt Quick Controls 1 (its margins, native text rendering, mouse
// selection, the right-click edit menu), but is a plain TextInput: the edit menu is made
// at the first right click, so a page's fields cost a few items each. An editable field is
// a Tab stop and shows the kit's focus frame while it has the focus; a read-only one is
// none.
FocusScope {
    id: root

    property string colorText: "black"
    property string colorBG: readOnly ? "#929292" : "#D6D5D5"

    property alias text: in_input.text
    property alias readOnly: in_input.readOnly
    property alias validator: in_input.validator
    property alias inputMask: in_input.inputMask
    property alias maximumLength: in_input.maximumLength
    property alias echoMode: in_input.echoMode
    property alias font: in_input.font
    property alias horizontalAlignment: in_input.horizontalAlignment
    property alias verticalAlignment: in_input.verticalAlignment
    property alias cursorPosition: in_input.cursorPosition
    property alias activeFocusOnPress: in_input.activeFocusOnPress
    property alias selectByMouse: in_input.selectByMouse
    readonly property alias acceptableInput: in_input.acceptableInput
    readonly property alias displayText: in_input.displayText
    readonly property alias length: in_input.length
    readonly property alias selectionStart: in_input.selectionStart
    readonly property alias selectionEnd: in_input.selectionEnd
    readonly property alias selectedText: in_input.selectedText
    readonly property alias canUndo: in_input.canUndo
    readonly property alias canRedo: in_input.canRedo
    readonly property alias canPaste: in_input.canPaste
    readonly property alias hovered: in_mouse.containsMouse
    // The edit menu, once made at the first right click; null until then.
    readonly property alias editMenu: in_mouse.menu
    // The margins beside the text: a field shows a text whole that is this much narrower.
    readonly property real horizontalMargins: in_input.anchors.leftMargin + in_input.anchors.rightMargin

    signal accepted()
    signal editingFinished()

    function copy() { in_input.copy() }
    function cut() { in_input.cut() }
    function paste() { in_input.paste() }
    function undo() { in_input.undo() }
    function redo() { in_input.redo() }
    function deselect() { in_input.deselect() }
    function select(start, end) { in_input.select(start, end) }
    function selectAll() { in_input.selectAll() }
    function selectWord() { in_input.selectWord() }
    function insert(position, text) { in_input.insert(position, text) }
    function remove(start, end) { in_input.remove(start, end) }
    function getText(start, end) { return in_input.getText(start, end) }

    width: 70
    height: 30
    activeFocusOnTab: !readOnly

    Accessible.role: Accessible.EditableText
    Accessible.name: text
    Accessible.readOnly: readOnly

    Rectangle {
        anchors.fill: parent
        color: root.colorBG
    }

    TextInput {
        id: in_input

        // The desktop style's margins: a third of the text's height at the sides.
        anchors.fill: parent
        anchors.leftMargin: Math.round(implicitHeight / 3)
        anchors.rightMargin: implicitHeight / 3
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        focus: true
        verticalAlignment: TextInput.AlignVCenter
        font.pointSize: 11
        font.family: fontNimbusSanL.name
        color: root.colorText
        selectByMouse: true
        clip: contentWidth > width
        renderType: Text.NativeRendering
        onAccepted: root.accepted()
        onEditingFinished: root.editingFinished()

        SEditMenuArea {
            id: in_mouse
            anchors.fill: parent
            field: in_input
        }
    }

    SFocusFrame {
        keyboardOnly: false
    }
}
