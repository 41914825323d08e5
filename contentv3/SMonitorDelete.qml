import QtQuick 2.12
import QtQuick.Dialogs 1.3

// Confirms the deletion of a display model (dialogType 1) or refuses it for the
// protected model (dialogType 2). It opens with the focus on OK; Enter is OK, Escape is
// Cancel.
Dialog {
    id: root

    property int dialogType: 1
    property string manufacturer: ""
    property string model: ""

    signal clickedOK(var arg)
    signal clickedCancel()

    function setType(type) {
        dialogType = type
    }

    function set(arg) {
        manufacturer = arg.manufacturer
        model = arg.model
    }

    function confirm() {
        close()
        if (dialogType === 1)
            clickedOK({ manufacturer: manufacturer, model: model })
    }

    title: "Delete Display"
    // 480 x 150, or as large as the message and the buttons need at any font size.
    width: Math.max(480, in_message.implicitWidth + 40)
    height: Math.max(150, in_column.height + 20)

    contentItem: Rectangle {
        implicitWidth: root.width
        implicitHeight: root.height
        color: "#484848"
        onActiveFocusChanged: if (activeFocus) in_ok.forceActiveFocus()
        Keys.onReturnPressed: root.confirm()
        Keys.onEnterPressed: root.confirm()
        Keys.onEscapePressed: root.close()

        Column {
            id: in_column
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.width - 20
            spacing: 3

            Item { width: 1; height: 25 }

            SText {
                id: in_message
                textSize: 15
                text: root.dialogType === 1 ? "Are you sure you want to delete this Display?"
                                            : "This Display can not be deleted."
            }

            Item { width: 1; height: 25 }

            Item {
                width: parent.width
                height: 35

                Row {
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
    }
}
