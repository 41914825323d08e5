import QtQuick 2.12
import Lumetra.Controls 1.0

// One screen of the display setup grid: its display model, rotation and output resolution.
// A click reports the cell; the page decides about the selection.
Rectangle {
    id: root

    property int index: 0
    property int currentIndex: -1
    property bool selected: currentIndex === index
    property int manufacturerIndex: 0
    property string manufacturer: ""
    property int modelIndex: 0
    property string model: ""
    property real bezelTop: 0
    property real bezelBottom: 0
    property real bezelLeft: 0
    property real bezelRight: 0
    property real displayAreaWidth: 0
    property real displayAreaHeight: 0
    property int outputResoluton: 3
    property int currentRotation: 0

    // data: [index, manufacturer, model, currentRotation, outputResoluton]
    signal clicked(var data)

    // Records arrive from the panel (numbers) and from project files (any JSON value), so
    // every field is converted to the property's type; what is not a number keeps the
    // property's default, so a cell never holds NaN.
    function toNumber(value, fallback) {
        var number = typeof value === "number" ? value : parseFloat(value)
        return isFinite(number) ? number : fallback
    }

    function toInteger(value, fallback) {
        var number = parseInt(value, 10)
        return isFinite(number) ? number : fallback
    }

    function toText(value) {
        return value === undefined || value === null ? "" : String(value)
    }

    function set(value) {
        index = toInteger(value.index, 0)
        manufacturerIndex = toInteger(value.manufacturerIndex, 0)
        manufacturer = toText(value.manufacturer)
        modelIndex = toInteger(value.modelIndex, 0)
        model = toText(value.model)
        displayAreaWidth = toNumber(value.displayAreaWidth, 0)
        displayAreaHeight = toNumber(value.displayAreaHeight, 0)
        bezelTop = toNumber(value.bezelTop, 0)
        bezelBottom = toNumber(value.bezelBottom, 0)
        bezelLeft = toNumber(value.bezelLeft, 0)
        bezelRight = toNumber(value.bezelRight, 0)
        outputResoluton = toInteger(value.outputResoluton, 3)
        currentRotation = toInteger(value.currentRotation, 0)
    }

    function get() {
        return {
            index: index,
            manufacturerIndex: manufacturerIndex,
            manufacturer: manufacturer,
            modelIndex: modelIndex,
            model: model,
            displayAreaWidth: displayAreaWidth,
            displayAreaHeight: displayAreaHeight,
            bezelTop: bezelTop,
            bezelBottom: bezelBottom,
            bezelLeft: bezelLeft,
            bezelRight: bezelRight,
            outputResoluton: outputResoluton,
            currentRotation: currentRotation
        }
    }

    width: 144
    height: 80
    color: "#787878"
    border.width: 3
    border.color: selected ? "#FFFFFF" : "#ABABAB"

    // The five lines are made by buildLines(): the page makes them at once for a small
    // grid and, for a large one, for the cells in view first (a text costs far more than
    // the cell itself).
    property Item lines: null

    function buildLines() {
        if (lines === null)
            lines = in_linesComponent.createObject(root, { visible: opacity > 0 })
    }

    // A cell of a large grid that is out of view stands at opacity 0, which keeps its place
    // in the grid, and takes its lines out of the scene graph: the renderer looks at every
    // text there on every frame, drawn or not.
    function draw(shown) {
        opacity = shown ? 1 : 0
        if (lines !== null)
            lines.visible = shown
    }

    // Five lines of a fixed height inside the border: they fill the cell whatever the
    // screen's dpi makes of the text size, a long name is elided, and nothing is drawn
    // beyond the border into the next cell. Plain texts on the interface's one font
    // loader, placed without a positioner: a wall has up to 9801 cells.
    Component {
        id: in_linesComponent

        Item {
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
                text: "Screen " + root.index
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
                text: root.manufacturer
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
                text: root.model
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
                text: root.currentRotation + "°"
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
                text: getResolutionText(root.outputResoluton)
            }
        }
    }

    // Clicks reach the cells through the page's one mouse area over the grid (a wall has
    // up to 9801 cells, and an area of their own would double what each one costs).
    function click() {
        clicked([index, manufacturer, model, currentRotation, outputResoluton])
    }
}
