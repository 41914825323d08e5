import QtQuick 2.12

// A light grey box with a dark border that shows the tick while its choice is made: the
// connection-type choice and the DHCP and Static marks of the connection page. A click, or
// Space and Enter from the keyboard, reports clicked(); the page then makes the choice.
Item {
    id: root

    property bool isChosen: false

    signal clicked()

    Rectangle {
        anchors.fill: parent
        color: "#D6D5D5"
        border.width: 1
        border.color: "#5E5E5E"
    }

    Image {
        anchors.centerIn: parent
        width: 40
        height: 40
        visible: root.isChosen
        source: "../imagesv2/Selected.png"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }

    SFocusButton {
        onClicked: root.clicked()
    }
}
