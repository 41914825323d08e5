import QtQuick 2.12
import QtQuick.Dialogs 1.3

// The dialog in which the user types a new display model (dialogType 1) or changes the
// chosen one (dialogType 2). Nothing is checked: every field passes on as typed. It opens
// with the focus in the maker's field; Enter is OK, Escape is Cancel. "OK" hands the result
// on, then closes the dialog unless the result was refused.
Dialog {
    id: root

    property int dialogType: 1
    property string manufacturerOrg: ""
    property string modelOrg: ""
    // Set by the receiver of clickedOK when the catalogue did not take the result: the
    // dialog then stays open with what was typed.
    property bool refused: false
    property int textSize: 12
    property real mmWidth: 60
    property real inputHeight: 25
    property int spacingWidth: 5

    signal clickedOK(var arg)
    signal clickedCancel()

    function setType(type) {
        dialogType = type
    }

    function set(arg) {
        manufacturerOrg = arg.manufacturer
        modelOrg = arg.model
        in_manufacturer.text = arg.manufacturer
        in_model.text = arg.model
        in_displayAreaWidth.text = arg.displayAreaWidth
        in_displayAreaHeight.text = arg.displayAreaHeight
        in_bezelTop.text = arg.bezelTop
        in_bezelBottom.text = arg.bezelBottom
        in_bezelLeft.text = arg.bezelLeft
        in_bezelRight.text = arg.bezelRight
    }

    function confirm() {
        var result = {
            type: dialogType,
            manufacturer: in_manufacturer.text,
            model: in_model.text,
            displayAreaWidth: in_displayAreaWidth.text,
            displayAreaHeight: in_displayAreaHeight.text,
            bezelTop: in_bezelTop.text,
            bezelBottom: in_bezelBottom.text,
            bezelLeft: in_bezelLeft.text,
            bezelRight: in_bezelRight.text
        }
        if (dialogType === 2) {
            result.manufacturerOrg = manufacturerOrg
            result.modelOrg = modelOrg
        }
        refused = false
        clickedOK(result)
        if (!refused)
            close()
    }

    title: dialogType === 1 ? "New Display" : "Modify Display"
    // As wide as its widest row and 380 high, or as high as its content needs with the
    // buttons below it, at any font size.
    width: content.width + 60
    height: Math.max(380, content.height + in_buttons.height + 15)

    contentItem: Rectangle {
        implicitWidth: root.width
        implicitHeight: root.height
        color: "#484848"
        onActiveFocusChanged: if (activeFocus) in_manufacturer.forceActiveFocus()
        Keys.onReturnPressed: root.confirm()
        Keys.onEnterPressed: root.confirm()
        Keys.onEscapePressed: root.close()

        Column {
            id: content
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(in_width.width, in_sizes.width)
            spacing: 3

            Item { width: 1; height: 15 }

            SText { text: "Display properties"; textSize: 15 }

            Column {
                width: parent.width
                spacing: root.spacingWidth
                SText { text: "Manufacturer"; textSize: root.textSize; color: "#25B4DE" }
                STextField { id: in_manufacturer; width: parent.width; height: root.inputHeight }
            }

            Item { width: 30; height: 1 }

            Column {
                width: parent.width
                spacing: root.spacingWidth
                SText { text: "Model"; textSize: root.textSize; color: "#25B4DE" }
                STextField { id: in_model; width: parent.width; height: root.inputHeight }
            }

            Item { width: 30; height: 1 }

            Row {
                id: in_sizes
                spacing: 60

                Column {
                    spacing: root.spacingWidth
                    SText { text: "Display Width"; textSize: root.textSize; color: "#25B4DE" }
                    Row {
                        spacing: 2
                        STextField { id: in_displayAreaWidth; width: 100; height: root.inputHeight }
                        SText { anchors.bottom: in_displayAreaWidth.bottom; text: "mm"; textSize: root.textSize }
                    }
                }

                Column {
                    spacing: root.spacingWidth
                    SText { text: "Display Height"; textSize: root.textSize; color: "#25B4DE" }
                    Row {
                        spacing: 2
                        STextField { id: in_displayAreaHeight; width: 100; height: root.inputHeight }
                        SText { anchors.bottom: in_displayAreaHeight.bottom; text: "mm"; textSize: root.textSize }
                    }
                }
            }

            Item { width: 30; height: 8 }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: content.width * 0.3
                    height: 3
                    color: "#0096FF"
                }
                SText { text: "Bezel"; textSize: 13; color: "#25B4DE" }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: content.width * 0.3
                    height: 3
                    color: "#0096FF"
                }
            }

            Row {
                id: in_width
                spacing: 4

                Column {
                    spacing: root.spacingWidth
                    SText { text: "Top"; textSize: root.textSize; color: "#25B4DE" }
                    Row {
                        spacing: 2
                        STextField { id: in_bezelTop; width: root.mmWidth; height: root.inputHeight }
                        SText { anchors.bottom: in_bezelTop.bottom; text: "mm"; textSize: root.textSize }
                    }
                }
                Column {
                    spacing: root.spacingWidth
                    SText { text: "Bottom"; textSize: root.textSize; color: "#25B4DE" }
                    Row {
                        spacing: 2
                        STextField { id: in_bezelBottom; width: root.mmWidth; height: root.inputHeight }
                        SText { anchors.bottom: in_bezelBottom.bottom; text: "mm"; textSize: root.textSize }
                    }
                }
                Column {
                    spacing: root.spacingWidth
                    SText { text: "Left"; textSize: root.textSize; color: "#25B4DE" }
                    Row {
                        spacing: 2
                        STextField { id: in_bezelLeft; width: root.mmWidth; height: root.inputHeight }
                        SText { anchors.bottom: in_bezelLeft.bottom; text: "mm"; textSize: root.textSize }
                    }
                }
                Column {
                    spacing: root.spacingWidth
                    SText { text: "Right"; textSize: root.textSize; color: "#25B4DE" }
                    Row {
                        spacing: 2
                        STextField { id: in_bezelRight; width: root.mmWidth; height: root.inputHeight }
                        SText { anchors.bottom: in_bezelRight.bottom; text: "mm"; textSize: root.textSize }
                    }
                }
            }

            Item { width: 1; height: 20 }
        }

        Row {
            id: in_buttons
            anchors.top: content.bottom
            anchors.right: parent.right
            anchors.rightMargin: 15
            spacing: 20

            SButtonS {
                id: in_ok
                width: 90
                height: 35
                onClicked: root.confirm()
                SText { anchors.centerIn: parent; text: "OK" }
            }
            SButtonS {
                id: in_cancel
                width: 90
                height: 35
                onClicked: root.close()
                SText { anchors.centerIn: parent; text: "Cancel" }
            }
        }
    }
}
