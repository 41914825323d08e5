import QtQuick 2.12
import "qrc:/contentv3"

// The horizontal dimension line as it was drawn from separate rectangles and arrowhead
// pictures: what the line drawn by one item is compared with, pixel for pixel.
// A horizontal dimension line: end ticks, two bars with arrowheads and the label in the
// gap between them. Red while the line stands at z 1, black otherwise.
Item {
    id: root

    property string text: ""
    property string color: z === 1 ? "red" : "black"
    // The family of the interface's font, given by the canvas: a wall has two lines per
    // screen, and a font loader of their own would double what a line costs to make.
    property string fontFamily: "Roboto"

    readonly property real barLength: (width - in_label.width) / 2 - 5

    width: 200
    height: 30
    visible: width > 0

    // The interface's text (bold, in points of textSize), without a font loader.
    Text {
        id: in_label

        property int textSize: 70

        anchors.centerIn: parent
        text: root.text
        color: root.color
        font.family: root.fontFamily
        font.bold: true
        font.pointSize: textSize
    }

    Rectangle {
        x: 0
        width: 7
        height: root.height
        color: root.color
    }
    Rectangle {
        x: root.width - width
        width: 7
        height: root.height
        color: root.color
    }

    Rectangle {
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.barLength)
        height: 7
        color: root.color
    }
    Rectangle {
        x: root.width - width
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, root.barLength)
        height: 7
        color: root.color
    }

    SArrow {
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        width: root.height / 2
        height: root.height / 2
        z: root.z
        direction: "left"
        color: root.color
        visible: (root.width - in_label.width) / 2 > 10
    }
    SArrow {
        x: root.width - width
        anchors.verticalCenter: parent.verticalCenter
        width: root.height / 2
        height: root.height / 2
        z: root.z
        direction: "right"
        color: root.color
        visible: (root.width - in_label.width) / 2 > 10
    }
}
