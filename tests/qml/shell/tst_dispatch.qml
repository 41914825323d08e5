import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import "qrc:/contentv3"

Item {
    id: scene
    width: 1490
    height: 900

    Lumetra {
        id: lumetra
        anchors.fill: parent
    }

    Component {
        id: lumetraComponent

        Lumetra {
            anchors.fill: parent
            visible: false
        }
    }

    Component {
        id: aheadWindowComponent

        // A window that asks for the pages to be built ahead, as the application's does.
        Window {
            property int buildAheadAfter: 300
            readonly property alias lumetra: in_lumetra

            width: 1490
            height: 900
            visible: true

            Lumetra {
                id: in_lumetra
                anchors.fill: parent
            }
        }
    }

    TestCase {
        id: testCase
        name: "Dispatch"
        when: windowShown

        property var page: null

        function findPage(item) {
            if (item.calls !== undefined)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = findPage(item.children[i])
                if (found)
                    return found
            }
            return null
        }

        function initTestCase() {
            waitForRendering(lumetra)
            verify(!lumetra.pagesBuilt, "no page is built before it is used")
            verify(lumetra.pageAddDevice.calls !== undefined)
            page = findPage(lumetra)
            verify(page, "the recording page stands in for the connection page")
        }

        function init() {
            page.calls = []
            page.isSearchByNET = true
            WORKERNET.clear()
            WORKERCOM.clear()
        }

        function test_message_data() {
            var edid = "EDID is set to copy out1 by DIP switch 5, please change it to 0 (software)."
            return [
                // Network link.
                { tag: "NET SearchDeviceByNET", link: "NET", message: ["SearchDeviceByNET"],
                  calls: [["setByNET", 1]] },
                { tag: "NET SearchDeviceByCOM is ignored", link: "NET", message: ["SearchDeviceByCOM", "ttyUSB0"],
                  calls: [] },
                { tag: "NET DEVICELIST", link: "NET", message: ["DEVICELIST", "1,CAP4", "2,CAP9"],
                  calls: [["setDevicelist", ["1,CAP4", "2,CAP9"]]] },
                { tag: "NET DEVICELIST empty", link: "NET", message: ["DEVICELIST"],
                  calls: [["setDevicelist", []]] },
                { tag: "NET ConnectSuccess", link: "NET", message: ["ConnectSuccess"], calls: [] },
                { tag: "NET ConnectFail", link: "NET", message: ["ConnectFail"],
                  calls: [["log", "Search device fail"], ["setByNET", 3]] },
                { tag: "NET ConnectFail after a serial search is not that search's", link: "NET",
                  message: ["ConnectFail"], serialSearch: true, calls: [] },
                { tag: "NET SetResolutionSuccess", link: "NET", message: ["SetResolutionSuccess"], calls: [] },
                { tag: "NET SetResolutionFail is ignored", link: "NET", message: ["SetResolutionFail"], calls: [] },
                { tag: "NET SearchFail is ignored", link: "NET", message: ["SearchFail"], calls: [] },
                { tag: "NET HIP", link: "NET", message: ["HIP", "192.168.1.10"],
                  calls: [["setNET", ["HIP", "192.168.1.10"]]] },
                { tag: "NET NMK", link: "NET", message: ["NMK", "255.255.255.0"],
                  calls: [["setNET", ["NMK", "255.255.255.0"]]] },
                { tag: "NET RIP", link: "NET", message: ["RIP", "192.168.1.1"],
                  calls: [["setNET", ["RIP", "192.168.1.1"]]] },
                { tag: "NET DHCP", link: "NET", message: ["DHCP", "1"], calls: [["setNET", ["DHCP", "1"]]] },
                { tag: "NET LOGSEND", link: "NET", message: ["LOGSEND", "\r\na1 SET OUT1 VFMT3\r\n"],
                  calls: [["log", "Send command 'a1 SET OUT1 VFMT3' success"]] },
                { tag: "NET LOGSENDFail", link: "NET", message: ["LOGSENDFail", " a1 get addr\n"],
                  calls: [["log", "Send command 'a1 get addr' fail"]] },
                { tag: "NET LOGResponse", link: "NET", message: ["LOGResponse", "ADDR 01\r"],
                  calls: [["log", "Received data 'ADDR 01' from device"]] },
                { tag: "NET LOGSEND without a line", link: "NET", message: ["LOGSEND"], calls: [] },
                { tag: "NET keyword case matters", link: "NET", message: ["logsend", "x"], calls: [] },
                { tag: "NET unknown keyword", link: "NET", message: ["GETNET"], calls: [] },
                { tag: "NET empty message", link: "NET", message: [], calls: [] },

                // Serial link.
                { tag: "COM SearchDeviceByNET is ignored", link: "COM", message: ["SearchDeviceByNET"], calls: [] },
                { tag: "COM SearchDeviceByCOM", link: "COM", message: ["SearchDeviceByCOM", "/dev/ttyUSB0"],
                  calls: [["log", "Find device on /dev/ttyUSB0"], ["setByCOM", "/dev/ttyUSB0"]] },
                { tag: "COM DEVICELIST", link: "COM", message: ["DEVICELIST", "01,CAP4", "02,CAP9"],
                  calls: [["setSearchEnabledCOM", true], ["setStatus", 1],
                          ["setDevicelist", ["01,CAP4", "02,CAP9"]]] },
                { tag: "COM DEVICELIST empty", link: "COM", message: ["DEVICELIST"],
                  calls: [["setSearchEnabledCOM", true], ["setStatus", 1], ["setDevicelist", []]] },
                { tag: "COM ConnectSuccess is ignored", link: "COM", message: ["ConnectSuccess"], calls: [] },
                { tag: "COM ConnectFail is ignored", link: "COM", message: ["ConnectFail"], calls: [] },
                { tag: "COM SetResolutionSuccess", link: "COM", message: ["SetResolutionSuccess"], calls: [] },
                { tag: "COM SetResolutionFail", link: "COM", message: ["SetResolutionFail"], calls: [] },
                { tag: "COM SearchFail", link: "COM", message: ["SearchFail"],
                  calls: [["log", "Search device fail"], ["setSearchEnabledCOM", true], ["setStatus", 3]] },
                { tag: "COM HIP", link: "COM", message: ["HIP", "10.0.0.2"], calls: [["setNET", ["HIP", "10.0.0.2"]]] },
                { tag: "COM DHCP", link: "COM", message: ["DHCP", "0"], calls: [["setNET", ["DHCP", "0"]]] },
                { tag: "COM LOGSEND", link: "COM", message: ["LOGSEND", "\r\na1 SET OUT2 VWXYZ 0.0.960.540.0\r\n"],
                  calls: [["log", "Send command 'a1 SET OUT2 VWXYZ 0.0.960.540.0' success"]] },
                { tag: "COM LOGSENDFail", link: "COM", message: ["LOGSENDFail", "a3 SET OUT1 VFMT0"],
                  calls: [["log", "Send command 'a3 SET OUT1 VFMT0' fail"]] },
                { tag: "COM LOGResponse", link: "COM", message: ["LOGResponse", "TX14KR-B57-316\r\n"],
                  calls: [["log", "Received data 'TX14KR-B57-316' from device"]] },
                { tag: "COM unknown keyword", link: "COM", message: ["GETTYPE"], calls: [] },
            ]
        }

        function test_message(row) {
            var link = row.link === "NET" ? WORKERNET : WORKERCOM
            if (row.serialSearch)
                page.isSearchByNET = false
            link.emitMessage(row.message)
            compare(page.calls, row.calls)
        }

        function test_deviceErrorOpensOnePopupPerMessage_data() {
            return [
                { tag: "SetEDIDError", keyword: "SetEDIDError",
                  text: "EDID is set to copy out1 by DIP switch 5, please change it to 0 (software)." },
                { tag: "SetTimingError", keyword: "SetTimingError",
                  text: "Timing is set by DIP switch 3&4, please change them to 00 (software)." },
            ]
        }

        function test_deviceErrorOpensOnePopupPerMessage(row) {
            WORKERNET.emitMessage([row.keyword])
            WORKERCOM.emitMessage([row.keyword])
            var popups = windowList.visibleWindowsTitled("Message")
            compare(popups.length, 2)
            // Each popup blocks the main window and its other popups: the newest closes first.
            for (var i = popups.length - 1; i >= 0; --i) {
                var popup = popups[i]
                compare(popup.text, row.text)
                compare(popup.width, 380)
                compare(popup.height, 130)
                compare(popup.minimumWidth, 380)
                compare(popup.maximumHeight, 130)
                compare(popup.modality, Qt.WindowModal)
                compare(popup.transientParent, scene.Window.window)
                verify(!popup.showCancelBtn, "only Ok is offered")
                popup.close()
            }
            compare(page.calls, [])
            compare(windowList.visibleWindowsTitled("Message").length, 0)
        }

        function test_sendCommandAddrFollowsTheLastSearch() {
            lumetra.sendCommandAddr("1", ["SetEDID", 2])
            page.isSearchByNET = false
            lumetra.sendCommandAddr("3", ["SetEachOutResolution", 1, 3])
            compare(WORKERNET.sent, [["1", ["SetEDID", "2"]]])
            compare(WORKERCOM.sent, [["3", ["SetEachOutResolution", "1", "3"]]])
        }

        function test_resolutionText_data() {
            return [
                { tag: "0", index: 0, text: "4K60(444)" },
                { tag: "1", index: 1, text: "4K60(420)" },
                { tag: "2", index: 2, text: "4K30(444)" },
                { tag: "3", index: 3, text: "1920x1080P" },
                { tag: "4", index: 4, text: "1280x720P" },
                { tag: "5", index: 5, text: "1920x1080P" },
                { tag: "-1", index: -1, text: "1920x1080P" },
                { tag: "6", index: 6, text: "1920x1080P" },
                { tag: "undefined", index: undefined, text: "1920x1080P" },
            ]
        }

        function test_resolutionText(row) {
            compare(lumetra.getResolutionText(row.index), row.text)
        }

        // The loaders under item whose source matches pattern (by default the two pages').
        function pageLoaders(item, found, pattern) {
            found = found || []
            pattern = pattern || /(InputSetting|AddDevice)\.qml$/
            if (item.ensurePage !== undefined && pattern.test(String(item.source)))
                found.push(item)
            for (var i = 0; i < item.children.length; ++i)
                pageLoaders(item.children[i], found, pattern)
            return found
        }

        // The wall size dialog is made when the design page first asks for it; its OK gives
        // the design page the new wall size.
        function test_wallSizeDialogIsMadeOnFirstUse() {
            var fresh = createTemporaryObject(lumetraComponent, scene)
            fresh.visible = true
            var loaders = pageLoaders(fresh, [], /SWallSizeSetting\.qml$/)
            compare(loaders.length, 1)
            waitForRendering(fresh)
            compare(loaders[0].status, Loader.Null, "no dialog is made before it is used")

            fresh.pageWallSizeSetting.set(6, 2)
            compare(loaders[0].status, Loader.Ready)
            var dialog = loaders[0].item
            verify(!dialog.visible)
            fresh.pageWallSizeSetting.open()
            verify(dialog.visible)
            compare(dialog.width, fresh.width)
            compare(dialog.widthField.text, "6")
            compare(dialog.heightField.text, "2")
            dialog.accept()
            verify(!dialog.visible)
            compare(fresh.pageInputSetting.pagePR.getWallWidthHeight(), [6, 2])
        }

        // A page is built when it is first shown or reached, and only then.
        function test_pagesAreBuiltOnFirstUse() {
            var fresh = createTemporaryObject(lumetraComponent, scene)
            fresh.visible = true
            var loaders = pageLoaders(fresh)
            compare(loaders.length, 2)
            waitForRendering(fresh)
            wait(300)
            compare(loaders.map(function (loader) { return loader.status }), [Loader.Null, Loader.Null],
                    "no page is built while the first page is used")
            fresh.openPage(1)
            compare(loaders.map(function (loader) { return loader.status }), [Loader.Ready, Loader.Null],
                    "showing the design page builds it at once")
            fresh.openPage(0)
            verify(fresh.pageAddDevice.calls !== undefined)
            compare(loaders[1].status, Loader.Ready, "reaching the connection page builds it")
            verify(fresh.pagesBuilt)
        }

        // Where the window asks for it, both pages are built ahead a while after it is
        // shown, and stay hidden: the display setup page is still the one shown.
        function test_pagesAreBuiltAheadWhereTheWindowAsks() {
            var window = createTemporaryObject(aheadWindowComponent, scene)
            var ahead = window.lumetra
            var loaders = pageLoaders(ahead)
            compare(loaders.length, 2)
            waitForRendering(ahead)
            compare(loaders.map(function (loader) { return loader.status }), [Loader.Null, Loader.Null],
                    "nothing is built ahead in the window's first moments")
            tryVerify(function () { return ahead.pagesBuilt }, 5000, "both pages are built ahead")
            compare(loaders.map(function (loader) { return loader.item.visible }), [false, false])
            var setup = loaders[0].parent.children[0]
            verify(setup.ensurePage === undefined && setup.visible, "the display setup page is still shown")
            ahead.openPage(1)
            verify(loaders[0].item.visible)
        }

        // A link may report before the connection page is built: the page gets the messages,
        // in order, and the first frame did not wait for it.
        function test_messagesBeforeThePageIsBuiltArriveInOrder() {
            var early = createTemporaryObject(lumetraComponent, scene)
            verify(!early.pagesBuilt, "the pages are built after the interface is up")
            WORKERCOM.emitMessage(["SearchDeviceByCOM", "/dev/ttyUSB1"])
            WORKERCOM.emitMessage(["SearchFail"])
            var built = findPage(early)
            verify(built, "the first message built the connection page")
            compare(built.calls, [["log", "Find device on /dev/ttyUSB1"], ["setByCOM", "/dev/ttyUSB1"],
                                  ["log", "Search device fail"], ["setSearchEnabledCOM", true], ["setStatus", 3]])
            page.calls = []
        }

        function test_navigation() {
            compare(page.visible, false)
            lumetra.openPage(2)
            compare(page.visible, true)
            compare(page.width, lumetra.width - 206)

            // The chevron just right of the panel collapses it; the entries still switch.
            mouseClick(lumetra, 206 + 25, 25)
            compare(page.width, lumetra.width - 50)
            waitForRendering(lumetra)
            mouseClick(lumetra, 25, 35 + 25 + 57 / 2)
            compare(page.visible, false)
            mouseClick(lumetra, 25, 35 + 25 + 2 * 57 + 57 / 2)
            compare(page.visible, true)

            mouseClick(lumetra, 50 + 25, 25)
            compare(page.width, lumetra.width - 206)
            lumetra.openPage(0)
            compare(page.visible, false)
        }
    }
}
