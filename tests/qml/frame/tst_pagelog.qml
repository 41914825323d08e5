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
            mouseClick(pageLog, pageLog.width - 3 - 3 - 25, 3 + 27 / 2)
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
    }
}
