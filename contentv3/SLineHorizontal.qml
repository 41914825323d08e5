import QtQuick 2.12
import Lumetra.Controls 1.0

// A horizontal dimension line: end ticks, two bars with arrowheads and the label in the
// gap between them. Red while the line stands at z 1, black otherwise.
DimensionLine {
    id: root

    property string text: ""
    property string color: z === 1 ? "red" : "black"
    // The family of the interface's font, given by the canvas: a wall has two lines per
    // screen, and a font loader of their own would double what a line costs to make.

    readonly property real barLength: (width - in_label.width) / 2 - 5

    width: 200
    height: 30
    visible: width > 0
    orientation: Qt.Horizontal
    lineColor: color
    labelLength: in_label.width

    // The interface's text (bold, in points of textSize), without a font loader. Below
    // the line's ticks and bars, where a short line reaches into it.
    Text {
        id: in_label

        property int textSize: 70

        z: -1
        anchors.centerIn: parent
        text: root.text
        color: root.color
        font.family: InterfaceFont.name
        font.bold: true
        font.pointSize: textSize
    }
}
