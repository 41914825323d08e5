import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

ConnectionScene {
    id: scene

    // The help alone, in a window too low for its texts.
    AddDeviceHelp {
        id: lowHelp
        visible: false
        width: 1200
        height: 400
    }

    TestCase {
        name: "ConnectionHelp"
        when: windowShown

        function item(name) {
            return scene.item(name)
        }

        function inside(parent, name) {
            return scene.find(parent, function (candidate) { return candidate.objectName === name })
        }

        function helpTexts(parent) {
            var texts = []
            var collect = function (item) {
                if (item.lineHeight === 1.3)
                    texts.push(item.text)
                for (var i = 0; i < item.children.length; ++i)
                    collect(item.children[i])
            }
            collect(inside(parent, "helpOverlay"))
            return texts
        }

        function init() {
            WORKERNET.clear()
            WORKERCOM.clear()
            if (item("btn_open").isOpen)
                mouseClick(item("btn_open"))
        }

        function cleanup() {
            lowHelp.height = 400
            lowHelp.visible = false
        }

        function test_toggleOpensAndClosesTheHelp() {
            var toggle = item("btn_open")
            var caption = scene.find(toggle.parent, function (candidate) { return candidate.text === "Connection" })
            verify(!item("helpOverlay").visible, "closed at start")
            compare(String(toggle.colorBG), "#484848")
            mouseClick(toggle)
            verify(item("helpOverlay").visible)
            compare(caption.text, "Close")
            compare(String(toggle.colorBG), "#929292")
            mouseClick(toggle)
            verify(!item("helpOverlay").visible)
            compare(caption.text, "Connection")
        }

        function test_openHelpTakesEveryClickFromThePage() {
            scene.page.setDevicelist(["1,CAP4"])
            waitForItemPolished(item("deviceRow1").parent)
            mouseClick(item("btn_open"))
            waitForRendering(scene.page)
            mouseClick(item("searchNET"))
            mouseClick(item("chooseCOM"))
            mouseClick(item("deviceRow1").children[0])
            mouseClick(item("linkToScreen"))
            mouseClick(item("applyToAll"))
            mouseWheel(item("deviceList"), 5, 5, 0, -120)
            compare(WORKERNET.connects, [])
            compare(WORKERNET.sent, [])
            compare(item("deviceList").currentSelect, 0)
            verify(item("searchNET").enabled, "the connection type is still Network/LAN")
            compare(scene.logLines().indexOf("Start to apply settings to all devices"), -1)

            // The toggle still closes it, and the page works again.
            mouseClick(item("btn_open"))
            mouseClick(item("searchNET"))
            compare(WORKERNET.connects.length, 1)
            scene.page.initDeviceList()
        }

        function test_blocksHoldTheirTexts() {
            compare(helpTexts(scene.page), [
                "Peer-To-Peer Network",
                "1)", "Connect directly to Brenvo from your PC using ethernet patch cable and create a peer-to-peer network using the same IP scheme as the greyed-out default settings.",
                "2)", "Click the \u201Cconnect to brenvo\u201D button.",
                "3)", "Check either the \u201CDHCP\u201D or \u201CSTATIC\u201D box to \u201CUNLOCK\u201D default TCP/Network settings.",
                "4)", "Enter new TCP/Network address settings and click \u201CAPPLY CHANGES\u201D button to update settings.",
                "5)", "Connect brenvo to LAN.",
                "LAN Connection",
                "1)", "If the Brenvo\u2019s default IP address uses the same LAN addressing range, connect the brenvo and your PC to the LAN.",
                "2)", "Click the \u201CConnect to Brenvo\u201D button.",
                "3)", "Check either the \u201CDHCP\u201D or \u201CSTATIC\u201D box to \u201CUNLOCK\u201D default TCP/Network settings.",
                "4)", "Enter new TCP/Network address settings and click \u201CAPPLY CHANGES\u201D button to update settings.",
                "1)", "Connect a USB TO Micro-USB cable from your PC to the Brenvo.",
                "2)", "Click the \u201CSEARCH/CONNECT\u201D button above.",
                "3)", "The Brenvo will be automatically connected to your PC.",
                "Stacking multiple Brenvo processors requires using both the USB/RS-232 connection method, and the RS-232 loopback control phoenix connectors found on the back of the unit."
            ])
        }

        function test_panelsFitTheirTextsInATallWindow() {
            var help = item("helpOverlay").parent
            compare(help.height, scene.page.height * 0.85)
            var network = inside(help, "networkPanel")
            var serial = inside(help, "serialPanel")
            var stacking = inside(help, "stackingPanel")
            compare(network.height, network.textHeight + 35)
            compare(serial.height, inside(help, "serialView").contentObject.height + 10)
            compare(stacking.height, inside(help, "stackingView").contentObject.height + 10)
            verify(!inside(help, "networkView").isShowV && !inside(help, "serialView").isShowV
                   && !inside(help, "stackingView").isShowV)
        }

        function test_panelsShareALowWindowAndScroll() {
            lowHelp.visible = true
            var network = inside(lowHelp, "networkPanel")
            var title = scene.find(lowHelp, function (candidate) { return candidate.text === "Network/LAN" })
            var column = network.parent
            compare(network.height, column.height - title.height - 28)
            verify(inside(lowHelp, "networkView").isShowV, "the left text scrolls")
            compare(inside(lowHelp, "networkView").height, network.height - 10)

            var serial = inside(lowHelp, "serialPanel")
            var stacking = inside(lowHelp, "stackingPanel")
            compare(serial.height, (400 - title.height - 82) / 2)
            compare(stacking.height, serial.height)
            verify(inside(lowHelp, "serialView").isShowV && inside(lowHelp, "stackingView").isShowV)
            lowHelp.visible = false
        }

        // Heights just above what the texts need on their own, where a panel that took its
        // text's height would run past the bottom, and a tall and a low height.
        function test_panelsEndAboveTheBottomAtAnyHeight() {
            lowHelp.visible = true
            var network = inside(lowHelp, "networkPanel")
            var serial = inside(lowHelp, "serialPanel")
            var stacking = inside(lowHelp, "stackingPanel")
            var serialText = inside(lowHelp, "serialView").contentObject.height
            var stackingText = inside(lowHelp, "stackingView").contentObject.height
            var heights = [network.textHeight + 36, network.textHeight + 60,
                           serialText + stackingText + 71, serialText + stackingText + 100, 400, 1008]
            for (var i = 0; i < heights.length; ++i) {
                lowHelp.height = heights[i]
                waitForItemPolished(network.parent)
                waitForItemPolished(serial.parent)
                var panels = [network, serial, stacking]
                for (var j = 0; j < panels.length; ++j) {
                    var bottom = panels[j].mapToItem(lowHelp, 0, panels[j].height).y
                    verify(bottom <= lowHelp.height, panels[j].objectName + " ends at " + bottom
                           + " in a help " + lowHelp.height + " high")
                }
            }
        }
    }
}
