import QtQuick 2.12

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

    // Five lines of a fixed height inside the border: they fill the cell whatever the
    // screen's dpi makes of the text size, a long name is elided, and nothing is drawn
    // beyond the border into the next cell.
    Item {
        anchors.fill: parent
        anchors.margins: root.border.width
        clip: true

        Column {
            anchors.centerIn: parent
            width: parent.width
            spacing: 1

            SText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textSize: 9
                lineHeightMode: Text.FixedHeight
                lineHeight: 14
                text: "Screen " + root.index
            }
            SText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textSize: 9
                lineHeightMode: Text.FixedHeight
                lineHeight: 14
                text: root.manufacturer
            }
            SText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textSize: 9
                lineHeightMode: Text.FixedHeight
                lineHeight: 14
                text: root.model
            }
            SText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textSize: 9
                lineHeightMode: Text.FixedHeight
                lineHeight: 14
                text: root.currentRotation + "°"
            }
            SText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                textSize: 9
                lineHeightMode: Text.FixedHeight
                lineHeight: 14
                text: getResolutionText(root.outputResoluton)
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked([root.index, root.manufacturer, root.model,
                                 root.currentRotation, root.outputResoluton])
    }
}
