import QtQuick 2.12

// A dark title strip across its parent with a centred caption.
Rectangle {
    id: root

    property alias text: in_label.text

    width: parent ? parent.width : 0
    height: 27
    color: "#484848"
    clip: true

    SText {
        id: in_label
        anchors.centerIn: parent
        textSize: 16
    }
}
