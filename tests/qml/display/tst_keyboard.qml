import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "finders.js" as Finders

// The display setup page on the real catalogue, from the keyboard: a typed number of rows,
// columns or outputs takes effect once, when the typing ends; what can be no value shows
// in red; Tab walks the page's controls in reading order; the catalogue dialogs open with
// their first field focused and answer Enter and Escape.
Item {
    id: scene
    width: 1440
    height: 900

    function openPage(index) { }
    function displayProp(obj) { }
    function getResolutionText(currentResolution) { return "1920x1080P" }
    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }
    QtObject {
        id: pageInputSetting
        function createLumetra(layout) { }
    }

    Component {
        id: pageComponent
        OutputSetting {
            width: scene.width
            height: scene.height
        }
    }

    TestCase {
        id: testCase
        name: "DisplaySetupKeyboard"
        when: windowShown

        property var page: null
        property var rows: null
        property var cols: null
        property var total: null
        property var panel: null
        property var layoutGrid: null
        // Every cell ever made, and the most that stood at once.
        property int cellsMade: 0

        function init() {
            page = createTemporaryObject(pageComponent, scene)
            verify(page !== null)
            var spinBoxes = Finders.findAll(Finders.button(page, "Confirm").parent, function(o) {
                return o.minimumValue !== undefined && o.maximumValue !== undefined && o.stepSize !== undefined })
            compare(spinBoxes.length, 3)
            rows = spinBoxes[0]
            cols = spinBoxes[1]
            total = spinBoxes[2]
            panel = Finders.find(page, function(o) { return o.initDataAll !== undefined })
            layoutGrid = Finders.find(page, function(o) { return o.forceLayout !== undefined && o.columnSpacing !== undefined })
            cellsMade = 0
            layoutGrid.childrenChanged.connect(countCells)
        }

        function cleanup() {
            layoutGrid.childrenChanged.disconnect(countCells)
            page = null
        }

        function countCells() {
            cellsMade = Math.max(cellsMade, layoutGrid.children.length)
        }

        function cells() { return page.vwcells }

        function focusOwner() { return scene.Window.activeFocusItem }

        // The text of a spin box's field, as it shows.
        function fieldOf(box) {
            return Finders.find(box, function(o) { return o.cursorPosition !== undefined && o.selectByMouse !== undefined })
        }

        // Clicks into the box, selects its text and types over it, without ending the typing.
        function typeOver(box, typed) {
            mouseClick(box, 10, box.height / 2)
            verify(box.activeFocus, "the click gives the box the focus")
            keySequence("ctrl+a")
            for (var i = 0; i < typed.length; ++i)
                keyClick(typed[i])
        }

        function dropDown(labelText) {
            return Finders.find(panel, function(o) {
                return o.clickedMenu !== undefined && o.menuText !== undefined && o.menuText[0] === labelText })
        }

        function choose(menuOwner, entry) {
            var menu = Finders.find(menuOwner, function(o) { return o.insertAction !== undefined })
            mouseClick(menuOwner)
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(entry))
            tryCompare(menu, "visible", false)
        }

        // A 3 x 3 wall typed in, with screen 9 turned to 180°.
        function threeByThreeWithScreenNineTurned() {
            typeOver(rows, "3")
            keyClick(Qt.Key_Tab)
            verify(cols.activeFocus, "Tab goes from Rows to Columns")
            keyClick("3")
            keyClick(Qt.Key_Tab)
            compare(cells().length, 9)
            layoutGrid.forceLayout()
            mouseClick(cells()[8])
            compare(page.currentIndex, 9)
            choose(dropDown("0°"), 1)
            compare(cells()[8].currentRotation, 180)
        }

        // Typing "12" over 3 columns: the "1" does not build a one-column wall on the way, so
        // screen 9 keeps its 180°; the 12 columns come once, when the typing ends.
        function test_typedColumnsTakeEffectWhenTheTypingEnds_data() {
            return [
                { tag: "Tab", end: Qt.Key_Tab },
                { tag: "Enter", end: Qt.Key_Return }
            ]
        }

        function test_typedColumnsTakeEffectWhenTheTypingEnds(row) {
            threeByThreeWithScreenNineTurned()
            var screenNine = cells()[8]
            cellsMade = cells().length
            typeOver(cols, "1")
            compare(cells().length, 9, "the 1 builds nothing")
            compare(cells()[8], screenNine)
            keyClick("2")
            compare(cells().length, 9)
            compare(cols.value, 3, "the value waits for the end of the typing")
            keyClick(row.end)
            compare(cols.value, 12)
            compare(cells().length, 36)
            compare(cells()[8], screenNine, "screen 9 is the same cell")
            compare(screenNine.currentRotation, 180)
            compare(cellsMade, 36, "no cells beyond the 36 were made on the way")
        }

        // What can be no number of rows stands in red and builds nothing; leaving the box
        // brings the value back. "150" is not cut to 15, "3.5" not turned into 35.
        function test_rowsThatCanBeNoValueShowInRedAndBuildNothing_data() {
            return [
                { tag: "past the range", typed: "150" },
                { tag: "more digits", typed: "99999" },
                { tag: "a fraction", typed: "3.5" },
                { tag: "a sign", typed: "-3" }
            ]
        }

        function test_rowsThatCanBeNoValueShowInRedAndBuildNothing(row) {
            typeOver(rows, "2")
            keyClick(Qt.Key_Tab)
            typeOver(cols, "2")
            keyClick(Qt.Key_Tab)
            compare(cells().length, 4)
            cellsMade = 4
            typeOver(rows, row.typed)
            compare(fieldOf(rows).text, row.typed)
            verify(Qt.colorEqual(fieldOf(rows).color, "red"), "shown in red")
            keyClick(Qt.Key_Return)
            verify(rows.activeFocus, "Enter refuses it and keeps the box")
            compare(fieldOf(rows).text, row.typed)
            compare(rows.value, 2)
            keyClick(Qt.Key_Tab)
            compare(fieldOf(rows).text, "2")
            compare(rows.value, 2)
            compare(cells().length, 4)
            compare(cellsMade, 4, "nothing was built on the way")
        }

        // A lowered total is applied from the keyboard: Enter in Total Outputs is "Confirm",
        // and Tab reaches "Confirm", which Space presses.
        function test_aLoweredTotalIsConfirmedFromTheKeyboard() {
            typeOver(rows, "2")
            keyClick(Qt.Key_Tab)
            keyClick("3")
            keyClick(Qt.Key_Tab)
            verify(total.activeFocus, "Tab goes on to Total Outputs")
            compare(cells().length, 6)
            keyClick("4")
            compare(cells().length, 6)
            keyClick(Qt.Key_Return)
            compare(total.value, 4)
            compare(cells().length, 4)
            verify(total.activeFocus)

            keyClick("5")
            keyClick(Qt.Key_Tab)
            var confirm = Finders.button(page, "Confirm")
            verify(confirm.activeFocus, "Tab goes on to Confirm")
            compare(cells().length, 4, "leaving the box does not confirm")
            keyClick(Qt.Key_Space)
            compare(cells().length, 5)
            compare(cells().map(function(c) { return c.index }), [1, 2, 3, 4, 5])
        }

        // Tab walks the page in reading order: the boxes and "Confirm", then the panel's
        // lists, its help and catalogue buttons, its two drop-downs and "Generate New
        // Layout"; the panel's eight read-only fields are no stops.
        function test_tabWalksThePageInReadingOrder() {
            typeOver(rows, "1")
            keyClick(Qt.Key_Tab)
            keyClick("1")
            var single = Finders.find(panel, function(o) { return o.comManufacturer !== undefined })
            var expected = [
                total, Finders.button(page, "Confirm"),
                single.comManufacturer, single.comModel,
                Finders.find(panel, function(o) {
                    return o.isPressed !== undefined && Finders.find(o, function(image) {
                        return String(image.source).indexOf("HelpOpen.png") >= 0 }) !== null }),
                Finders.button(panel, "New Display"), Finders.button(panel, "Modify Display"),
                Finders.button(panel, "Delete Display"),
                dropDown("0°"), dropDown("4K 60Hz 4:4:4"),
                Finders.find(page, function(o) { return o.text === "Generate New Layout" && o.checked !== undefined }),
                Finders.button(page, "New Project"), Finders.button(page, "Open Project"),
                Finders.button(page, "Save Project"),
                rows
            ]
            var readOnly = Finders.textFields(panel)
            compare(readOnly.length, 8)
            for (var i = 0; i < expected.length; ++i) {
                keyClick(Qt.Key_Tab)
                verify(expected[i].activeFocus, "stop " + (i + 1) + " is " + expected[i] + ", not " + focusOwner())
                for (var j = 0; j < readOnly.length; ++j)
                    verify(!readOnly[j].activeFocus)
            }
        }

        // An arrow key on the Manufacturer list changes the model of the selected screen:
        // the list shows the focus frame while it has the focus, clicked or reached by Tab.
        function test_theFocusedListShowsItsFrame() {
            var single = Finders.find(panel, function(o) { return o.comManufacturer !== undefined })
            var list = single.comManufacturer
            function frameShows() {
                var image = grabImage(page)
                // The frame's 2 pixels inside the box's left edge, which may lie between pixels.
                var edge = list.background.mapToItem(page, 0, list.background.height / 2)
                var y = Math.floor(edge.y)
                return Qt.colorEqual(image.pixel(Math.floor(edge.x) + 1, y), "#8DC63F")
                        || Qt.colorEqual(image.pixel(Math.ceil(edge.x), y), "#8DC63F")
            }
            verify(!frameShows())
            mouseClick(list)
            tryCompare(list.popup, "visible", true)
            keyClick(Qt.Key_Escape)
            tryCompare(list.popup, "visible", false)
            verify(list.activeFocus)
            verify(frameShows(), "clicked, the list shows its frame")
            mouseClick(page, 5, page.height - 5)
            single.comModel.forceActiveFocus()
            verify(!frameShows())
            keyClick(Qt.Key_Backtab)
            verify(list.activeFocus)
            verify(frameShows(), "reached by Tab, the list shows its frame")
        }

        function dialogNamed(title) {
            return Finders.find(page, function(o) { return o.standardButtons !== undefined && o.title === title })
        }

        // Waits until the dialog's window takes the keys, and returns what has the focus in it.
        function openDialog(buttonCaption, title) {
            mouseClick(Finders.button(page, buttonCaption))
            var dialog = dialogNamed(title)
            verify(dialog !== null, title)
            tryCompare(dialog, "visible", true)
            var window = dialog.contentItem.Window.window
            tryVerify(function () { return window.active && window.activeFocusItem !== null }, 5000, "the dialog takes the keys")
            return dialog
        }

        function test_bezelHelpClosesOnEscape() {
            var help = Finders.find(panel, function(o) {
                return o.isPressed !== undefined && Finders.find(o, function(image) {
                    return String(image.source).indexOf("HelpOpen.png") >= 0 }) !== null })
            mouseClick(help)
            var dialog = dialogNamed("Info")
            tryCompare(dialog, "visible", true)
            var window = dialog.contentItem.Window.window
            tryVerify(function () { return window.active && window.activeFocusItem !== null }, 5000)
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
        }

        function test_newDisplayOpensOnItsFirstFieldAndAnswersEnterAndEscape() {
            var dialog = openDialog("New Display", "New Display")
            var fields = Finders.textFields(dialog.contentItem)
            verify(fields[0].activeFocus, "the maker's field has the focus")
            // What is typed first reaches the field.
            keyClick("Q")
            keyClick("x")
            compare(fields[0].text, "Qx")
            keyClick(Qt.Key_Tab)
            verify(fields[1].activeFocus)
            keyClick("1")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(SDATABASE.getMonitorModel("Qx").length, 0, "Escape is Cancel")

            dialog = openDialog("New Display", "New Display")
            verify(fields[0].activeFocus, "the maker's field has the focus again")
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(SDATABASE.getMonitorModel("Qx"), ["1"], "Enter is OK")
            compare(Finders.find(panel, function(o) { return o.comManufacturer !== undefined }).manufacturer, "Qx")

            dialog = openDialog("Delete Display", "Delete Display")
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(SDATABASE.getMonitorModel("Qx"), ["1"], "Escape deletes nothing")
            dialog = openDialog("Delete Display", "Delete Display")
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(SDATABASE.getMonitorModel("Qx"), [], "Enter deletes")
        }
    }
}
