import QtQuick 2.15
import QtQuick.Controls 1.4
import Lumetra.Controls 1.0

// The "System Log": every line stamped with the local time, kept until "Clear". Only the
// newest maximumLines lines are kept, so that a peer that never stops talking cannot fill
// the memory. The lines are shown by a list that makes items for the lines in sight only:
// a text area that holds the whole log lays out and draws every line again for each new
// one, which a busy peer turns into a core's work and hundreds of megabytes.
//
// The selection spans any lines, as a text area's does: the mouse drags it (the view
// scrolls while the drag is held beyond its top or bottom edge), Shift+click extends it, a
// double click selects a word and dragging on goes by words; Ctrl+A selects the whole log,
// Ctrl+C copies, and the right click opens the text area's edit menu. Each line in sight
// draws its own part of the selection.
Rectangle {
    id: root

    property alias text: in_title.text
    // The log's text area: its text (the lines joined by "\n"), length, cursorPosition
    // (the end, which the view follows) and remove(start, end), as a text area has them;
    // so is its selection: selectionStart, selectionEnd, select(start, end), selectAll(),
    // copy(), and editMenu, the right-click menu once made.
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

    // Scrolls the view while a drag that selects is held beyond its top or bottom edge.
    Timer {
        id: in_dragScroll
        interval: 30
        repeat: true
        running: in_mouse.selecting && (in_mouse.lastY < 0 || in_mouse.lastY >= in_mouse.height)
        onTriggered: in_mouse.scrollAndExtend()
    }

    QtObject {
        id: in_state
        property QtObject menu: null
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
        // 4, its font, colours and word wrap, its selection and its edit menu.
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

            // The selection holds places in the log since it was last cleared: a place
            // counts the characters of the lines dropped at the top as well, so that it
            // stays on its character while the oldest lines go. It runs from `anchor`,
            // where it began, to `active`, where it ends now, and changes as a whole, so
            // that no line draws half of a change.
            property double droppedLength: 0
            property var selection: ({ anchor: 0, active: 0 })
            readonly property double selectedFrom: Math.min(selection.anchor, selection.active)
            readonly property double selectedTo: Math.max(selection.anchor, selection.active)
            readonly property int selectionStart: selectedFrom - droppedLength
            readonly property int selectionEnd: selectedTo - droppedLength
            readonly property bool readOnly: true
            readonly property bool canUndo: false
            readonly property bool canRedo: false
            readonly property bool canPaste: false
            readonly property QtObject editMenu: in_state.menu

            function select(start, end) {
                selectPlaces(droppedLength + Math.max(0, Math.min(length, start)),
                             droppedLength + Math.max(0, Math.min(length, end)))
            }

            function selectPlaces(anchor, active) {
                selection = { anchor: anchor, active: active }
            }

            // The part [from, to] of the line that starts at the place `start` and is
            // `length` long that lies in the selection. It reads `selection` itself, so that
            // a line follows one change, not two.
            function selectedPart(start, length) {
                var from = Math.min(selection.anchor, selection.active) - start
                var to = Math.max(selection.anchor, selection.active) - start
                return [Math.max(0, Math.min(length, from)), Math.max(0, Math.min(length, to))]
            }

            function selectAll() {
                select(0, length)
            }

            // Puts the selected text on the clipboard: its lines joined by "\n", the first
            // and the last cut where the selection begins and ends.
            function copy() {
                if (selectionEnd > selectionStart)
                    Clipboard.text = String(in_area.text).slice(selectionStart, selectionEnd)
            }

            // Appends text as one line or more: every line break that a text area knows
            // (CR LF, CR, LF, U+2028, U+2029) starts a new line.
            function append(text) {
                var lines = String(text).split(/\r\n|[\n\r\u2028\u2029]/)
                var at = droppedLength + (linesHeld > 0 ? in_area.text.length + 1 : 0)
                in_area.text = linesHeld > 0 ? in_area.text + "\n" + lines.join("\n") : lines.join("\n")
                linesHeld += lines.length
                for (var i = 0; i < lines.length; ++i) {
                    pending.push({ line: lines[i], start: at })
                    at += lines[i].length + 1
                }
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
                droppedLength = 0
                selectPlaces(0, 0)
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
                // A selection within the dropped lines goes; one that reaches into them
                // keeps its part in the lines that stay.
                droppedLength += cut
                if (selectedTo <= droppedLength)
                    selectPlaces(droppedLength, droppedLength)
                else if (selectedFrom < droppedLength)
                    selectPlaces(Math.max(selection.anchor, droppedLength), Math.max(selection.active, droppedLength))
            }

            // The view loses the lines that the text lost, takes the new ones and shows the
            // newest, unless a drag is selecting in it.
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
                if (!in_mouse.selecting)
                    in_list.positionViewAtEnd()
                shownAt = Date.now()
            }

            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 6
            height: parent.height - 30
            frameVisible: true
            focus: true
            // The keys of the selection win over the window's shortcuts of the same keys.
            Keys.onShortcutOverride: event.accepted = event.matches(StandardKey.Copy) || event.matches(StandardKey.SelectAll)
            Keys.onPressed: {
                if (event.matches(StandardKey.Copy)) {
                    copy()
                    event.accepted = true
                } else if (event.matches(StandardKey.SelectAll)) {
                    selectAll()
                    event.accepted = true
                }
            }

            ListView {
                id: in_list

                // The mouse selects text (in_mouse); the wheel and the scroll bars move the
                // view.
                interactive: false
                reuseItems: true
                model: ListModel {
                    id: in_lines
                }
                header: Item { width: 1; height: in_area.textMargin }
                footer: Item { width: 1; height: in_area.textMargin }

                delegate: TextEdit {
                    // Where the line starts, as a place in the log (see selection).
                    readonly property double lineStart: model.start
                    // Follows the selection and the line, not the text (see
                    // changingSelection); the line is gone from an item being released.
                    readonly property var selectedPart: model.line === undefined ? [0, 0]
                                                                                : in_area.selectedPart(lineStart, model.line.length)
                    // Set while the item changes its own selection: a text edit reports a
                    // changed text from within select().
                    property bool changingSelection: false

                    function showSelection() {
                        var part = in_area.selectedPart(lineStart, text.length)
                        if (changingSelection || (part[0] === part[1] ? selectionStart === selectionEnd
                                                                      : selectionStart === part[0] && selectionEnd === part[1]))
                            return
                        changingSelection = true
                        select(part[0], part[1])
                        changingSelection = false
                    }

                    // The places of the word at the place `at` of this line, as a double
                    // click in a text area selects it.
                    function wordAround(at) {
                        changingSelection = true
                        cursorPosition = at - lineStart
                        selectWord()
                        var word = [lineStart + selectionStart, lineStart + selectionEnd]
                        changingSelection = false
                        showSelection()
                        return word
                    }

                    x: in_area.textMargin
                    width: in_list.width - 2 * in_area.textMargin
                    text: model.line
                    readOnly: true
                    textFormat: in_area.textFormat
                    wrapMode: in_area.wrapMode
                    renderType: Text.NativeRendering
                    font.pointSize: 10
                    color: "black"
                    selectionColor: "#484848"
                    selectedTextColor: in_palette.highlightedText
                    onSelectedPartChanged: showSelection()
                    // A new line in a reused item.
                    onTextChanged: showSelection()
                    Component.onCompleted: showSelection()
                }
            }
        }
    }

    // The view's background, under the lines.
    Rectangle {
        parent: in_area.viewport
        anchors.fill: parent
        z: -1
        color: "#808080"
    }

    // The mouse over the lines: the left button selects, the right one opens the edit menu.
    MouseArea {
        id: in_mouse

        // Whether the left button is down selecting; after a double click, by words.
        property bool selecting: false
        property bool byWords: false
        // The word of the double click, as places in the log.
        property double wordFrom: 0
        property double wordTo: 0
        // Where the mouse was last seen while selecting.
        property real lastX: 0
        property real lastY: 0

        // The line at (x, y) of the view, and the place there. A point in the margins, below
        // the last line or outside the view gives the nearest place and no line.
        function hit(x, y) {
            var contentY = in_list.contentY + Math.max(0, Math.min(in_list.height - 1, y))
            var line = in_list.itemAt(in_area.textMargin, contentY)
            if (line)
                return { line: line, at: line.lineStart + line.positionAt(x - line.x, contentY - line.y) }
            if (in_lines.count === 0)
                return { line: null, at: in_area.droppedLength }
            var header = in_list.headerItem
            if (header && contentY < header.y + header.height)
                return { line: null, at: in_lines.get(0).start }
            var last = in_lines.get(in_lines.count - 1)
            return { line: null, at: last.start + last.line.length }
        }

        function extendTo(x, y) {
            var place = hit(x, y)
            if (!byWords) {
                in_area.selectPlaces(in_area.selection.anchor, place.at)
                return
            }
            var word = place.line ? place.line.wordAround(place.at) : [place.at, place.at]
            if (word[0] < wordFrom)
                in_area.selectPlaces(wordTo, word[0])
            else
                in_area.selectPlaces(wordFrom, Math.max(word[1], wordTo))
        }

        // One step of scrolling towards the mouse beyond the edge, faster the farther it is.
        function scrollAndExtend() {
            var beyond = lastY < 0 ? lastY : lastY - height + 1
            var step = beyond < 0 ? Math.min(-4, beyond / 2) : Math.max(4, beyond / 2)
            var top = in_list.originY
            var bottom = Math.max(top, in_list.originY + in_list.contentHeight - in_list.height)
            in_list.contentY = Math.max(top, Math.min(bottom, in_list.contentY + step))
            extendTo(lastX, lastY)
        }

        function openMenu(x, y) {
            if (!in_state.menu)
                in_state.menu = Qt.createComponent("STextFieldMenu.qml").createObject(in_area, { field: in_area })
            var at = mapToItem(null, x, y)
            in_state.menu.show(at.x, at.y)
        }

        parent: in_area.viewport
        anchors.fill: parent
        z: 1
        cursorShape: Qt.IBeamCursor
        acceptedButtons: Qt.LeftButton | Qt.RightButton

        onPressed: {
            in_area.forceActiveFocus()
            if (mouse.button !== Qt.LeftButton)
                return
            selecting = true
            byWords = false
            lastX = mouse.x
            lastY = mouse.y
            var place = hit(mouse.x, mouse.y)
            in_area.selectPlaces(mouse.modifiers & Qt.ShiftModifier ? in_area.selection.anchor : place.at, place.at)
        }
        onPositionChanged: {
            if (!selecting)
                return
            lastX = mouse.x
            lastY = mouse.y
            extendTo(mouse.x, mouse.y)
        }
        onReleased: {
            if (mouse.button === Qt.LeftButton)
                selecting = false
        }
        onCanceled: selecting = false
        onDoubleClicked: {
            var place = hit(mouse.x, mouse.y)
            if (mouse.button !== Qt.LeftButton || !place.line)
                return
            var word = place.line.wordAround(place.at)
            wordFrom = word[0]
            wordTo = word[1]
            byWords = true
            selecting = true
            in_area.selectPlaces(wordFrom, wordTo)
        }
        onClicked: {
            if (mouse.button === Qt.RightButton)
                openMenu(mouse.x, mouse.y)
        }
    }
}
