import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2

// The connection page in the main window, from the keyboard: the focus frame on the
// address fields, Tab through the page's buttons and choices (none trapped in the log),
// the navigation, and the output dialog's keys.
ConnectionScene {
    id: scene

    TestCase {
        name: "ConnectionKeyboard"
        when: windowShown

        property var dialog: null

        function item(name, row) {
            return scene.item(name, row)
        }

        function focusOwner() {
            return scene.Window.activeFocusItem
        }

        // Whether the focus is in `control` (it, or an item inside it, has the focus).
        function holdsFocus(control) {
            for (var up = focusOwner(); up; up = up.parent) {
                if (up === control)
                    return true
            }
            return false
        }

        function tabUntil(control, most) {
            for (var i = 0; i < most && !holdsFocus(control); ++i)
                keyClick(Qt.Key_Tab)
            return holdsFocus(control)
        }

        // The colour on the screen 2 pixels left of the control's middle left edge.
        function leftOf(control) {
            var image = grabImage(scene)
            var point = control.mapToItem(scene, -2, control.height / 2)
            return image.pixel(Math.floor(point.x), Math.floor(point.y))
        }

        function initTestCase() {
            for (var i = 0; i < scene.page.data.length; ++i) {
                if (String(scene.page.data[i].source).endsWith("SDeviceOutput.qml"))
                    dialog = scene.page.data[i].get()
            }
            verify(dialog, "the page holds its output dialog")
            waitForRendering(scene.page)
        }

        function init() {
            WORKERNET.clear()
            WORKERCOM.clear()
        }

        function cleanup() {
            mouseClick(item("chooseNET"))
            scene.page.initDeviceList()
            scene.page.deviceCount = 0
            item("deviceList").currentSelect = 0
        }

        // Grey text on light grey on the dark panel: the green frame round the field shows.
        function test_addressFieldsShowTheFocusFrame() {
            var field = item("ipAddress")
            var before = leftOf(field)
            verify(!Qt.colorEqual(before, "#8DC63F"))
            mouseClick(field)
            verify(field.activeFocus)
            compare(String(leftOf(field)), "#8dc63f")
            keyClick(Qt.Key_Tab)
            verify(item("subNet").activeFocus)
            compare(String(leftOf(item("subNet"))), "#8dc63f")
            compare(String(leftOf(field)), String(before))
        }

        // From the address fields Tab reaches the marks, "Apply Changes" and the other
        // connection type; Space chooses and presses them.
        function test_tabAndSpaceWorkTheConnectionColumns() {
            mouseClick(item("router"))
            keyClick(Qt.Key_Tab)
            verify(holdsFocus(item("markDHCP")), "the DHCP mark: " + focusOwner())
            keyClick(Qt.Key_Space)
            compare([item("btn_dhcpStatic").isDHCP, item("btn_dhcpStatic").isStatic], [true, false])
            keyClick(Qt.Key_Tab)
            verify(holdsFocus(item("markStatic")))
            keyClick(Qt.Key_Space)
            compare([item("btn_dhcpStatic").isDHCP, item("btn_dhcpStatic").isStatic], [false, true])
            keyClick(Qt.Key_Tab)
            verify(item("applyChanges").activeFocus)
            keyClick(Qt.Key_Tab)
            verify(holdsFocus(item("chooseCOM")))
            verify(!item("panelCOM").enabled)
            keyClick(Qt.Key_Space)
            verify(item("panelCOM").enabled, "Space chose USB/RS-232")
            keyClick(Qt.Key_Tab)
            verify(item("searchCOM").activeFocus, "the serial search button is next")
            keyClick(Qt.Key_Return)
            compare(WORKERCOM.searches, 1)
            WORKERCOM.emitMessage(["SearchFail"])
        }

        // Tab goes round the whole window: the page's buttons, the log's "Clear", the help,
        // the navigation and back, without being caught in the log.
        function test_tabGoesRoundTheWindow() {
            mouseClick(item("ipAddress"))
            var seen = []
            var names = ["searchNET", "applyChanges", "page_Log", "btn_open"]
            for (var i = 0; i < 60 && seen.length < 60; ++i) {
                keyClick(Qt.Key_Tab)
                for (var n = 0; n < names.length; ++n) {
                    if (holdsFocus(item(names[n])) && seen.indexOf(names[n]) < 0)
                        seen.push(names[n])
                }
                if (item("ipAddress").activeFocus)
                    break
            }
            verify(item("ipAddress").activeFocus, "Tab came round to the IP field: " + focusOwner())
            compare(seen, ["applyChanges", "page_Log", "btn_open", "searchNET"])
        }

        // The open help covers the page: Tab reaches nothing beneath it, only its toggle,
        // which Space closes.
        function test_theOpenHelpKeepsTheKeys() {
            mouseClick(item("ipAddress"))
            mouseClick(item("btn_open"))
            verify(item("helpOverlay").visible)
            for (var i = 0; i < 4; ++i) {
                keyClick(Qt.Key_Tab)
                tryVerify(function () { return item("btn_open").activeFocus }, 1000, "Tab " + (i + 1) + ": " + focusOwner())
            }
            keyClick(Qt.Key_Backtab)
            tryVerify(function () { return item("btn_open").activeFocus }, 1000)
            keyClick(Qt.Key_Space)
            verify(!item("helpOverlay").visible)
            keyClick(Qt.Key_Tab)
            verify(!item("btn_open").activeFocus, "closed, the help lets Tab go on")
        }

        // The navigation entries are buttons for the keyboard.
        function test_theNavigationAnswersTheKeys() {
            mouseClick(item("btn_open"))
            mouseClick(item("btn_open"))
            var navigation = scene.find(scene.lumetra, function (c) { return c.isExpanded !== undefined })
            verify(tabUntil(navigation, 20), "Tab reaches the navigation")
            keyClick(Qt.Key_Space)
            compare(navigation.currentIndex, 0, "the first entry is Display Setup")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Return)
            compare(navigation.currentIndex, 2)
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Space)
            verify(!navigation.isExpanded, "the chevron folds the panel")
            keyClick(Qt.Key_Space)
            verify(navigation.isExpanded)
        }

        // The output dialog opens with the focus on its screen choice: the arrows change it,
        // Enter is OK, Escape is Cancel.
        function test_theOutputDialogAnswersTheKeys() {
            scene.design.screens = scene.designOf(3)
            scene.page.setDevicelist(["1,CAP4"])
            waitForItemPolished(item("deviceRow1").parent)
            mouseClick(item("deviceRow1").children[0])
            var view = scene.find(item("outputPanel"), function (candidate) { return candidate.itemAtIndex !== undefined })
            waitForItemPolished(view)
            mouseClick(view.itemAtIndex(1))
            tryCompare(dialog, "visible", true)
            var window = dialog.contentItem.Window.window
            tryVerify(function () { return window.active && window.activeFocusItem !== null }, 5000)
            var choice = scene.find(dialog.contentItem, function (c) { return c.objectName === "outputScreen" })
            verify(choice.activeFocus, "the screen choice has the focus")
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(choice.currentText, "2")
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(scene.outputs(1), [["1", ""], ["2", "2"], ["3", ""], ["4", ""]])

            mouseClick(view.itemAtIndex(1))
            tryCompare(dialog, "visible", true)
            tryVerify(function () { return window.active && choice.activeFocus }, 5000)
            keyClick(Qt.Key_Up)
            compare(choice.currentText, "1")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(scene.outputs(1), [["1", ""], ["2", "2"], ["3", ""], ["4", ""]], "Escape changes nothing")
        }
    }
}
