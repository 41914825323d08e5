import QtQuick 2.12

// The "Display Selection" panel: the catalogue panel plus the rotation and output
// resolution of a screen. Every choice made here by the user is reported with
// valueChange(get()); loading the panel from code reports nothing.
Rectangle {
    id: root

    readonly property var rotationTexts: ["0°", "180°"]
    readonly property var resolutionTexts: ["4K 60Hz 4:4:4", "4K 60Hz 4:2:0", "4K 30Hz 4:4:4",
        "1080P", "720P", "EDID Preferred"]
    readonly property int defaultResolution: 3

    signal valueChange(var value)

    function getRotation(currentIndex) {
        return Number(currentIndex) === 1 ? 180 : 0
    }

    function getRotationIndex(currentRotation) {
        return Number(currentRotation) === 180 ? 1 : 0
    }

    // A resolution index from a cell or a project file; anything but 0 to 5 is taken as
    // the start value, so the drop-down never shows a missing text.
    function resolutionIndex(value) {
        var index = parseInt(value, 10)
        return index >= 0 && index < resolutionTexts.length ? index : defaultResolution
    }

    function setResolution(value) {
        in_OutputResolution.currentIndex = resolutionIndex(value)
        in_OutputResolution.text = resolutionTexts[in_OutputResolution.currentIndex]
    }

    function setRotation(degrees) {
        in_CurrentRotation.currentIndex = getRotationIndex(degrees)
        in_CurrentRotation.text = rotationTexts[in_CurrentRotation.currentIndex]
    }

    function initData() {
        setResolution(defaultResolution)
    }

    function initDataAll(factory, typename, outputresolution) {
        setResolution(outputresolution)
        in_monitor.initData(factory, typename)
    }

    // data: [maker, model, rotation in degrees, resolution index]
    function set(data) {
        in_monitor.initData(data[0], data[1])
        setRotation(data[2])
        setResolution(data[3])
    }

    function get() {
        return {
            manufacturerIndex: in_monitor.manufacturerIndex,
            manufacturer: in_monitor.manufacturer,
            modelIndex: in_monitor.modelIndex,
            model: in_monitor.model,
            displayAreaWidth: parseFloat(in_monitor.displayAreaWidth),
            displayAreaHeight: parseFloat(in_monitor.displayAreaHeight),
            bezelTop: parseFloat(in_monitor.bezelTop),
            bezelBottom: parseFloat(in_monitor.bezelBottom),
            bezelLeft: parseFloat(in_monitor.bezelLeft),
            bezelRight: parseFloat(in_monitor.bezelRight),
            outputResoluton: in_OutputResolution.currentIndex,
            currentRotation: getRotation(in_CurrentRotation.currentIndex)
        }
    }

    width: 390
    height: 680
    color: "#484848"

    Column {
        id: in_column
        anchors.centerIn: parent
        width: root.width - 16
        spacing: 30

        Column {
            width: parent.width
            spacing: 10

            SText { text: "Display Selection"; textSize: 20 }

            SMonitorSetSingle {
                id: in_monitor
                width: parent.width
                onValueChange: root.valueChange(root.get())
            }
        }

        Column {
            width: parent.width
            spacing: 10

            Row {
                spacing: 5

                SText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: in_column.width - in_CurrentRotation.width - 5
                    horizontalAlignment: Text.AlignRight
                    text: "Set Rotation:"
                    textSize: 18
                }

                SMenuTopTwo {
                    id: in_CurrentRotation
                    width: in_OutputResolution.width
                    height: 34
                    menuText: root.rotationTexts
                    text: root.rotationTexts[0]
                    onClickedMenu: {
                        text = menuText[index]
                        root.valueChange(root.get())
                    }
                }
            }

            Row {
                spacing: 5

                SText {
                    id: in_resolutionLabel
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Output Resolution:"
                    textSize: 18
                }

                SMenuTopSix {
                    id: in_OutputResolution
                    width: in_column.width - in_resolutionLabel.width - 5
                    height: 34
                    menuText: root.resolutionTexts
                    currentIndex: root.defaultResolution
                    text: root.resolutionTexts[root.defaultResolution]
                    onClickedMenu: {
                        text = menuText[index]
                        root.valueChange(root.get())
                    }
                }
            }
        }
    }
}
