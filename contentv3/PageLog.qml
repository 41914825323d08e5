import QtQuick 2.15
import QtQuick.Controls 1.4

// The "System Log": every line stamped with the local time, kept until "Clear". Only the
// newest maximumLines lines are kept, so that a peer that never stops talking cannot fill
// the memory. The lines are shown by a list that makes items for the lines in sight only:
// a text area that holds the whole log lays out and draws every line again for each new
// one, which a busy peer turns into a core's work and hundreds of megabytes.
Rectangle {
    id: root

    property alias text: in_title.text
    // The log's text area: its text (the lines joined by "\n"), length, cursorPosition
    // (the end, which the view follows) and remove(start, end), as a text area has them.
    property alias outEdit: in_area
    property int maximumLines: 10000

    function log(text) {
        in_area.append(Qt.formatDateTime(new Date(), "yyyy-MM-dd hh:mm:ss") + " " + text)
    }

    width: 900
    height: 500
    color: "#808080"

    SystemPalette {
        id: in_palette
    }

    Timer {
        id: in_showLater
        onTriggered: in_area.showNewLines()
    }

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
                onClicked: in_area.remove(0, in_area.length)

                SText {
                    anchors.centerIn: parent
                    text: "Clear"
                }
            }
        }

        // Drawn as the text area that held the log: its frame, scroll bars and margin of
        // 4, its font, colours and word wrap; a line's text is selectable with the mouse.
        ScrollView {
            id: in_area

            // The lines joined by "\n". Held as a script value, so that a new line adds to
            // it without copying what is there.
            property var text: ""
            readonly property int length: text.length
            readonly property int cursorPosition: length
            property int linesHeld: 0
            readonly property int textFormat: TextEdit.PlainText
            readonly property int wrapMode: TextEdit.WordWrap
            readonly property real textMargin: 4
            // The view takes new lines at most this often, so that a peer that sends many a
            // second costs a few frames a second; a line after a quiet spell shows at once.
            readonly property int showInterval: 250
            property double shownAt: 0
            // The lines of text that the view does not show yet.
            property var pending: []

            // Appends text as one line or more: every line break that a text area knows
            // (CR LF, CR, LF, U+2028, U+2029) starts a new line.
            function append(text) {
                var lines = String(text).split(/\r\n|[\n\r\u2028\u2029]/)
                in_area.text = linesHeld > 0 ? in_area.text + "\n" + lines.join("\n") : lines.join("\n")
                linesHeld += lines.length
                for (var i = 0; i < lines.length; ++i)
                    pending.push({ line: lines[i] })
                // The oldest lines go a hundredth of the bound at a time, not one per new line.
                if (linesHeld > root.maximumLines + Math.floor(root.maximumLines / 100))
                    dropOldestLines(linesHeld - root.maximumLines)
                var wait = shownAt + showInterval - Date.now()
                if (wait <= 0) {
                    showNewLines()
                } else if (!in_showLater.running) {
                    in_showLater.interval = wait
                    in_showLater.start()
                }
            }

            function remove(start, end) {
                var whole = String(in_area.text)
                var kept = whole.slice(0, start) + whole.slice(end)
                in_area.text = ""
                linesHeld = 0
                pending = []
                in_lines.clear()
                if (kept.length > 0)
                    append(kept)
                showNewLines()
            }

            function dropOldestLines(count) {
                var whole = String(in_area.text)
                var cut = 0
                for (var i = 0; i < count; ++i)
                    cut = whole.indexOf("\n", cut) + 1
                in_area.text = whole.slice(cut)
                linesHeld -= count
            }

            // The view loses the lines that the text lost, takes the new ones and shows the
            // newest.
            function showNewLines() {
                in_showLater.stop()
                var dropped = in_lines.count + pending.length - linesHeld
                var fromView = Math.min(dropped, in_lines.count)
                if (fromView > 0)
                    in_lines.remove(0, fromView)
                var lines = dropped > fromView ? pending.slice(dropped - fromView) : pending
                if (lines.length > 0)
                    in_lines.append(lines)
                pending = []
                in_list.positionViewAtEnd()
                shownAt = Date.now()
            }

            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 6
            height: parent.height - 30
            frameVisible: true
            focus: true

            Rectangle {
                parent: in_area.viewport
                anchors.fill: parent
                z: -1
                color: "#808080"
            }

            ListView {
                id: in_list

                // A drag selects text; the wheel and the scroll bars move the view.
                interactive: false
                reuseItems: true
                model: ListModel {
                    id: in_lines
                }
                header: Item { width: 1; height: in_area.textMargin }
                footer: Item { width: 1; height: in_area.textMargin }

                delegate: TextEdit {
                    x: in_area.textMargin
                    width: in_list.width - 2 * in_area.textMargin
                    text: model.line
                    readOnly: true
                    textFormat: in_area.textFormat
                    wrapMode: in_area.wrapMode
                    renderType: Text.NativeRendering
                    font.pointSize: 10
                    selectByMouse: true
                    color: "black"
                    selectionColor: "#484848"
                    selectedTextColor: in_palette.highlightedText
                }
            }
        }
    }
}
