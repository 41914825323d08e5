import QtQuick 2.12
import "../stylev3"
import "geometry.js" as Geometry

// The wall size dialog: the wall's width and height in whole metres. OK takes only whole
// metres from 1 to 37; while a field holds anything else it shows in red and OK does
// nothing. Every keystroke stands, so that what was typed is what shows ("370" is not
// cut to 37). Enter is OK, Escape is Cancel.
DialogBackground {
    id: root

    readonly property bool acceptable: Geometry.wallMetres(in_width.text) !== null
                                       && Geometry.wallMetres(in_height.text) !== null
    readonly property alias widthField: in_width
    readonly property alias heightField: in_height
    readonly property alias okButton: in_ok
    readonly property alias cancelButton: in_cancel

    signal clickedOK(var arg)
    signal clickedCancel()

    function set(width, height) {
        in_width.text = width
        in_height.text = height
    }

    function accept() {
        if (!acceptable)
            return
        visible = false
        clickedOK({ width: in_width.text, height: in_height.text })
    }

    function cancel() {
        visible = false
        clickedCancel()
    }

    onEnterPressed: accept()
    onEscapePressed: cancel()

    title: qsTr("Wall Size Setting")
    // 350 x 150, or as large as the fields and buttons need at any font size.
    contentWidth: Math.max(350, 12 + in_fields.width + 20 + in_buttons.width + 12 + 6)
    contentHeight: Math.max(150, titleHeight + 3 + 10 + Math.max(in_fields.height, in_buttons.height) + 4)
    visible: false

    DialogContent {
        Column {
            id: in_fields
            x: 12
            y: 10

            SText {
                text: qsTr("Width")
                textSize: 10
                color: "#25B4DE"
            }

            Row {
                topPadding: 5
                spacing: 3

                STextField {
                    id: in_width
                    width: 180
                    height: 23
                    colorText: text === "" || Geometry.wallMetres(text) !== null ? "black" : "red"
                }

                SText {
                    anchors.verticalCenter: in_width.verticalCenter
                    text: qsTr("Meters")
                    textSize: 10
                }
            }

            SText {
                topPadding: 13
                text: qsTr("Height")
                textSize: 10
                color: "#25B4DE"
            }

            Row {
                topPadding: 5
                spacing: 3

                STextField {
                    id: in_height
                    width: 180
                    height: 23
                    colorText: text === "" || Geometry.wallMetres(text) !== null ? "black" : "red"
                }

                SText {
                    anchors.verticalCenter: in_height.verticalCenter
                    text: qsTr("Meters")
                    textSize: 10
                }
            }
        }

        Column {
            id: in_buttons
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 10
            spacing: 10

            SButtonN {
                id: in_ok
                width: 72
                height: 23
                text: qsTr("OK")
                enabled: root.acceptable
                onClicked: root.accept()
            }

            SButtonN {
                id: in_cancel
                width: 72
                height: 23
                text: qsTr("Cancel")
                onClicked: root.cancel()
            }
        }
    }
}
