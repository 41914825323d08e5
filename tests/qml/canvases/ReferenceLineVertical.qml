import QtQuick 2.12
import "qrc:/contentv3"

// The vertical dimension line as it was drawn from separate rectangles and arrowhead
// pictures: what the line drawn by one item is compared with, pixel for pixel.
// A vertical dimension line: the horizontal line turned upright, its label kept upright.
// Red while the line stands at z 1, black otherwise.
Item {
    id: root

    property string text: ""
    property string color: z === 1 ? "red" : "black"
    // The family of the interface's font, given by the canvas: a wall has two lines per
    // screen, and a font loader of their own would double what a line costs to make.
    property string fontFamily: "Roboto"
    // With labelOutside the label ends at the line's right edge instead of being centred
    // on it, for a line that stands left of what it measures.
    property bool labelOutside: false

    readonly property real barLength: (height - in_label.height) / 2 - 5

    width: 30
    height: 200
    visible: height > 0

    // The interface's text (bold, in points of textSize), without a font loader.
    Text {
        id: in_label

        property int textSize: 70

        anchors.verticalCenter: parent.verticalCenter
        x: root.labelOutside ? root.width - width : (root.width - width) / 2
        text: root.text
        color: root.color
        font.family: root.fontFamily
        font.bold: true
        font.pointSize: textSize
    }

    Rectangle {
        y: 0
        width: root.width
        height: 7
        color: root.color
    }
    Rectangle {
        y: root.height - height
        width: root.width
        height: 7
        color: root.color
    }

    Rectangle {
        y: 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: 7
        height: Math.max(0, root.barLength)
        color: root.color
    }
    Rectangle {
        y: root.height - height
        anchors.horizontalCenter: parent.horizontalCenter
        width: 7
        height: Math.max(0, root.barLength)
        color: root.color
    }

    SArrow {
        y: 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width / 2
        height: root.width / 2
        z: root.z
        direction: "top"
        color: root.color
        visible: (root.height - in_label.height) / 2 > 10
    }
    SArrow {
        y: root.height - height
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.width / 2
        height: root.width / 2
        z: root.z
        direction: "bottom"
        color: root.color
        visible: (root.height - in_label.height) / 2 > 10
    }
}
