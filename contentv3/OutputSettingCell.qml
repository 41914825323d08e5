import QtQuick 2.12
import "cellrecord.js" as CellRecord

// One screen of the display setup grid: its display model, rotation and output resolution.
// A click reports the cell; the page decides about the selection. A wall has up to 9801
// cells, so a cell holds no more than it must: properties at their type's default (0, "")
// are left unset, the page gives it the selection and makes its lines.
Rectangle {
    id: root

    property int index
    // The page's selection, given by the page.
    property int currentIndex: -1
    property bool selected: currentIndex === index
    property int manufacturerIndex
    property string manufacturer
    property int modelIndex
    property string model
    property real bezelTop
    property real bezelBottom
    property real bezelLeft
    property real bezelRight
    property real displayAreaWidth
    property real displayAreaHeight
    property int outputResoluton: 3
    property int currentRotation

    // data: [index, manufacturer, model, currentRotation, outputResoluton]
    signal clicked(var data)

    // Every field is converted to the property's type (see cellrecord.js).
    function set(value) {
        root.index = CellRecord.toInteger(value.index, 0)
        root.manufacturerIndex = CellRecord.toInteger(value.manufacturerIndex, 0)
        root.manufacturer = CellRecord.toText(value.manufacturer)
        root.modelIndex = CellRecord.toInteger(value.modelIndex, 0)
        root.model = CellRecord.toText(value.model)
        root.displayAreaWidth = CellRecord.toNumber(value.displayAreaWidth, 0)
        root.displayAreaHeight = CellRecord.toNumber(value.displayAreaHeight, 0)
        root.bezelTop = CellRecord.toNumber(value.bezelTop, 0)
        root.bezelBottom = CellRecord.toNumber(value.bezelBottom, 0)
        root.bezelLeft = CellRecord.toNumber(value.bezelLeft, 0)
        root.bezelRight = CellRecord.toNumber(value.bezelRight, 0)
        root.outputResoluton = CellRecord.toInteger(value.outputResoluton, 3)
        root.currentRotation = CellRecord.toInteger(value.currentRotation, 0)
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

    // The five lines (OutputSettingCellLines.qml): the page makes them at once for a small
    // grid and, for a large one, for the cells in view first (a text costs far more than
    // the cell itself).
    property Item lines: null

    // A cell of a large grid that is out of view stands at opacity 0, which keeps its place
    // in the grid, and takes its lines out of the scene graph: the renderer looks at every
    // text there on every frame, drawn or not.
    function draw(shown) {
        root.opacity = shown ? 1 : 0
        if (lines !== null)
            lines.visible = shown
    }

    // Clicks reach the cells through the page's one mouse area over the grid (a wall has
    // up to 9801 cells, and an area of their own would double what each one costs), which
    // takes the click's data from here rather than from a connection to every cell.
    function click() {
        var data = [index, manufacturer, model, currentRotation, outputResoluton]
        clicked(data)
        return data
    }
}
