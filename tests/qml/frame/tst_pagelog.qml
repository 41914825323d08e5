import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

Item {
    id: scene
    width: 900
    height: 500

    PageLog {
        id: pageLog
        anchors.fill: parent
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
