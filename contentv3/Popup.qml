import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 1.4

// A small window-modal message with "Ok" and, unless hidden, "Cancel". Closing only
// hides it.
Window {
    id: root

    property int popupType: 3
    property string text: ""
    property string returnValue: ""
    property alias showCancelBtn: in_cancel.visible

    signal clicked(string text)

    title: "MyPopup"
    width: 300
    height: 100
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Dialog
    modality: Qt.WindowModal

    Item {
        anchors.centerIn: parent
        width: root.width - 20
        height: root.height - 20

        Column {
            id: in_column
            anchors.centerIn: parent
            width: parent.width
            spacing: 15

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.width - 40
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WordWrap
                font.pointSize: 16
                text: root.text
            }

            Item {
                width: in_column.width
                height: 27

                Row {
                    anchors.centerIn: parent
                    spacing: 15

                    Button {
                        height: 27
                        text: "Ok"
                        onClicked: {
                            if (root.popupType === 3)
                                root.returnValue = root.text
                            root.close()
                            root.clicked(root.returnValue)
                        }
                    }

                    Button {
                        id: in_cancel
                        height: 27
                        text: "Cancel"
                        onClicked: root.close()
                    }
                }
            }
        }
    }
}
