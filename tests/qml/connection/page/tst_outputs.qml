import QtQuick 2.12
import QtTest 1.2

ConnectionScene {
    id: scene

    TestCase {
        name: "OutputLinks"
        when: windowShown

        property var dialog: null

        function item(name, row) {
            return scene.item(name, row)
        }

        function inDialog(name) {
            return scene.find(dialog.contentItem, function (candidate) { return candidate.objectName === name })
        }

        // Screens as the output lists hold them, one array of texts per row.
        function screensOf(rows) {
            var all = []
            for (var row = 1; row <= rows; ++row)
                all.push(scene.outputs(row).map(function (pair) { return pair[1] }))
            return all
        }

        function list(row, screens) {
            for (var i = 0; i < screens.length; ++i)
                scene.page.outputmode[row - 1].setProperty(i, "screen", screens[i])
        }

        // Presses a button under the rows once the list has laid them out.
        function press(name) {
            for (var row = 1; row <= 10; ++row)
                waitForItemPolished(item("deviceRow" + row))
            waitForItemPolished(item("deviceRow1").parent)
            mouseClick(item(name))
        }

        function selectRow(row) {
            waitForItemPolished(item("deviceRow1").parent)
            if (item("deviceList").currentSelect !== row)
                mouseClick(item("deviceRow" + row).children[0])
            compare(item("deviceList").currentSelect, row)
        }

        // Opens the dialog on output `index` (0-based) of the selected row.
        function openOutput(index) {
            var view = scene.find(item("outputPanel"), function (candidate) { return candidate.itemAtIndex !== undefined })
            waitForItemPolished(view)
            mouseClick(view.itemAtIndex(index))
            tryCompare(dialog, "visible", true)
            waitForRendering(dialog.contentItem)
        }

        function closeWith(buttonName) {
            mouseClick(inDialog(buttonName))
            tryCompare(dialog, "visible", false)
        }

        function doneLines() {
            return scene.logLines().filter(function (line) { return line === "Apply settings to all devices done" })
        }

        function initTestCase() {
            for (var i = 0; i < scene.page.data.length; ++i) {
                // The dialog is made at the first edit; made here, the test holds it throughout.
                if (String(scene.page.data[i].source).endsWith("SDeviceOutput.qml"))
                    dialog = scene.page.data[i].get()
            }
            verify(dialog, "the page holds its output dialog")
        }

        function init() {
            WORKERNET.clear()
            WORKERCOM.clear()
            scene.design.screens = scene.designOf(10)
            scene.page.setDevicelist(["1,CAP4", "2,CAP9"])
            scene.clearLog()
        }

        function cleanup() {
            item("deviceList").currentSelect = 0
            // Let a waiting "done" line pass before the next test.
            wait(0)
        }

        function test_linkToScreenFollowsTheDesignsOrder_data() {
            return [
                { tag: "ten screens", screens: 10,
                  linked: [["1", "2", "3", "4"], ["5", "6", "7", "8", "9", "10", "", "", ""]] },
                { tag: "three screens", screens: 3,
                  linked: [["1", "2", "3", ""], ["", "", "", "", "", "", "", "", ""]] },
                { tag: "no screens", screens: 0,
                  linked: [["", "", "", ""], ["", "", "", "", "", "", "", "", ""]] },
            ]
        }

        function test_linkToScreenFollowsTheDesignsOrder(row) {
            list(2, ["", "", "", "", "", "", "", "", "3"]) // an older link that must go
            scene.design.screens = scene.designOf(row.screens)
            press("linkToScreen")
            compare(screensOf(2), row.linked)
            compare(item("deviceList").currentSelect, 1)
            verify(item("outputPanel").visible)
            var view = scene.find(item("outputPanel"), function (candidate) { return candidate.itemAtIndex !== undefined })
            compare(view.count, 4)
            var label = scene.find(view.itemAtIndex(0), function (candidate) { return candidate.textSize !== undefined })
            compare(label.text, "Output: 1 -> Screen: " + row.linked[0][0])
        }

        function test_linkToScreenStopsAtARowWithoutOutputs() {
            scene.page.setDevicelist(["1,CAP4", "2,CAPX", "3,CAP9"])
            scene.page.autoLinkToScreen()
            compare(screensOf(3), [["1", "2", "3", "4"], [], ["", "", "", "", "", "", "", "", ""]])
        }

        function test_dialogShowsTheOutputAndTheDesignsScreens() {
            list(2, ["", "7"])
            selectRow(2)
            openOutput(1)
            compare(inDialog("outputScreen").model, ["", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"])
            compare(inDialog("outputScreen").currentText, "7")
            var texts = []
            scene.find(dialog.contentItem, function (candidate) {
                if (candidate.textSize !== undefined && candidate.color == "#000000")
                    texts.push(candidate.text)
                return false
            })
            compare(texts, ["2", "CAP9", "2"])
            closeWith("outputCancel")
        }

        function test_dialogComparesTheScreenLoosely_data() {
            return [
                { tag: "number", screen: 9, text: "9" },
                { tag: "text", screen: "10", text: "10" },
                { tag: "gone from the design", screen: "12", text: "" },
                { tag: "unlinked", screen: "", text: "" },
            ]
        }

        function test_dialogComparesTheScreenLoosely(row) {
            dialog.set({ deviceid: "1", devicetype: "CAP4", output: "1", screen: row.screen })
            compare(dialog.screen, row.text)
        }

        function test_choosingAScreenThatAnotherOutputHoldsMovesIt() {
            list(1, ["", "4"])
            selectRow(2)
            openOutput(0)
            inDialog("outputScreen").currentIndex = 4
            closeWith("outputOK")
            compare(screensOf(2), [["", "", "", ""], ["4", "", "", "", "", "", "", "", ""]])
        }

        function test_emptyEntryUnlinksOnlyThisOutput() {
            list(1, ["1", "2", "3", "4"])
            list(2, ["5", "6"])
            selectRow(1)
            openOutput(2)
            inDialog("outputScreen").currentIndex = 0
            closeWith("outputOK")
            compare(screensOf(2), [["1", "2", "", "4"], ["5", "6", "", "", "", "", "", "", ""]])
        }

        function test_sameScreenAgainAndCancelChangeNothing() {
            list(1, ["1", "2"])
            selectRow(1)
            openOutput(1)
            closeWith("outputOK")
            compare(screensOf(1), [["1", "2", "", ""]])
            openOutput(0)
            inDialog("outputScreen").currentIndex = 5
            closeWith("outputCancel")
            compare(screensOf(1), [["1", "2", "", ""]])
        }

        function test_screenGoneFromTheDesignIsUnlinkedByOK() {
            list(1, ["12"])
            selectRow(1)
            openOutput(0)
            compare(inDialog("outputScreen").currentText, "")
            closeWith("outputOK")
            compare(screensOf(1), [["", "", "", ""]])
        }

        function test_applySendsResolutionThenCropPerLinkedOutput() {
            list(1, ["1", "", "3"])
            list(2, ["12"]) // no longer in the design: nothing is sent for it
            press("applyToAll")
            var screens = scene.design.screens
            compare(WORKERNET.sent, [
                ["1", ["SetEachOutResolution", "1", String(screens[0].outputResoluton)]],
                ["1", ["SetOut1", screens[0].positions]],
                ["1", ["SetEachOutResolution", "3", String(screens[2].outputResoluton)]],
                ["1", ["SetOut3", screens[2].positions]],
            ])
            compare(WORKERNET.sent[3][1][1], "30.3.130.103.0")
            compare(scene.logLines(), ["Start to apply settings to all devices"])
            wait(1000)
            compare(doneLines().length, 0)
            tryVerify(function () { return doneLines().length === 1 }, 2000)
            compare(scene.logLines().length, 2)
        }

        function test_twoPressesOneSecondApartGiveOneDoneLine() {
            list(2, ["", "", "", "", "", "", "", "", "5"])
            press("applyToAll")
            wait(1000)
            press("applyToAll")
            var started = scene.logLines().filter(function (line) { return line === "Start to apply settings to all devices" })
            compare(started.length, 2)
            compare(WORKERNET.sent.length, 4)
            compare(WORKERNET.sent[2], ["2", ["SetEachOutResolution", "9", "5"]])
            wait(1000)
            compare(doneLines().length, 0, "the second press restarted the wait")
            tryVerify(function () { return doneLines().length === 1 }, 2000)
            wait(700)
            compare(doneLines().length, 1)
        }

        // The link's reports while an apply runs: what it took, and whether it failed. The
        // last line says "done" only where nothing failed.
        function test_applyEndsByWhatTheLinkReported_data() {
            var lines = ["a1 SET OUT1 VFMT1", "a1 SET OUT1 VWXYZ 10.1.110.101.0",
                         "a1 SET OUT3 VFMT3", "a1 SET OUT3 VWXYZ 30.3.130.103.0"]
            var sent = function (n) { return ["LOGSEND", lines[n]] }
            var notSent = function (n) { return ["LOGSENDFail", lines[n]] }
            var success = function (n) { return "Send command '" + lines[n] + "' success" }
            var fail = function (n) { return "Send command '" + lines[n] + "' fail" }
            var portFailed = "/dev/ttyUSB0 failed (Input/output error), serial port closed"
            return [
                { tag: "network connection lost after two lines", network: true,
                  reports: [sent(0), sent(1), ["ConnectFail"], notSent(2), notSent(3)],
                  log: [success(0), success(1), "Search device fail", fail(2), fail(3),
                        "Apply settings to all devices did not complete: the link failed after 2 of 4 lines were sent"] },
                { tag: "serial port failed after two lines", network: false,
                  reports: [sent(0), sent(1), ["PortFail", "/dev/ttyUSB0", portFailed], notSent(2), notSent(3)],
                  log: [success(0), success(1), portFailed, fail(2), fail(3),
                        "Apply settings to all devices did not complete: the link failed after 2 of 4 lines were sent"] },
                { tag: "connection lost once every line was sent", network: true,
                  reports: [sent(0), sent(1), sent(2), sent(3), ["ConnectFail"]],
                  log: [success(0), success(1), success(2), success(3), "Search device fail",
                        "Apply settings to all devices did not complete: the link failed after 4 of 4 lines were sent"] },
                { tag: "every line sent", network: true,
                  reports: [sent(0), sent(1), sent(2), sent(3)],
                  log: [success(0), success(1), success(2), success(3), "Apply settings to all devices done"] },
            ]
        }

        function test_applyEndsByWhatTheLinkReported(row) {
            list(1, ["1", "", "3"])
            scene.page.isSearchByNET = row.network
            press("applyToAll")
            var link = row.network ? WORKERNET : WORKERCOM
            compare(link.sent.length, 4)
            for (var i = 0; i < row.reports.length; ++i)
                link.emitMessage(row.reports[i])
            var last = row.log[row.log.length - 1]
            tryVerify(function () { return scene.logLines().indexOf(last) >= 0 }, 3000, JSON.stringify(scene.logLines()))
            compare(scene.logLines(), ["Start to apply settings to all devices"].concat(row.log))
            scene.page.isSearchByNET = true
        }

        function test_applyWithoutLinksOnlyLogs() {
            press("applyToAll")
            compare(WORKERNET.sent, [])
            tryVerify(function () { return doneLines().length === 1 }, 3000)
            compare(scene.logLines(), ["Start to apply settings to all devices", "Apply settings to all devices done"])
        }

        function test_newSearchDropsTheLinks() {
            scene.page.autoLinkToScreen()
            mouseClick(item("chooseCOM"))
            mouseClick(item("searchCOM"))
            WORKERCOM.emitMessage(["SearchDeviceByCOM", "/dev/pts/3"])
            WORKERCOM.emitMessage(["DEVICELIST", "1,CAP4", "2,CAP9"])
            compare(screensOf(2), [["", "", "", ""], ["", "", "", "", "", "", "", "", ""]])
            compare(item("deviceList").currentSelect, 0)
            press("applyToAll")
            compare(WORKERCOM.sent, [])
            mouseClick(item("chooseNET"))
            scene.page.isSearchByNET = true
        }
    }
}
