import QtQuick 2.12
import QtTest 1.2
import QtQuick.Layouts 1.12
import Qt.labs.settings 1.0

ConnectionScene {
    id: scene

    // The main window's font loader, for the page that the settings test creates alone.
    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }

    Settings {
        id: stored
        category: "VazadIdev1"
    }

    TestCase {
        id: testCase
        name: "ConnectionPage"
        when: windowShown

        property var page: scene.page

        function item(name, row) {
            return scene.item(name, row)
        }

        // Waits until the list has laid out `target` inside its visible area.
        function waitInList(target) {
            var list = item("deviceList")
            for (var row = 1; row <= 10; ++row)
                waitForItemPolished(item("deviceRow" + row))
            waitForItemPolished(item("deviceRow1").parent)
            tryVerify(function () {
                return target.visible && target.height > 0
                        && target.mapToItem(list, 0, target.height).y <= list.height
            }, 3000, "laid out in the list")
        }

        function selectRow(row) {
            var box = item("deviceRow" + row).children[0]
            var before = item("deviceList").currentSelect
            waitInList(box)
            mouseClick(box)
            verify(item("deviceList").currentSelect !== before, "the click reached row " + row)
        }

        function rowVisible(row) {
            return item("deviceRow" + row).visible
        }

        function chooseEntry(dropDown, entry) {
            var menu = null
            for (var i = 0; i < dropDown.data.length; ++i) {
                if (dropDown.data[i].insertAction !== undefined)
                    menu = dropDown.data[i]
            }
            waitInList(dropDown)
            mouseClick(dropDown)
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(entry))
            tryCompare(menu, "visible", false)
        }

        function serialSearchFinding(entries) {
            mouseClick(item("chooseCOM"))
            mouseClick(item("searchCOM"))
            WORKERCOM.emitMessage(["SearchDeviceByCOM", "/dev/pts/7"])
            WORKERCOM.emitMessage(["DEVICELIST"].concat(entries))
        }

        // Types as the user does: a click into the field, then the keys.
        function typeInto(field, keys) {
            mouseClick(field)
            verify(field.activeFocus, "the click gives the field the focus")
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (var i = 0; i < keys.length; ++i)
                keyClick(keys[i])
        }

        function initTestCase() {
            verify(page, "the connection page is in the main window")
            waitForRendering(page)
        }

        function init() {
            WORKERNET.clear()
            WORKERCOM.clear()
            scene.clearLog()
        }

        function cleanup() {
            // Back to a network search with its list emptied, as far as the page allows.
            mouseClick(item("chooseNET"))
            if (page.isSearchByNET === false)
                page.isSearchByNET = true
            page.initDeviceList()
            page.deviceCount = 0
            item("deviceList").currentSelect = 0
        }

        function test_1_firstStartShowsTheDefaults() {
            compare(page.isSearchByNET, true)
            compare(item("ipAddress").text, "192.168.1.239")
            compare(item("subNet").text, "255.255.255.0")
            compare(item("router").text, "192.168.1.1")
            compare(item("statusNET").text, "Disconnected")
            compare(String(item("statusNET").color), "#ee230d")
            compare(item("statusCOM").text, "Not Connected")
            compare(page.deviceCount, 0)
            compare(page.firstDeviceType, 0)
            compare(page.deviceTotal, 0)
            verify(item("searchNET").enabled, "Network/LAN is chosen")
            verify(!item("panelCOM").enabled, "the serial panel waits for its choice")
            for (var row = 1; row <= 10; ++row)
                verify(!rowVisible(row), "row " + row + " is hidden")
            verify(!item("linkToScreen").visible && !item("applyToAll").visible)
            compare(item("page_Log").height, 170)
            compare(item("page_Log").Layout.minimumHeight, 93)
        }

        function test_serialSearchFindsTwoProcessorsOnOnePort() {
            mouseClick(item("chooseCOM"))
            verify(item("panelCOM").enabled)
            verify(!item("searchNET").enabled)
            mouseClick(item("searchCOM"))
            compare(WORKERCOM.searches, 1)
            compare(page.isSearchByNET, false)
            verify(!item("searchCOM").enabled, "locked while the search runs")
            compare(item("statusCOM").text, "Searching")
            compare(item("statusNET").text, "Not Connected")

            // Pressing again while locked does nothing.
            mouseClick(item("searchCOM"))
            compare(WORKERCOM.searches, 1)

            WORKERCOM.emitMessage(["SearchDeviceByCOM", "/dev/pts/7"])
            compare(item("statusCOM").text, "Searching")
            compare(item("commPort").text, "/dev/pts/7")
            WORKERCOM.emitMessage(["DEVICELIST", "1,CAP4", "2,CAP9"])

            compare(scene.logLines(), ["Start to search device by USB/RS-232",
                                       "Find device on /dev/pts/7",
                                       "Find device, device id is 1, type is CAP4",
                                       "Find device, device id is 2, type is CAP9"])
            verify(/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d $/.test(item("page_Log").outEdit.text.substring(0, 20)),
                   "each line is stamped with the date and time")
            compare(item("statusCOM").text, "Connected")
            compare(String(item("statusCOM").color), "#008000")
            verify(item("searchCOM").enabled)
            compare(page.deviceCount, 2)
            compare([page.deviceid[0], page.devicetype[0], page.deviceid[1], page.devicetype[1]],
                    ["1", "CAP4", "2", "CAP9"])
            verify(rowVisible(1) && rowVisible(2) && !rowVisible(3))
            compare(scene.outputs(1), [["1", ""], ["2", ""], ["3", ""], ["4", ""]])
            compare(scene.outputs(2).length, 9)
            compare(scene.outputs(2)[8], ["9", ""])
            verify(item("linkToScreen").visible && item("applyToAll").visible)
        }

        function test_serialSearchThatFindsNothingEndsTheSearch() {
            mouseClick(item("chooseCOM"))
            mouseClick(item("searchCOM"))
            WORKERCOM.emitMessage(["SearchFail"])
            compare(scene.logLines(), ["Start to search device by USB/RS-232", "Search device fail"])
            compare(item("statusCOM").text, "End of search")
            compare(String(item("statusCOM").color), "#ee230d")
            verify(item("searchCOM").enabled)
            compare(page.isConnectedByCOM, false)
        }

        // The serial link's reason for a port it could not open or that failed is logged as
        // it gives it, before the search's end.
        function test_serialPortFailureIsLoggedWithItsReason() {
            var reason = "/dev/ttyUSB0 connect failed: Permission denied. Lumetra needs read and write access to "
                    + "the serial port: add your user to the group that owns it (dialout) and log in again."
            mouseClick(item("chooseCOM"))
            mouseClick(item("searchCOM"))
            WORKERCOM.emitMessage(["PortFail", "/dev/ttyUSB0", reason])
            WORKERCOM.emitMessage(["SearchFail"])
            compare(scene.logLines(), ["Start to search device by USB/RS-232", reason, "Search device fail"])
            compare(item("statusCOM").text, "End of search")
        }

        // The network status waits 1200 ms after the last report, so the last one wins.
        function test_networkStatusTakesTheLastReport_data() {
            return [
                { tag: "answer, then failure", reports: ["SearchDeviceByNET", "ConnectFail"],
                  status: "End of search", never: "Connected", connected: false },
                { tag: "dropped connection, then answer", reports: ["ConnectFail", "SearchDeviceByNET"],
                  status: "Connected", never: "End of search", connected: true },
            ]
        }

        function test_networkStatusTakesTheLastReport(row) {
            mouseClick(item("searchNET"))
            compare(WORKERNET.connects, [["192.168.1.239", 23]])
            compare(item("statusNET").text, "Searching")
            var seen = []
            var watch = function () { seen.push(item("statusNET").text) }
            item("statusNET").textChanged.connect(watch)
            for (var i = 0; i < row.reports.length; ++i)
                WORKERNET.emitMessage([row.reports[i]])
            compare(item("statusNET").text, "Searching")
            tryCompare(item("statusNET"), "text", row.status, 3000)
            item("statusNET").textChanged.disconnect(watch)
            compare(seen, [row.status])
            verify(seen.indexOf(row.never) < 0)
            compare(page.isConnectedByNET, row.connected)
            compare(String(item("statusNET").color), row.connected ? "#008000" : "#ee230d")
            compare(item("statusCOM").text, "Not Connected")
        }

        // A telnet connection outlives a serial search: its later drop, or a network report
        // still waiting when the serial search starts, is not the serial search's result.
        function test_networkDropLeavesTheSerialSearch_data() {
            return [
                { tag: "connection dropped after the serial search", dropBefore: false,
                  messages: [["SearchDeviceByCOM", "/dev/pts/7"], ["DEVICELIST", "1,CAP4"]], status: "Connected" },
                { tag: "failure reported just before the serial search", dropBefore: true,
                  messages: [], status: "Searching" },
            ]
        }

        function test_networkDropLeavesTheSerialSearch(row) {
            mouseClick(item("searchNET"))
            if (row.dropBefore)
                WORKERNET.emitMessage(["ConnectFail"])
            mouseClick(item("chooseCOM"))
            mouseClick(item("searchCOM"))
            for (var i = 0; i < row.messages.length; ++i)
                WORKERCOM.emitMessage(row.messages[i])
            if (!row.dropBefore)
                WORKERNET.emitMessage(["ConnectFail"])
            wait(1500) // the network status would land after 1200 ms
            compare(item("statusCOM").text, row.status)
            var lines = scene.logLines()
            compare(lines.slice(lines.indexOf("Start to search device by USB/RS-232")).indexOf("Search device fail"), -1)
            if (!row.dropBefore)
                compare(lines.indexOf("Search device fail"), -1)
            if (!item("searchCOM").enabled)
                WORKERCOM.emitMessage(["SearchFail"]) // ends the search for the next test
        }

        function test_networkAnswerClearsTheSerialPort() {
            serialSearchFinding(["1,CAP4"])
            compare(item("commPort").text, "/dev/pts/7")
            mouseClick(item("chooseNET"))
            // A network answer without a search of its own: the port still goes.
            WORKERNET.emitMessage(["SearchDeviceByNET"])
            tryCompare(page, "isConnectedByNET", true, 3000)
            compare(page.isConnectedByCOM, false)
            compare(item("commPort").text, "")
        }

        function test_edidChoiceSendsTheIndexOfTheRowsType_data() {
            return [
                { tag: "CAP4", row: 1, name: "edidCAP4", entry: 1, text: "4K60HZ_2CH", address: "1", index: "1" },
                { tag: "CAP9", row: 2, name: "edidCAP9", entry: 7, text: "4K60HZ_2CH", address: "2", index: "7" },
                { tag: "CAP9 first", row: 2, name: "edidCAP9", entry: 1, text: "4K60HZ_2CH_HDR_DLVS", address: "2", index: "1" },
            ]
        }

        function test_edidChoiceSendsTheIndexOfTheRowsType(row) {
            page.setDevicelist(["1,CAP4", "2,CAP9", "3,CAPX"])
            selectRow(row.row)
            var dropDown = item(row.name, row.row)
            verify(dropDown.visible)
            compare(dropDown.menuText.length, row.name === "edidCAP4" ? 4 : 10)
            chooseEntry(dropDown, row.entry)
            compare(dropDown.text, row.text)
            compare(WORKERNET.sent, [[row.address, ["SetEDID", row.index]]])
            // The same entry again sends again.
            chooseEntry(dropDown, row.entry)
            compare(WORKERNET.sent.length, 2)
        }

        function test_rowOfAnotherTypeHasNoEdidAndNoOutputs() {
            page.setDevicelist(["7,CAPX"])
            verify(rowVisible(1))
            selectRow(1)
            verify(!item("edidCAP4", 1).visible && !item("edidCAP9", 1).visible)
            compare(scene.outputs(1), [])
        }

        function test_clickOnTheSelectedRowDeselectsIt() {
            page.setDevicelist(["1,CAP4", "2,CAP9"])
            var list = item("deviceList")
            selectRow(1)
            compare(list.currentSelect, 1)
            verify(item("edidCAP4", 1).visible)
            verify(item("outputPanel").visible)
            selectRow(2)
            compare(list.currentSelect, 2)
            verify(!item("edidCAP4", 1).visible, "only the selected row shows its EDID area")
            selectRow(2)
            compare(list.currentSelect, 0)
            verify(!item("edidCAP9", 2).visible)
            verify(!item("outputPanel").visible)
        }

        function test_networkSettingsReported_data() {
            return [
                { tag: "DHCP 1", message: ["DHCP", "1"], dhcp: true, fixed: false },
                { tag: "DHCP 0", message: ["DHCP", "0"], dhcp: false, fixed: true },
                { tag: "DHCP empty", message: ["DHCP", ""], dhcp: false, fixed: true },
                { tag: "DHCP without value", message: ["DHCP"], dhcp: false, fixed: true },
                { tag: "DHCP other", message: ["DHCP", "2"], dhcp: false, fixed: false },
            ]
        }

        // Starts from Static marked, so that a message that changes nothing shows.
        function test_networkSettingsReported(row) {
            mouseClick(item("markStatic"))
            WORKERCOM.emitMessage(row.message)
            var marks = item("btn_dhcpStatic")
            compare(marks.isDHCP, row.dhcp)
            compare(marks.isStatic, row.fixed)
        }

        function test_addressesReportedReachTheFieldsAndTheStore() {
            WORKERNET.emitMessage(["HIP", "10.1.2.3"])
            WORKERNET.emitMessage(["NMK", "255.255.0.0"])
            WORKERNET.emitMessage(["RIP", "10.1.0.1"])
            compare(item("ipAddress").text, "10.1.2.3")
            compare(item("subNet").text, "255.255.0.0")
            compare(item("router").text, "10.1.0.1")
            tryVerify(function () { return stored.value("router") === "10.1.0.1" }, 3000)

            // An empty mask and router are shown and stored; an empty host address is not.
            WORKERNET.emitMessage(["HIP", ""])
            WORKERNET.emitMessage(["NMK", ""])
            WORKERNET.emitMessage(["RIP"])
            compare(item("ipAddress").text, "10.1.2.3")
            compare(item("subNet").text, "")
            compare(item("router").text, "")
            tryVerify(function () { return stored.value("subNet") === "" }, 3000)
            compare(stored.value("ipAddress"), "10.1.2.3")
        }

        function test_fifteenEntriesFillTenRows() {
            var entries = []
            for (var i = 1; i <= 15; ++i)
                entries.push(i + "," + (i % 2 ? "CAP4" : "CAP9"))
            page.setDevicelist(entries)
            compare(page.deviceCount, 10)
            var lines = scene.logLines()
            compare(lines.length, 10)
            compare(lines[9], "Find device, device id is 10, type is CAP9")
            for (var row = 1; row <= 10; ++row)
                verify(rowVisible(row))
            compare(page.deviceid[9], "10")
        }

        function test_listWithoutEntriesLeavesTheRowsEmpty() {
            mouseClick(item("chooseCOM"))
            mouseClick(item("searchCOM"))
            WORKERCOM.emitMessage(["DEVICELIST"])
            compare(page.deviceCount, 0)
            verify(!rowVisible(1))
            compare(item("statusCOM").text, "Connected")
            verify(item("searchCOM").enabled)
        }

        function test_addressFieldRefusesWhatCanNoLongerMatch_data() {
            return [
                { tag: "over 255", keys: "256", text: "25" },
                { tag: "fifth group", keys: "1.2.3.4.5", text: "1.2.3.45" },
                { tag: "letters", keys: "1a.b2", text: "1.2" },
                { tag: "leading zeros", keys: "010.001.0.255", text: "010.001.0.255" },
                { tag: "three digits from 0 and 1", keys: "199.1999", text: "199.199" },
                { tag: "incomplete", keys: "192.168.", text: "192.168." },
            ]
        }

        function test_addressFieldRefusesWhatCanNoLongerMatch(row) {
            var field = item("ipAddress")
            typeInto(field, row.keys)
            compare(field.text, row.text)
        }

        function test_incompleteAddressIsUsedUnchanged() {
            typeInto(item("ipAddress"), "192.168.")
            mouseClick(item("searchNET"))
            compare(WORKERNET.connects, [["192.168.", 23]])
            compare(scene.logLines(), ["Start to search device by Network/LAN"])
            typeInto(item("ipAddress"), "192.168.1.239")
        }

        function test_typeChoiceAloneKeepsTheLink() {
            mouseClick(item("chooseCOM"))
            compare(page.isSearchByNET, true)
            scene.lumetra.sendCommandAddr("1", ["SetEDID", 0])
            compare(WORKERNET.sent.length, 1)
            compare(WORKERCOM.sent.length, 0)
            tryVerify(function () { return String(stored.value("isSearchByNET")) === "false" }, 3000)

            mouseClick(item("searchCOM"))
            scene.lumetra.sendCommandAddr("1", ["SetEDID", 0])
            compare(WORKERCOM.sent, [["1", ["SetEDID", "0"]]])

            // Back to Network/LAN: commands keep the serial link until a network search.
            mouseClick(item("chooseNET"))
            scene.lumetra.sendCommandAddr("1", ["SetEDID", 1])
            compare(WORKERCOM.sent.length, 2)
            mouseClick(item("searchNET"))
            scene.lumetra.sendCommandAddr("1", ["SetEDID", 2])
            compare(WORKERNET.sent.length, 2)
        }

        function test_networkSettingsApply_data() {
            return [
                { tag: "no mode marked", mark: "", entries: ["3,CAP9", "4,CAP4"], sent: [],
                  log: "Please check DHCP or Static before applying the network settings",
                  type: 0, total: 0 },
                { tag: "no processor", mark: "markStatic", entries: [], sent: [],
                  log: "No device found, please connect to Brenvo before applying the network settings",
                  type: 0, total: 0 },
                { tag: "processor of unknown type", mark: "markStatic", entries: ["3,CAPX"], sent: [],
                  log: "No device found, please connect to Brenvo before applying the network settings",
                  type: 0, total: 1 },
                { tag: "static to the first of two", mark: "markStatic", entries: ["3,CAP9", "4,CAP4"],
                  sent: [["3", ["SETNET", "192.168.1.239", "255.255.255.0", "192.168.1.1", "0"]]],
                  log: "", type: 2, total: 2 },
                { tag: "DHCP to a four-output unit", mark: "markDHCP", entries: ["5,CAP4"],
                  sent: [["5", ["SETNET", "192.168.1.239", "255.255.255.0", "192.168.1.1", "1"]]],
                  log: "", type: 1, total: 1 },
            ]
        }

        function test_networkSettingsApply(row) {
            item("ipAddress").text = "192.168.1.239"
            item("subNet").text = "255.255.255.0"
            item("router").text = "192.168.1.1"
            page.firstDeviceType = 0
            page.deviceTotal = 0
            mouseClick(item("searchNET"))
            WORKERNET.emitMessage(["DEVICELIST"].concat(row.entries))
            page.isConnectedByNET = true
            scene.clearLog()
            if (row.mark !== "")
                mouseClick(item(row.mark))
            mouseClick(item("applyChanges"))
            compare(WORKERNET.sent, row.sent)
            compare(scene.logLines(), row.log === "" ? [] : [row.log])
            compare(page.firstDeviceType, row.type)
            compare(page.deviceTotal, row.total)
            // A sent change drops the green status; its wording stays.
            compare(page.isConnectedByNET, row.sent.length === 0)
            if (row.sent.length > 0)
                tryVerify(function () { return Number(stored.value("deviceTotal")) === row.total }, 3000)
        }

        function test_searchClearsTheModeMarks() {
            mouseClick(item("markDHCP"))
            var marks = item("btn_dhcpStatic")
            verify(marks.isDHCP && !marks.isStatic)
            mouseClick(item("markStatic"))
            verify(!marks.isDHCP && marks.isStatic)
            mouseClick(item("searchNET"))
            verify(!marks.isDHCP && !marks.isStatic)
        }

        function test_settingsAreLoadedByTheNextPage() {
            typeInto(item("router"), "10.9.8.7")
            mouseClick(item("chooseCOM"))
            page.firstDeviceType = 2
            page.deviceTotal = 3
            var component = Qt.createComponent("qrc:/contentv3/AddDevice.qml")
            compare(component.status, Component.Ready, component.errorString())
            // The store has the values once the page writes them back.
            tryVerify(function () { return stored.value("router") === "10.9.8.7" && stored.value("deviceTotal") == 3 }, 3000)
            var next = component.createObject(scene, { visible: false })
            var field = scene.find(next, function (candidate) { return candidate.objectName === "router" })
            compare(field.text, "10.9.8.7")
            compare(next.firstDeviceType, 2)
            compare(next.deviceTotal, 3)
            var networkPanelSearch = scene.find(next, function (candidate) { return candidate.objectName === "searchNET" })
            verify(!networkPanelSearch.enabled, "the connection-type choice is loaded")
            compare(next.isSearchByNET, true)
            next.destroy()
            typeInto(item("router"), "192.168.1.1")
        }
    }
}
