import QtQuick 2.12

// A shadowed rectangle button; its caption (an SText or an image) is declared inside it.
Item {
    id: root

    property bool isPressed: false
    property string colorBG: "#929292"
    property string colorBD: "#A9A9A9"
    property int borderWidth: 3
    property int radiusValue: 5

    signal clicked()

    width: 127
    height: 55

    Rectangle {
        id: in_face
        anchors.fill: parent
        radius: root.radiusValue
        border.width: root.borderWidth
        border.color: root.isPressed ? "#FF9400" : root.colorBD
        color: root.isPressed ? "#8DC63F" : root.colorBG
    }

    SShadow {
        anchors.fill: in_face
        source: in_face
        transparentBorder: true
        color: "#aa000000"
        radius: 8
        samples: 17
        spread: 0
        horizontalOffset: root.isPressed ? 0 : 2
        verticalOffset: root.isPressed ? 0 : 2
    }

    MouseArea {
        anchors.fill: parent
        onPressed: root.isPressed = true
        onReleased: root.isPressed = false
        onCanceled: root.isPressed = false
        onClicked: root.clicked()
    }
}
