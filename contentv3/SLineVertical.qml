import QtQuick 2.12
import Lumetra.Controls 1.0

// A vertical dimension line: the horizontal line turned upright, its label kept upright.
// Red while the line stands at z 1, black otherwise.
DimensionLine {
    id: root

    property string text: ""
    property string color: z === 1 ? "red" : "black"
    // The family of the interface's font, given by the canvas: a wall has two lines per
    // screen, and a font loader of their own would double what a line costs to make.
    // With labelOutside the label ends at the line's right edge instead of being centred
    // on it, for a line that stands left of what it measures.
    property bool labelOutside: false

    readonly property real barLength: (height - in_label.height) / 2 - 5

    width: 30
    height: 200
    visible: height > 0
    orientation: Qt.Vertical
    lineColor: color
    labelLength: in_label.height

    // The interface's text (bold, in points of textSize), without a font loader. Below
    // the line's ticks and bars, where a short line reaches into it.
    Text {
        id: in_label

        property int textSize: 70

        z: -1
        anchors.verticalCenter: parent.verticalCenter
        x: root.labelOutside ? root.width - width : (root.width - width) / 2
        text: root.text
        color: root.color
        font.family: InterfaceFont.name
        font.bold: true
        font.pointSize: textSize
    }
}
