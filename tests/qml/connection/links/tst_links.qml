import QtQuick 2.12
import QtTest 1.2
import "../page"

// The real page on the real links, against simulated processors.
ConnectionScene {
    id: scene

    TestCase {
        name: "ConnectionOnTheLinks"
        when: windowShown

        property var page: scene.page
        property var dialog: null

        function item(name, row) {
            return scene.item(name, row)
        }

        function waitForList() {
            for (var row = 1; row <= 10; ++row)
                waitForItemPolished(item("deviceRow" + row))
            waitForItemPolished(item("deviceRow1").parent)
        }

        function press(name) {
            waitForList()
            mouseClick(item(name))
        }

        // The display setup's record of a 2 x 2 wall of LG 55VM5B, 1080p, no rotation.
        function wallOfFour() {
            var monitors = []
            for (var i = 0; i < 4; ++i) {
                monitors.push({ index: i, manufacturer: "LG", model: "55VM5B",
                                bezelTop: "0.9", bezelBottom: "0.9", bezelLeft: "0.9", bezelRight: "0.9",
                                displayAreaWidth: "1209.6", displayAreaHeight: "680.4",
                                outputResoluton: 3, currentRotation: 0 })
            }
            return { rows: 2, cols: 2, monitors: monitors }
        }

        // The lines that output n of processor a receives for screen s of that design.
        function designLines(address, output, screen) {
            var crops = ["1.0.959.539", "961.0.1919.539", "1.541.959.1080", "961.541.1919.1080"]
            return ["a" + address + " SET OUT" + output + " VFMT3",
                    "a" + address + " SET OUT" + output + " VWXYZ " + crops[screen - 1] + ".0"]
        }

        function typeInto(field, text) {
            mouseClick(field)
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < text.length; ++i)
                keyClick(text[i])
        }

        // A network search of 127.0.0.1 from a page without a connection, as the user starts it.
        function searchOverTheNetwork() {
            if (telnetLine.hasClient()) {
                telnetLine.resetClient()
                wait(1500) // the page's report of the lost connection passes
            }
            scene.clearLog()
            telnetLine.clearReceived()
            mouseClick(item("chooseNET"))
            typeInto(item("ipAddress"), "127.0.0.1")
            mouseClick(item("searchNET"))
            compare(item("statusNET").text, "Searching")
        }

        function initTestCase() {
            for (var i = 0; i < page.data.length; ++i) {
                // The dialog is made at the first edit; made here, the test holds it throughout.
                if (String(page.data[i].source).endsWith("SDeviceOutput.qml"))
                    dialog = page.data[i].get()
            }
            lumetraDesign()
        }

        // The design page builds the wall as the display setup hands it over.
        function lumetraDesign() {
            verify(scene.design.layoutController !== undefined, "the real design page")
            scene.design.createLumetra(wallOfFour())
            var screens = scene.design.getScreens()
            compare(screens.map(function (screen) { return [screen.indexUnique, screen.outputResoluton, screen.positions] }),
                    [[1, 3, "1.0.959.539.0"], [2, 3, "961.0.1919.539.0"],
                     [3, 3, "1.541.959.1080.0"], [4, 3, "961.541.1919.1080.0"]])
        }

        function cleanup() {
            telnetLine.setSilent(false)
        }

        // The device resets once it has taken two of the four lines, while the rest is still
        // to be handed to the link: those two were sent, the others not, and the apply says
        // so instead of "done".
        function test_applyCutOffByAResetSaysHowManyLinesWereSent() {
            if (telnetLine.port === 0)
                skip("127.0.0.1 port 23 is taken")
            searchOverTheNetwork()
            tryCompare(page, "deviceCount", 1, 5000)
            tryCompare(item("statusNET"), "text", "Connected", 3000)
            press("linkToScreen")
            page.outputmode[0].setProperty(2, "screen", "")
            page.outputmode[0].setProperty(3, "screen", "")

            telnetLine.clearReceived()
            scene.clearLog()
            var reported = 0
            var resetAfterTwo = function (message) {
                if (message[0] !== "LOGSEND" || ++reported !== 2)
                    return
                tryVerify(function () { return telnetLine.receivedLines().length === 2 }, 3000)
                telnetLine.resetClient()
            }
            WORKERNET.message.connect(resetAfterTwo)
            press("applyToAll")
            WORKERNET.message.disconnect(resetAfterTwo)
            var lines = designLines(1, 1, 1).concat(designLines(1, 2, 2))
            compare(telnetLine.receivedLines(), lines.slice(0, 2))
            var last = "Apply settings to all devices did not complete: the link failed after 2 of 4 lines were sent"
            tryVerify(function () { return scene.logLines().indexOf(last) >= 0 }, 3000, JSON.stringify(scene.logLines()))
            compare(scene.logLines(), ["Start to apply settings to all devices",
                                       "Send command '" + lines[0] + "' success",
                                       "Send command '" + lines[1] + "' success",
                                       "Search device fail",
                                       "Send command '" + lines[2] + "' fail",
                                       "Send command '" + lines[3] + "' fail",
                                       last])
            item("deviceList").currentSelect = 0
        }

        // A device that takes the connection and never answers: the search ends, as a serial
        // search ends on a port where nothing answers.
        function test_networkSearchOfASilentDeviceEnds() {
            if (telnetLine.privateNetworkProblem !== "")
                skip("a silent device on 127.0.0.1:23 needs a network namespace of the test's own: "
                     + telnetLine.privateNetworkProblem)
            telnetLine.setSilent(true)
            searchOverTheNetwork()
            var pressed = Date.now()
            tryVerify(function () { return telnetLine.hasClient() }, 5000)
            tryCompare(item("statusNET"), "text", "End of search", 10000)
            verify(Date.now() - pressed >= 2700, "the device had its time to answer")
            compare(scene.logLines(), ["Start to search device by Network/LAN", "Send command 'a0 get addr' success",
                                       "Search device fail"])
            compare(telnetLine.receivedLines(), ["a0 get addr"])
            compare(page.deviceCount, 0)
            verify(item("searchNET").enabled, "a new search can start")
        }

        function test_serialSearchLinkAndApplyReachTheProcessors() {
            scene.clearLog()
            mouseClick(item("chooseCOM"))
            mouseClick(item("searchCOM"))
            tryCompare(page, "deviceCount", 2, 15000)
            compare([page.deviceid[0], page.devicetype[0], page.deviceid[1], page.devicetype[1]],
                    ["1", "CAP4", "2", "CAP9"])
            compare(item("statusCOM").text, "Connected")
            compare(item("commPort").text, serialLine.portName)
            var lines = scene.logLines()
            compare(lines.filter(function (line) { return line.indexOf("Find device") === 0 }),
                    ["Find device on " + serialLine.portName,
                     "Find device, device id is 1, type is CAP4",
                     "Find device, device id is 2, type is CAP9"])
            compare(lines[0], "Start to search device by USB/RS-232")

            // "Link to Screen" then "Apply Settings to All Devices": the four screens go to
            // the four outputs of processor 1, and it receives exactly their lines.
            serialLine.clearReceived()
            press("linkToScreen")
            press("applyToAll")
            var expected = designLines(1, 1, 1).concat(designLines(1, 2, 2), designLines(1, 3, 3), designLines(1, 4, 4))
            tryVerify(function () { return serialLine.receivedLines().length >= expected.length }, 5000)
            compare(serialLine.receivedLines(), expected)
            // A line counts once its CR is in; its LF may still be on the way.
            var data = "\r\n" + expected.join("\r\n\r\n") + "\r\n"
            tryVerify(function () { return serialLine.receivedData() === data }, 5000, JSON.stringify(serialLine.receivedData()))
            tryVerify(function () { return scene.logLines().indexOf("Apply settings to all devices done") >= 0 }, 3000, JSON.stringify(scene.logLines()))
            // The link reports each line from its own thread: the report may come after "done".
            tryVerify(function () { return scene.logLines().indexOf("Send command 'a1 SET OUT4 VWXYZ 961.541.1919.1080.0' success") >= 0 },
                      5000, JSON.stringify(scene.logLines()))

            // Screen 4 moves to output 1 of processor 2 in the dialog; the next apply sends it there.
            waitForList()
            mouseClick(item("deviceRow2").children[0])
            compare(item("deviceList").currentSelect, 2)
            var view = scene.find(item("outputPanel"), function (candidate) { return candidate.itemAtIndex !== undefined })
            waitForItemPolished(view)
            mouseClick(view.itemAtIndex(0))
            tryCompare(dialog, "visible", true)
            waitForRendering(dialog.contentItem)
            scene.find(dialog.contentItem, function (candidate) { return candidate.objectName === "outputScreen" }).currentIndex = 4
            mouseClick(scene.find(dialog.contentItem, function (candidate) { return candidate.objectName === "outputOK" }))
            tryCompare(dialog, "visible", false)

            serialLine.clearReceived()
            press("applyToAll")
            expected = designLines(1, 1, 1).concat(designLines(1, 2, 2), designLines(1, 3, 3), designLines(2, 1, 4))
            tryVerify(function () { return serialLine.receivedLines().length >= expected.length }, 5000)
            compare(serialLine.receivedLines(), expected)

            // The EDID choice of the nine-output unit.
            serialLine.clearReceived()
            var edid = item("edidCAP9", 2)
            var menu = null
            for (var i = 0; i < edid.data.length; ++i) {
                if (edid.data[i].insertAction !== undefined)
                    menu = edid.data[i]
            }
            waitForList()
            mouseClick(edid)
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(7))
            tryVerify(function () { return serialLine.receivedLines().length === 1 }, 5000)
            compare(serialLine.receivedLines(), ["a2 SET IN0 EDID 7"])
            item("deviceList").currentSelect = 0
        }

        function test_networkConnectionShowsAndAppliesTheSettings() {
            if (telnetLine.port === 0)
                skip("127.0.0.1 port 23 is taken")
            scene.clearLog()
            mouseClick(item("chooseNET"))
            typeInto(item("ipAddress"), "127.0.0.1")
            mouseClick(item("searchNET"))
            tryCompare(page, "deviceCount", 1, 5000)
            compare([page.deviceid[0], page.devicetype[0]], ["1", "CAP4"])
            tryCompare(item("subNet"), "text", "255.255.0.0", 5000)
            tryCompare(item("router"), "text", "10.0.0.1", 5000)
            tryCompare(item("btn_dhcpStatic"), "isStatic", true, 5000)
            compare(item("btn_dhcpStatic").isDHCP, false)
            tryCompare(item("statusNET"), "text", "Connected", 3000)
            compare(String(item("statusNET").color), "#008000")
            compare(item("statusCOM").text, "Not Connected")

            // New settings go to the first processor in the link's order: NMK, RIP, DHCP, HIP.
            telnetLine.clearReceived()
            typeInto(item("router"), "10.0.0.254")
            mouseClick(item("applyChanges"))
            tryVerify(function () { return telnetLine.receivedLines().length >= 4 }, 5000)
            compare(telnetLine.receivedLines(), ["a1 SET NMK 255.255.0.0", "a1 SET RIP 10.0.0.254",
                                                 "a1 SET DHCP 0", "a1 SET HIP 127.0.0.1"])
            compare(telnetLine.processor(1).router, "10.0.0.254")
            compare(page.firstDeviceType, 1)
            compare(page.deviceTotal, 1)
            compare(String(item("statusNET").color), "#ee230d")
            compare(item("statusNET").text, "Connected")

            // The design goes over the network as well.
            telnetLine.clearReceived()
            press("linkToScreen")
            press("applyToAll")
            var expected = designLines(1, 1, 1).concat(designLines(1, 2, 2), designLines(1, 3, 3), designLines(1, 4, 4))
            tryVerify(function () { return telnetLine.receivedLines().length >= expected.length }, 5000)
            compare(telnetLine.receivedLines(), expected)
            // The apply ends before the next test starts.
            tryVerify(function () { return scene.logLines().indexOf("Apply settings to all devices done") >= 0 }, 3000)
            item("deviceList").currentSelect = 0
        }
    }
}
