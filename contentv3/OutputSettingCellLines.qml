import QtQuick 2.12
import Lumetra.Controls 1.0

// The five lines of a display grid cell (OutputSettingCell), made inside it: a fixed height
// each inside the border, so that they fill the cell whatever the screen's dpi makes of
// the text size, a long name is elided, and nothing is drawn beyond the border into the
// next cell. Plain texts on the interface's one font loader, placed without a positioner:
// a wall has up to 9801 cells.
Item {
    id: root

    // The cell whose record the lines show; they are made inside it.
    property Item cell: null

    x: 3
    y: 3
    width: 138
    height: 74
    clip: true

    Text {
        readonly property int textSize: 9
        y: 0
        width: 138
        height: 14
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        lineHeightMode: Text.FixedHeight
        lineHeight: 14
        color: "#FFFFFF"
        font.family: InterfaceFont.name
        font.bold: true
        font.pointSize: textSize
        text: "Screen " + root.cell.index
    }
    Text {
        readonly property int textSize: 9
        y: 15
        width: 138
        height: 14
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        lineHeightMode: Text.FixedHeight
        lineHeight: 14
        color: "#FFFFFF"
        font.family: InterfaceFont.name
        font.bold: true
        font.pointSize: textSize
        text: root.cell.manufacturer
    }
    Text {
        readonly property int textSize: 9
        y: 30
        width: 138
        height: 14
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        lineHeightMode: Text.FixedHeight
        lineHeight: 14
        color: "#FFFFFF"
        font.family: InterfaceFont.name
        font.bold: true
        font.pointSize: textSize
        text: root.cell.model
    }
    Text {
        readonly property int textSize: 9
        y: 45
        width: 138
        height: 14
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        lineHeightMode: Text.FixedHeight
        lineHeight: 14
        color: "#FFFFFF"
        font.family: InterfaceFont.name
        font.bold: true
        font.pointSize: textSize
        text: root.cell.currentRotation + "°"
    }
    Text {
        readonly property int textSize: 9
        y: 60
        width: 138
        height: 14
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        lineHeightMode: Text.FixedHeight
        lineHeight: 14
        color: "#FFFFFF"
        font.family: InterfaceFont.name
        font.bold: true
        font.pointSize: textSize
        text: getResolutionText(root.cell.outputResoluton)
    }
}
