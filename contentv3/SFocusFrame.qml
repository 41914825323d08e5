import QtQuick 2.12

// The focus frame of a control, and the keys and the press that act on it. Declared inside
// the control (its parent); a control that acts like a button is a Tab stop and hands its
// keys and presses here:
//     activeFocusOnTab: true
//     Keys.onPressed: in_focus.keyPressed(event)
//     Keys.onReleased: in_focus.keyReleased(event)
// with in_focus.mousePressed() from its mouse area's press. Space then clicks it on release
// (`down` while held), Enter and Return at once. A press of the mouse gives the control the
// focus, so that a field's typing ends before the click acts; a button focused so shows the
// frame only once a key reaches it. Fields show it whenever they have the focus
// (keyboardOnly false).
//
// The frame is the kit's accent green with a dark line inside it, so that it shows on the
// dark panels and on the light grey fields alike. It lies just outside the control, over
// what surrounds it (or, with `outside` 0, just inside its edges): it takes no room and
// moves nothing.
Item {
    id: root

    property Item control: parent
    // Whether a focus that came by the mouse shows no frame until a key is used.
    property bool keyboardOnly: true
    // Whether a press of the mouse gives the control the focus.
    property bool focusOnPress: true
    // What the frame goes round (the control, or the face it draws), and how far outside
    // its edges the frame lies.
    property Item around: parent
    property real outside: 3
    // Whether the control has the focus the frame shows (a control of Qt Quick Controls 2
    // gives its visualFocus: the focus that came by the keyboard).
    property bool focused: control !== null && control.activeFocus
    readonly property bool shown: focused && !(keyboardOnly && in_state.byMouse)
    readonly property bool down: in_state.spaceDown

    signal clicked()

    function keyPressed(event) {
        in_state.byMouse = false
        if (event.key === Qt.Key_Space) {
            if (!event.isAutoRepeat)
                in_state.spaceDown = true
            event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = true
            if (!event.isAutoRepeat)
                clicked()
        }
    }

    function keyReleased(event) {
        if (event.key !== Qt.Key_Space || event.isAutoRepeat)
            return
        event.accepted = true
        if (!in_state.spaceDown)
            return
        in_state.spaceDown = false
        clicked()
    }

    function mousePressed() {
        if (!focusOnPress || control === null || control.activeFocus)
            return
        in_state.byMouse = true
        control.forceActiveFocus(Qt.MouseFocusReason)
    }

    anchors.fill: around
    anchors.margins: -outside
    z: 1000

    Connections {
        target: root.control
        function onActiveFocusChanged() {
            if (!root.control.activeFocus) {
                in_state.byMouse = false
                in_state.spaceDown = false
            }
        }
    }

    QtObject {
        id: in_state
        property bool byMouse: false
        property bool spaceDown: false
    }

    Rectangle {
        objectName: "focusFrame"
        anchors.fill: parent
        visible: root.shown
        color: "transparent"
        border.width: 2
        border.color: "#8DC63F"

        Rectangle {
            anchors.fill: parent
            anchors.margins: 2
            color: "transparent"
            border.width: 1
            border.color: "#484848"
        }
    }
}
