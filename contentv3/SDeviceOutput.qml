import QtQuick 2.12
import QtQuick.Dialogs 1.3

// "Modify Device Output Relationship": links one output of a processor to a screen of the
// design, or unlinks it with the empty choice. OK reports the output and the chosen screen.
// It opens with the focus on the screen choice; Enter is OK, Escape is Cancel.
Dialog {
    id: root

    // The choices: the empty entry (unlinked), then the screen numbers of the design.
    property var screenlist: [""]
    readonly property string screen: in_screen.currentText

    signal clickedOK(var arg)

    function enterOnChoice(event) {
        if (in_screen.popup.visible)
            event.accepted = false
        else
            confirm()
    }

    function confirm() {
        close()
        clickedOK({
            deviceid: in_deviceID.text,
            devicetype: in_deviceType.text,
            output: in_output.text,
            screen: in_screen.currentText
        })
    }

    // Shows one output ({deviceid, devicetype, output, screen}) with the design's screens.
    function set(arg) {
        in_deviceID.text = arg.deviceid
        in_deviceType.text = arg.devicetype
        in_output.text = arg.output

        var choices = [""]
        var screens = pageInputSetting.getScreens()
        for (var i = 0; i < screens.length; ++i)
            choices.push(String(screens[i].indexUnique))
        screenlist = choices
        in_screen.currentIndex = 0
        for (var j = 0; j < choices.length; ++j) {
            if (choices[j] == arg.screen) {
                in_screen.currentIndex = j
                break
            }
        }
    }

    title: "Modify Device Output Relationship"
    width: in_content.columnWidth + 50
    height: 217

    contentItem: Rectangle {
        id: in_content

        // Each label column is as wide as its widest label, so that no label runs into the
        // box beside it at any font size; the content column stays 300 px while they fit.
        readonly property real firstLabelWidth: Math.max(in_deviceIDLabel.implicitWidth, in_outputLabel.implicitWidth)
        readonly property real secondLabelWidth: Math.max(in_typeLabel.implicitWidth, in_screenLabel.implicitWidth)
        readonly property real columnWidth: Math.max(300, firstLabelWidth + 35 + secondLabelWidth + 80 + 3 * 5)

        implicitWidth: columnWidth + 50
        implicitHeight: 217
        color: "#484848"
        onActiveFocusChanged: if (activeFocus) in_screen.forceActiveFocus()
        Keys.onReturnPressed: root.confirm()
        Keys.onEnterPressed: root.confirm()
        Keys.onEscapePressed: root.close()

        Column {
            x: 25
            y: 25
            width: in_content.columnWidth
            spacing: 15

            Row {
                spacing: 5

                SText {
                    id: in_deviceIDLabel
                    width: in_content.firstLabelWidth
                    anchors.verticalCenter: parent.verticalCenter
                    textSize: 12
                    text: "Device ID:"
                }

                Rectangle {
                    width: 35
                    height: 35
                    color: "#D6D5D5"

                    SText {
                        id: in_deviceID
                        anchors.centerIn: parent
                        textSize: 12
                        color: "black"
                    }
                }

                SText {
                    id: in_typeLabel
                    width: in_content.columnWidth - in_content.firstLabelWidth - 35 - 80 - 3 * 5
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    textSize: 12
                    text: "Type:"
                }

                Rectangle {
                    width: 80
                    height: 35
                    color: "#D6D5D5"

                    SText {
                        id: in_deviceType
                        anchors.centerIn: parent
                        textSize: 12
                        color: "black"
                    }
                }
            }

            Row {
                spacing: 5

                SText {
                    id: in_outputLabel
                    width: in_content.firstLabelWidth
                    anchors.verticalCenter: parent.verticalCenter
                    textSize: 12
                    text: "Output:"
                }

                Rectangle {
                    width: 35
                    height: 35
                    color: "#D6D5D5"

                    SText {
                        id: in_output
                        anchors.centerIn: parent
                        textSize: 12
                        color: "black"
                    }
                }

                SText {
                    id: in_screenLabel
                    width: in_content.columnWidth - in_content.firstLabelWidth - 35 - 80 - 3 * 5
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignRight
                    textSize: 12
                    text: "->  Screen:"
                }

                SComboBox {
                    id: in_screen
                    objectName: "outputScreen"
                    width: 80
                    height: 43
                    model: root.screenlist
                    // The box would take Enter itself: with its list closed, Enter is OK.
                    Keys.onReturnPressed: root.enterOnChoice(event)
                    Keys.onEnterPressed: root.enterOnChoice(event)
                }
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 25
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 25
            spacing: 20

            SButtonS {
                objectName: "outputOK"
                width: 90
                height: 35
                onClicked: root.confirm()

                SText {
                    anchors.centerIn: parent
                    text: "OK"
                }
            }

            SButtonS {
                objectName: "outputCancel"
                width: 90
                height: 35
                onClicked: root.close()

                SText {
                    anchors.centerIn: parent
                    text: "Cancel"
                }
            }
        }
    }
}
