import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 1.4

// Start-up's last word when the catalogue cannot be opened: which file and why, in the
// look of the popup. Start-up ends the process once the window is closed.
Window {
    id: root

    property string file: ""
    property string reason: ""

    title: "Lumetra"
    width: 560
    height: 230
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Dialog
    visible: true

    Column {
        anchors.centerIn: parent
        width: root.width - 40
        spacing: 15

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            font.pointSize: 14
            text: "The display catalogue cannot be opened, so Lumetra closes."
        }

        Text {
            id: in_file
            width: parent.width
            wrapMode: Text.WrapAnywhere
            font.pointSize: 11
            text: "File: " + root.file
        }

        Text {
            id: in_reason
            width: parent.width
            wrapMode: Text.Wrap
            font.pointSize: 11
            text: "Reason: " + root.reason
        }

        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            height: 27
            text: "Ok"
            onClicked: root.close()
        }
    }
}
