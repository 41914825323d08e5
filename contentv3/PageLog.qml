import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// The "System Log": every line stamped with the local time, kept until "Clear". Only the
// newest maximumLines lines are kept, so that a peer that never stops talking cannot fill
// the memory or slow every new line down.
Rectangle {
    id: root

    property alias text: in_title.text
    property alias outEdit: in_edit
    property int maximumLines: 10000

    function log(text) {
        var line = Qt.formatDateTime(new Date(), "yyyy-MM-dd hh:mm:ss") + " " + text
        in_edit.cursorPosition = in_edit.length
        in_edit.append(line)
        in_lines.count += line.split("\n").length
        // The oldest lines go a hundredth of the bound at a time, not one per new line.
        if (in_lines.count > maximumLines + Math.floor(maximumLines / 100))
            dropOldestLines(in_lines.count - maximumLines)
    }

    function dropOldestLines(lines) {
        var text = in_edit.text
        var end = -1
        for (var i = 0; i < lines && (end = text.indexOf("\n", end + 1)) >= 0; ++i) {}
        in_edit.remove(0, end < 0 ? in_edit.length : end + 1)
        in_lines.count = end < 0 ? 0 : in_lines.count - lines
        in_edit.cursorPosition = in_edit.length
    }

    QtObject {
        id: in_lines
        property int count: 0
    }

    width: 900
    height: 500
    color: "#808080"

    Column {
        anchors.centerIn: parent
        width: parent.width - 6
        height: parent.height - 6
        spacing: 3

        Rectangle {
            width: parent.width
            height: 27
            color: "#484848"
            clip: true

            SText {
                id: in_title
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                textSize: 13
                text: qsTr("System Log")
            }

            SButtonS {
                anchors.right: parent.right
                anchors.rightMargin: 3
                anchors.verticalCenter: parent.verticalCenter
                width: 50
                height: 21
                borderWidth: 0
                radiusValue: 0
                onClicked: {
                    in_edit.remove(0, in_edit.length)
                    in_lines.count = 0
                }

                SText {
                    anchors.centerIn: parent
                    text: "Clear"
                }
            }
        }

        TextArea {
            id: in_edit
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 6
            height: parent.height - 30
            readOnly: true
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.WordWrap
            font.pointSize: 10
            selectByMouse: true
            focus: true
            style: TextAreaStyle {
                textColor: "black"
                selectionColor: "#484848"
                backgroundColor: "#808080"
            }
        }
    }
}
