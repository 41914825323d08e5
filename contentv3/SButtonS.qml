import QtQuick 2.12

// A shadowed rectangle button; its caption (an SText or an image) is declared inside it.
// A Tab stop: Space and Enter click it, and it shows the kit's focus frame.
Item {
    id: root

    property bool isPressed: false
    property string colorBG: "#929292"
    property string colorBD: "#A9A9A9"
    property int borderWidth: 3
    property int radiusValue: 5

    // Whether a press of the mouse gives it the focus (that ends a field's typing first).
    property alias focusOnPress: in_focus.focusOnPress

    signal clicked()

    width: 127
    height: 55
    activeFocusOnTab: true
    Keys.onPressed: in_focus.keyPressed(event)
    Keys.onReleased: in_focus.keyReleased(event)

    Rectangle {
        id: in_face
        anchors.fill: parent
        radius: root.radiusValue
        border.width: root.borderWidth
        border.color: root.isPressed || in_focus.down ? "#FF9400" : root.colorBD
        color: root.isPressed || in_focus.down ? "#8DC63F" : root.colorBG
    }

    SShadow {
        anchors.fill: in_face
        source: in_face
        transparentBorder: true
        color: "#aa000000"
        radius: 8
        samples: 17
        spread: 0
        horizontalOffset: root.isPressed || in_focus.down ? 0 : 2
        verticalOffset: root.isPressed || in_focus.down ? 0 : 2
    }

    MouseArea {
        anchors.fill: parent
        onPressed: {
            in_focus.mousePressed()
            root.isPressed = true
        }
        onReleased: root.isPressed = false
        onCanceled: root.isPressed = false
        onClicked: root.clicked()
    }

    SFocusFrame {
        id: in_focus
        onClicked: root.clicked()
    }
}
