import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import Lumetra.Controls 1.0
import "qrc:/contentv3"

Item {
    id: scene
    width: 900
    height: 540

    // The root component's font loader, which the text field uses.
    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }

    PageLog {
        id: pageLog
        width: 900
        height: 500
    }

    // A text field of the same window, whose edit menu's shortcuts take Ctrl+A and Ctrl+C
    // wherever the focus owner does not claim them.
    STextField {
        id: field
        y: 505
        width: 200
        text: "a field"
    }

    TestCase {
        name: "PageLog"
        when: windowShown

        function stampOf(line) {
            var match = /^(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d) /.exec(line)
            verify(match, "line starts with a local time stamp: " + line)
            return new Date(match[1], match[2] - 1, match[3], match[4], match[5], match[6])
        }

        function clearLog() {
            mouseClick(pageLog, pageLog.width - 3 - 3 - 25, 3 + 27 / 2)
        }

        function test_linesAreStampedAppendedAndCleared() {
            compare(pageLog.text, "System Log")
            var before = new Date()
            before.setMilliseconds(0)
            pageLog.log("x")
            pageLog.log("Send command 'a1 get addr' success")
            var after = new Date()

            var lines = pageLog.outEdit.text.split("\n")
            compare(lines.length, 2)
            compare(lines[0].substring(20), "x")
            compare(lines[1].substring(20), "Send command 'a1 get addr' success")
            for (var i = 0; i < lines.length; ++i) {
                var stamp = stampOf(lines[i])
                verify(stamp >= before && stamp <= after, "stamp is the time of the call: " + lines[i])
            }
            compare(pageLog.outEdit.cursorPosition, pageLog.outEdit.length, "the view follows the newest line")

            // "Clear" sits at the right end of the title bar.
            clearLog()
            compare(pageLog.outEdit.text, "")
            pageLog.log("after clearing")
            compare(pageLog.outEdit.text.substring(20), "after clearing")
        }

        // A peer that never stops: the log keeps the newest lines, never more than the
        // bound and a hundredth of it, and goes on following the newest line.
        function test_onlyTheNewestLinesAreKept() {
            compare(pageLog.maximumLines, 10000)
            mouseClick(pageLog, pageLog.width - 3 - 3 - 25, 3 + 27 / 2)
            for (var i = 1; i <= 10250; ++i)
                pageLog.log("line " + i)
            var lines = pageLog.outEdit.text.split("\n")
            verify(lines.length <= 10100 && lines.length >= 10000, lines.length + " lines kept")
            compare(lines[lines.length - 1].substring(20), "line 10250")
            compare(lines[0].substring(20), "line " + (10250 - lines.length + 1), "the oldest lines went")
            compare(pageLog.outEdit.cursorPosition, pageLog.outEdit.length)

            // A cleared log counts from nothing again.
            mouseClick(pageLog, pageLog.width - 3 - 3 - 25, 3 + 27 / 2)
            for (i = 1; i <= 50; ++i)
                pageLog.log("again " + i)
            compare(pageLog.outEdit.text.split("\n").length, 50)
        }

        // The item that shows the line at y in the view (0 at the view's top).
        function lineAt(y) {
            var list = pageLog.outEdit.flickableItem
            return list.itemAt(pageLog.outEdit.textMargin + 1, list.contentY + y)
        }

        // Every line break a text area knows starts a line of its own; the time stamp goes
        // before the first.
        function test_textsWithLineBreaksGiveLines() {
            clearLog()
            pageLog.log("a\r\nb\rc\nd\u2028e\u2029f")
            pageLog.log("")
            var lines = pageLog.outEdit.text.split("\n")
            compare(lines[0].substring(20), "a")
            compare(lines.slice(1, 6), ["b", "c", "d", "e", "f"])
            compare(lines.length, 7)
            compare(lines[6].length, 20, "an empty text gives its stamp and a blank")
        }

        // A line's text is selected with the mouse, in the selection colour.
        function test_theMouseSelectsTheTextOfALine() {
            clearLog()
            pageLog.log("alpha beta gamma")
            var line = null
            tryVerify(function () {
                line = lineAt(pageLog.outEdit.textMargin + 2)
                return line !== null && line.text === pageLog.outEdit.text
            })
            var y = line.height / 2
            mousePress(line, 1, y)
            mouseMove(line, line.contentWidth - 1, y)
            mouseRelease(line, line.contentWidth - 1, y)
            compare(line.selectedText, pageLog.outEdit.text)
            compare(String(line.selectionColor), "#484848")
        }

        // The lines in the view from the top down.
        function shownLines() {
            var list = pageLog.outEdit.flickableItem
            var lines = []
            for (var y = 0; y < pageLog.outEdit.viewport.height; y += 3) {
                var line = list.itemAt(pageLog.outEdit.textMargin + 1, list.contentY + y)
                if (line !== null && lines.indexOf(line) < 0)
                    lines.push(line)
            }
            return lines
        }

        // The shown line whose text after the stamp is `text`, once the view has taken every
        // line of the log.
        function shownLine(text) {
            var found = null
            tryVerify(function () {
                if (pageLog.outEdit.flickableItem.count !== pageLog.outEdit.linesHeld)
                    return false
                var lines = shownLines()
                for (var i = 0; i < lines.length; ++i) {
                    if (lines[i].text.substring(20) === text)
                        found = lines[i]
                }
                return found !== null
            }, 1000, "the view shows " + text)
            return found
        }

        // The selected part of every shown line, keyed by its text after the stamp.
        function shownSelection() {
            var parts = {}
            var lines = shownLines()
            for (var i = 0; i < lines.length; ++i)
                parts[lines[i].text.substring(20)] = lines[i].selectedText
            return parts
        }

        // A point of `line` at the character boundary `position`, halfway down its first row.
        function pointAt(line, position) {
            var box = line.positionToRectangle(position)
            return { x: Math.round(box.x), y: box.y + box.height / 2 }
        }

        function drag(fromLine, fromPosition, toLine, toPosition) {
            var from = pointAt(fromLine, fromPosition)
            var to = pointAt(toLine, toPosition)
            mousePress(fromLine, from.x, from.y)
            var at = fromLine.mapToItem(toLine, from.x, from.y)
            for (var step = 1; step <= 4; ++step)
                mouseMove(toLine, at.x + (to.x - at.x) * step / 4, at.y + (to.y - at.y) * step / 4, -1, Qt.LeftButton)
            mouseRelease(toLine, to.x, to.y)
        }

        function copyByKeys() {
            Clipboard.text = "nothing copied"
            keyClick(Qt.Key_C, Qt.ControlModifier)
            return Clipboard.text
        }

        function logLines(first, last) {
            for (var i = first; i <= last; ++i)
                pageLog.log("line " + i)
        }

        // A press on one line and a drag to another select the text between, across the lines
        // between them, in the selection colour; Ctrl+C copies exactly that text.
        function test_aDragOverThreeLinesCopiesThemCutAtTheEnds() {
            clearLog()
            pageLog.log("alpha one")
            pageLog.log("beta two")
            pageLog.log("gamma three")
            pageLog.log("delta four")
            var first = shownLine("alpha one")
            var last = shownLine("gamma three")
            drag(first, 20 + 2, last, 20 + 5)
            verify(pageLog.outEdit.activeFocus, "the press gave the log the focus")
            var lines = pageLog.outEdit.text.split("\n")
            var expected = [lines[0].substring(22), lines[1], lines[2].substring(0, 25)].join("\n")
            compare(copyByKeys(), expected)
            compare(shownSelection(), { "alpha one": lines[0].substring(22), "beta two": lines[1],
                                        "gamma three": lines[2].substring(0, 25), "delta four": "" })

            // Drawn in the selection colour across the middle line, not on the last one.
            var image = grabImage(scene)
            var middle = shownLine("beta two")
            var blank = middle.mapToItem(scene, middle.contentWidth - 1, 1)
            compare(String(image.pixel(Math.floor(blank.x), Math.floor(blank.y))), "#484848")
            var after = shownLine("delta four")
            var outside = after.mapToItem(scene, after.contentWidth - 1, 1)
            compare(String(image.pixel(Math.floor(outside.x), Math.floor(outside.y))), "#808080")

            // Dragging back upwards selects from the other end.
            drag(last, 20 + 5, first, 20 + 2)
            compare(copyByKeys(), expected)
        }

        // Shift+click extends the selection to the click; a double click selects a word.
        function test_shiftClickExtendsAndADoubleClickSelectsAWord() {
            clearLog()
            pageLog.log("alpha beta gamma")
            pageLog.log("delta epsilon")
            var first = shownLine("alpha beta gamma")
            var second = shownLine("delta epsilon")
            var word = pointAt(first, 20 + 8)
            mouseDoubleClickSequence(first, word.x, word.y)
            compare(copyByKeys(), "beta")
            var end = pointAt(second, 20 + 3)
            mouseClick(second, end.x, end.y, Qt.LeftButton, Qt.ShiftModifier)
            var lines = pageLog.outEdit.text.split("\n")
            compare(copyByKeys(), "beta gamma\n" + lines[1].substring(0, 23))
            // A plain click clears it.
            mouseClick(second, end.x, end.y)
            compare(copyByKeys(), "nothing copied")
            compare(shownSelection(), { "alpha beta gamma": "", "delta epsilon": "" })
        }

        // Ctrl+A and Ctrl+C, and the right-click menu's "Select All" and "Copy", give the
        // whole log, lines that are out of sight included. The keys stay the log's while a
        // text field of the window has its edit menu (whose shortcuts are the same keys), and
        // Tab still leads out of the log.
        function test_selectAllAndCopyGiveTheWholeLog_data() {
            return [ { tag: "keys" }, { tag: "edit menu" } ]
        }

        function test_selectAllAndCopyGiveTheWholeLog(row) {
            clearLog()
            logLines(1, 300)
            mouseClick(field, 20, 15, Qt.RightButton)
            tryCompare(field.editMenu, "__popupVisible", true)
            field.editMenu.__dismissMenu()
            tryCompare(field.editMenu, "__popupVisible", false)
            var line = shownLine("line 300")
            mouseClick(line, 5, line.height / 2)
            verify(pageLog.outEdit.activeFocus, "a click gave the log the focus")
            Clipboard.text = "nothing copied"
            if (row.tag === "keys") {
                keyClick(Qt.Key_A, Qt.ControlModifier)
                compare(field.selectedText, "", "the field kept its text unselected")
                keyClick(Qt.Key_C, Qt.ControlModifier)
                compare(Clipboard.text, pageLog.outEdit.text)
                compare(shownLine("line 299").selectedText, shownLine("line 299").text, "shown as selected")
            } else {
                var menu = openLogMenu(line)
                var texts = []
                for (var i = 0; i < menu.items.length; ++i)
                    texts.push(menu.items[i].text === undefined ? "-" : menu.items[i].text)
                compare(texts, ["&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "Delete", "Clear", "-", "Select All"])
                var enabled = function () {
                    var on = []
                    for (var j = 0; j < menu.items.length; ++j) {
                        if (menu.items[j].enabled)
                            on.push(menu.items[j].text)
                    }
                    return on
                }
                compare(enabled(), ["Select All"], "nothing selected yet; the log takes no editing")
                clickMenuEntry(menu, "Select All")
                menu = openLogMenu(line)
                compare(enabled(), ["&Copy"])
                clickMenuEntry(menu, "&Copy")
                compare(Clipboard.text, pageLog.outEdit.text)
                compare(shownLine("line 299").selectedText, "", "as in a text area, the menu's Copy ends the selection")
            }
            verify(pageLog.outEdit.activeFocus)
            keyClick(Qt.Key_Tab)
            verify(!pageLog.outEdit.activeFocus, "Tab leads out of the log")
        }

        function openLogMenu(line) {
            mouseClick(line, 30, line.height / 2, Qt.RightButton)
            var menu = pageLog.outEdit.editMenu
            verify(menu, "a right click made the edit menu")
            tryCompare(menu, "__popupVisible", true)
            return menu
        }

        // Clicks the entry `text` of the open menu, in the menu's own window.
        function clickMenuEntry(menu, text) {
            var entry = null
            var find = function (item) {
                if (item.__menuItem !== undefined && item.__menuItem !== null && item.__menuItem.text === text)
                    entry = item
                for (var i = 0; entry === null && i < item.children.length; ++i)
                    find(item.children[i])
            }
            find(menu.__contentItem)
            verify(entry, "the menu shows " + text)
            waitForRendering(entry)
            var popup = entry.Window.window
            // The menu takes a click once the mouse has moved in it, as a user's does.
            mouseMove(entry)
            mouseClick(entry)
            tryCompare(menu, "__popupVisible", false)
            // The keys go to the log's window again once the window system says so.
            tryVerify(function () { return !popup || !popup.active })
        }

        // The selection stays on its characters: lines scrolled out and back show their part
        // again, and a new line leaves it as it is.
        function test_theSelectionStaysAcrossScrollingAndNewLines() {
            clearLog()
            logLines(1, 200)
            var first = shownLine("line 195")
            var last = shownLine("line 198")
            drag(first, 20 + 2, last, 20 + 6)
            var expected = copyByKeys()
            compare(expected.split("\n").length, 4)
            var parts = {}
            var shown = shownSelection()
            for (var n = 194; n <= 199; ++n)
                parts["line " + n] = shown["line " + n]
            compare(parts["line 196"], pageLog.outEdit.text.split("\n")[195])
            compare(parts["line 194"], "")

            for (var i = 0; i < 10; ++i)
                mouseWheel(pageLog.outEdit, pageLog.outEdit.width / 2, pageLog.outEdit.height / 2, 0, 120 * 3)
            tryVerify(function () { return shownSelection()["line 195"] === undefined && shownSelection()["line 198"] === undefined })
            var away = shownSelection()
            for (var key in away)
                compare(away[key], "", "nothing selected in " + key)
            for (i = 0; i < 12; ++i)
                mouseWheel(pageLog.outEdit, pageLog.outEdit.width / 2, pageLog.outEdit.height / 2, 0, -120 * 3)
            for (var back in parts)
                compare(shownLine(back).selectedText, parts[back], back + " came back with its part")
            compare(copyByKeys(), expected)

            pageLog.log("line 201")
            shownLine("line 201")
            compare(copyByKeys(), expected, "a new line keeps the selection")
            for (var text in parts)
                compare(shownLine(text).selectedText, parts[text], text)
        }

        // Dragging beyond the view's top edge scrolls it and selects on into the lines that
        // come into sight; a new line does not pull the view away while the button is down.
        function test_aDragBeyondTheTopScrollsTheView() {
            clearLog()
            logLines(1, 200)
            var start = shownLine("line 199")
            var topBefore = Number(lineAt(5).text.substring(25))
            var from = pointAt(start, 20 + 3)
            mousePress(start, from.x, from.y)
            var above = start.mapFromItem(pageLog.outEdit.viewport, from.x, -40)
            mouseMove(start, from.x, above.y, -1, Qt.LeftButton)
            tryVerify(function () { return Number(lineAt(5).text.substring(25)) < topBefore - 20 }, 3000,
                      "the view scrolls up")
            mouseMove(start, from.x, start.mapFromItem(pageLog.outEdit.viewport, from.x, 5).y, -1, Qt.LeftButton)
            var heldText = lineAt(5).text
            pageLog.log("line 201")
            wait(2 * pageLog.outEdit.showInterval)
            compare(lineAt(5).text, heldText, "the view stays while the drag selects")
            var top = lineAt(5)
            var to = top.mapFromItem(pageLog.outEdit.viewport, from.x, 5)
            mouseRelease(top, to.x, to.y)

            var copied = copyByKeys().split("\n")
            var lines = pageLog.outEdit.text.split("\n")
            var firstIndex = lines.indexOf(top.text)
            verify(firstIndex >= 0 && firstIndex < topBefore - 20, "the selection begins in a line that was out of sight: " + top.text)
            compare(copied.length, 199 - (firstIndex + 1) + 1)
            compare(copied[0], top.text.substring(top.positionAt(to.x, to.y)))
            compare(copied.slice(1, copied.length - 1), lines.slice(firstIndex + 1, 198))
            compare(copied[copied.length - 1], lines[198].substring(0, 23))
            // Released, the view follows the newest line again.
            pageLog.log("line 202")
            shownLine("line 202")
        }

        // When the oldest lines go, a selection in the lines that stay keeps its text, one that
        // reaches into the lines that go keeps the rest, and one wholly in them goes; "Clear"
        // ends the selection.
        function test_droppedLinesLeaveTheSelectionConsistent() {
            clearLog()
            pageLog.maximumLines = 20
            logLines(1, 20)
            var from = shownLine("line 5")
            var to = shownLine("line 8")
            drag(from, 20 + 2, to, 20 + 4)
            var lines = pageLog.outEdit.text.split("\n")
            var whole = [lines[4].substring(22), lines[5], lines[6], lines[7].substring(0, 24)]
            compare(copyByKeys(), whole.join("\n"))

            logLines(21, 24)
            shownLine("line 24")
            compare(copyByKeys(), whole.join("\n"), "the lines before it went")
            logLines(25, 26)
            shownLine("line 26")
            compare(copyByKeys(), whole.slice(2).join("\n"), "lines 5 and 6 went")
            compare(shownSelection()["line 7"], lines[6])
            logLines(27, 28)
            shownLine("line 28")
            compare(copyByKeys(), "nothing copied", "the selected lines went")
            compare(pageLog.outEdit.selectionStart, pageLog.outEdit.selectionEnd)
            var parts = shownSelection()
            for (var key in parts)
                compare(parts[key], "", "nothing shown selected in " + key)

            keyClick(Qt.Key_A, Qt.ControlModifier)
            clearLog()
            logLines(1, 3)
            shownLine("line 3")
            compare(pageLog.outEdit.selectionStart, pageLog.outEdit.selectionEnd)
            compare(shownSelection(), { "line 1": "", "line 2": "", "line 3": "" }, "\"Clear\" ended the selection")
        }

        function cleanup() {
            pageLog.maximumLines = 10000
            pageLog.outEdit.remove(0, pageLog.outEdit.length)
        }

        // The wheel scrolls back through the lines; a new line brings the newest into view.
        function test_theWheelScrollsBackAndANewLineReturns() {
            clearLog()
            for (var i = 1; i <= 100; ++i)
                pageLog.log("line " + i)
            var view = pageLog.outEdit.viewport
            var bottomLine = function () {
                var line = lineAt(view.height - pageLog.outEdit.textMargin - 1)
                return line === null ? "" : line.text.substring(20)
            }
            tryVerify(function () { return bottomLine() === "line 100" })
            mouseWheel(pageLog.outEdit, pageLog.outEdit.width / 2, pageLog.outEdit.height / 2, 0, 120 * 3)
            tryVerify(function () { return bottomLine() !== "line 100" && bottomLine() !== "" }, 1000, bottomLine())
            var shown = Number(bottomLine().split(" ")[1])
            verify(shown < 100, "an older line at the bottom: " + shown)
            pageLog.log("line 101")
            tryVerify(function () { return bottomLine() === "line 101" }, 1000, bottomLine())
        }

        // A peer that never stops: with the log full, 4 lines arrive every 20 ms, 200 a
        // second. The window keeps up with them, and the newest line comes into view at
        // the bottom. (A text area that held the whole log took most of a second a frame,
        // during which the window took no input.)
        function test_theFullLogTakesNewLinesWithoutStalling() {
            clearLog()
            for (var i = 1; i <= pageLog.maximumLines; ++i)
                pageLog.log("line " + i)
            verify(waitForRendering(pageLog))
            var rounds = 250
            var bound = 5 * rounds * 20
            var started = Date.now()
            for (var round = 0; round < rounds && Date.now() - started < bound; ++round) {
                for (var k = 1; k <= 4; ++k)
                    pageLog.log("more " + (4 * round + k))
                wait(20)
            }
            var elapsed = Date.now() - started
            verify(elapsed < bound, rounds + " rounds of 4 new lines and 20 ms took " + elapsed + " ms")

            var lines = pageLog.outEdit.text.split("\n")
            compare(lines[lines.length - 1].substring(20), "more 1000")
            verify(lines.length >= pageLog.maximumLines && lines.length <= pageLog.maximumLines * 1.01, lines.length)
            var view = pageLog.outEdit.viewport
            var newest = null
            tryVerify(function () {
                newest = lineAt(view.height - pageLog.outEdit.textMargin - 1)
                return newest !== null && newest.text.substring(20) === "more 1000"
            }, 1000, "the newest line at the bottom of the view")
            var list = pageLog.outEdit.flickableItem
            var bottom = newest.y + newest.height - list.contentY
            verify(Math.abs(bottom - (view.height - pageLog.outEdit.textMargin)) <= 1,
                   "the newest line ends at the bottom of the view, above the margin: " + bottom)
        }
    }
}
