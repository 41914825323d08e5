import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "finders.js" as Finders

// The display setup page on the real catalogue: the grid and its cells, the panel
// written into the selected cell, New Project, the project file's share and the layout
// handed to the design page.
Item {
    id: scene
    width: 1440
    height: 900

    // What the page reaches of the main window by name; the design page records the
    // layout it is given.
    property var pagesOpened: []
    function openPage(index) { pagesOpened.push(index) }
    function displayProp(obj) { }
    function getResolutionText(currentResolution) {
        return ["4K60(444)", "4K60(420)", "4K30(444)", "1920x1080P", "1280x720P"][currentResolution]
                || "1920x1080P"
    }
    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }
    QtObject {
        id: pageInputSetting
        property var layouts: []
        property int pageWhenCalled: -1
        function createLumetra(layout) {
            pageWhenCalled = scene.pagesOpened.length > 0 ? scene.pagesOpened[scene.pagesOpened.length - 1] : -1
            layouts.push(layout)
        }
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
        name: "DisplaySetupPage"
        when: windowShown

        property var page: null
        property var rows: null
        property var cols: null
        property var total: null
        property var panel: null
        property var layoutGrid: null

        function init() {
            scene.pagesOpened = []
            pageInputSetting.layouts = []
            page = createTemporaryObject(pageComponent, scene)
            verify(page !== null)
            // Rows, columns and total stand in the row of the "Confirm" button.
            var spinBoxes = Finders.findAll(Finders.button(page, "Confirm").parent, function(o) {
                return o.minimumValue !== undefined && o.maximumValue !== undefined && o.stepSize !== undefined })
            compare(spinBoxes.length, 3)
            rows = spinBoxes[0]
            cols = spinBoxes[1]
            total = spinBoxes[2]
            panel = Finders.find(page, function(o) { return o.initDataAll !== undefined })
            verify(panel !== null)
            layoutGrid = Finders.find(page, function(o) { return o.forceLayout !== undefined && o.columnSpacing !== undefined })
            verify(layoutGrid !== null)
        }

        function cleanup() {
            page = null
        }

        function cells() { return page.vwcells }

        function numbers() {
            return cells().map(function(c) { return c.index })
        }

        // Sets rows and columns and lets the grid place the cells at once.
        function grid(rowCount, colCount) {
            rows.value = rowCount
            cols.value = colCount
            layoutGrid.forceLayout()
        }

        // Cells still in the grid (removed cells leave it at once, deleted later).
        function cellsInGrid() {
            var count = 0
            for (var i = 0; i < layoutGrid.children.length; ++i)
                count += layoutGrid.children[i].visible ? 1 : 0
            return count
        }

        function confirm() {
            mouseClick(Finders.button(page, "Confirm"))
            layoutGrid.forceLayout()
        }

        function dropDown(labelText) {
            return Finders.find(panel, function(o) {
                return o.clickedMenu !== undefined && o.menuText !== undefined && o.menuText[0] === labelText })
        }

        // Chooses entry of one of the panel's drop-downs with the mouse.
        function choose(menuOwner, entry) {
            var menu = Finders.find(menuOwner, function(o) { return o.insertAction !== undefined })
            mouseClick(menuOwner)
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(entry))
            tryCompare(menu, "visible", false)
        }

        function cellLines(cell) {
            return Finders.findAll(cell, function(o) { return o.textSize !== undefined })
                          .map(function(t) { return t.text })
        }

        function test_startsEmpty() {
            compare(rows.value, 0)
            compare(cols.value, 0)
            compare(total.value, 0)
            compare(total.maximumValue, 0)
            compare(cells().length, 0)
            compare(page.currentIndex, -1)
            compare(page.title, "Output/Display Settings")
            var value = panel.get()
            compare(value.manufacturer, "LG")
            compare(value.model, "55VM5B")
            compare(value.outputResoluton, 3)
            compare(value.currentRotation, 0)
            compare(dropDown("4K 60Hz 4:4:4").text, "1080P")
            compare(dropDown("0°").text, "0°")
        }

        function test_twoByThreeGrid() {
            grid(2, 3)
            compare(total.value, 6)
            compare(total.maximumValue, 6)
            compare(numbers(), [1, 2, 3, 4, 5, 6])
            var c = cells()
            compare(c[1].y, c[0].y)
            compare(c[2].y, c[0].y)
            compare(c[3].x, c[0].x)
            verify(c[3].y > c[0].y)
            verify(c[1].x > c[0].x)
            compare(c[0].width, 144)
            compare(c[0].height, 80)
            compare(cellLines(c[0]), ["Screen 1", "LG", "55VM5B", "0°", "1920x1080P"])
            compare(c[5].get(), {
                index: 6, manufacturerIndex: panel.get().manufacturerIndex, manufacturer: "LG",
                modelIndex: panel.get().modelIndex, model: "55VM5B",
                displayAreaWidth: 1209.6, displayAreaHeight: 680.4,
                bezelTop: 0.9, bezelBottom: 0.9, bezelLeft: 0.9, bezelRight: 0.9,
                outputResoluton: 3, currentRotation: 0
            })
        }

        function test_confirmLowersAndRaisesTheCellCount() {
            grid(2, 3)
            total.value = 4
            compare(cells().length, 6, "the total alone changes nothing")
            confirm()
            compare(numbers(), [1, 2, 3, 4])
            compare(cellsInGrid(), 4)

            panel.set(["Christie", "FHD461-X", 180, 4])
            total.value = 6
            confirm()
            compare(numbers(), [1, 2, 3, 4, 5, 6])
            compare(cells()[3].model, "55VM5B", "remaining cells keep their contents")
            compare(cells()[4].model, "FHD461-X", "new cells copy the panel")
            compare(cells()[5].currentRotation, 180)
            compare(cells()[5].outputResoluton, 4)
            compare(cells()[5].bezelLeft, 3.8)
        }

        function test_rowsOrColumnsChangeDiscardsALoweredTotal() {
            grid(2, 3)
            total.value = 4
            confirm()
            cols.value = 4
            compare(total.value, 8)
            compare(total.maximumValue, 8)
            compare(numbers(), [1, 2, 3, 4, 5, 6, 7, 8])
            rows.value = 1
            compare(total.value, 4)
            compare(numbers(), [1, 2, 3, 4])
        }

        function test_zeroRowsOrColumnsHoldTheTotalAtZeroAndDisableGenerate() {
            var generate = Finders.find(page, function(o) { return o.text === "Generate New Layout" })
            verify(!generate.enabled)
            grid(2, 0)
            total.value = 3
            compare(total.value, 0)
            verify(!generate.enabled)
            grid(0, 3)
            verify(!generate.enabled)
            mouseClick(generate)
            compare(pageInputSetting.layouts.length, 0)
            grid(1, 3)
            verify(generate.enabled)
        }

        function test_rowsAndColumnsGoUpTo99() {
            // One at a time, so that no 9801 cells are built.
            rows.value = 150
            compare(rows.value, 99)
            rows.value = 0
            cols.value = 120
            compare(cols.value, 99)
            compare([rows.minimumValue, rows.maximumValue, rows.stepSize], [0, 99, 1])
            compare([cols.minimumValue, cols.maximumValue, cols.stepSize], [0, 99, 1])
            rows.value = -3
            compare(rows.value, 0)
        }

        function test_clickSelectsAndDeselectsAndLoadsThePanel() {
            panel.set(["Christie", "FHD461-X", 180, 1])
            grid(1, 3)
            panel.set(["LG", "55VM5B", 0, 3])
            mouseClick(cells()[1])
            compare(page.currentIndex, 2)
            verify(cells()[1].selected)
            verify(Qt.colorEqual(cells()[1].border.color, "#FFFFFF"))
            verify(Qt.colorEqual(cells()[0].border.color, "#ABABAB"))
            compare(panel.get().model, "FHD461-X")
            compare(panel.get().currentRotation, 180)
            compare(dropDown("0°").text, "180°")
            compare(dropDown("4K 60Hz 4:4:4").text, "4K 60Hz 4:2:0")

            // Loading the panel from code writes nothing; the click that deselects loads again.
            panel.set(["LG", "55VM5B", 0, 3])
            compare(cells()[1].model, "FHD461-X")
            mouseClick(cells()[1])
            compare(page.currentIndex, -1)
            verify(!cells()[1].selected)
            compare(panel.get().model, "FHD461-X")
            compare(panel.get().outputResoluton, 1)
        }

        function test_panelLoadsTheCatalogueSizesNotTheCellsOwn() {
            grid(1, 1)
            page.setSaveInfo({ rows: 1, cols: 1, totalOutputs: 1, monitors: [{
                index: 1, manufacturerIndex: 0, manufacturer: "Christie", modelIndex: 0, model: "FHD461-X",
                displayAreaWidth: 1, displayAreaHeight: 2, bezelTop: 3, bezelBottom: 4, bezelLeft: 5,
                bezelRight: 6, outputResoluton: 2, currentRotation: 0 }],
                currentMonitorManufacturer: "LG", currentMonitorModel: "55VM5B", currentMonitorResolution: 3 })
            layoutGrid.forceLayout()
            mouseClick(cells()[0])
            compare(panel.get().displayAreaWidth, 1017.6)
            compare(cells()[0].displayAreaWidth, 1)
        }

        function test_rotationGoesIntoTheSelectedCellOnly() {
            grid(1, 3)
            var rotation = dropDown("0°")
            choose(rotation, 1)
            compare(rotation.text, "180°")
            compare(panel.get().currentRotation, 180)
            compare(cells().map(function(c) { return c.currentRotation }), [0, 0, 0])

            choose(rotation, 0)
            mouseClick(cells()[1])
            choose(rotation, 1)
            compare(cells().map(function(c) { return c.currentRotation }), [0, 180, 0])
            compare(cellLines(cells()[1])[3], "180°")
            compare(cells()[1].index, 2)
        }

        function test_panelChangeRewritesTheWholeSelectedCell() {
            grid(1, 2)
            page.setSaveInfo({ rows: 1, cols: 2, totalOutputs: 2, monitors: [
                cells()[0].get(),
                { index: 2, manufacturerIndex: 0, manufacturer: "Christie", modelIndex: 0, model: "FHD461-X",
                  displayAreaWidth: 1017.6, displayAreaHeight: 572.4, bezelTop: 3.7, bezelBottom: 2.3,
                  bezelLeft: 3.8, bezelRight: 2.4, outputResoluton: 4, currentRotation: 180 }],
                currentMonitorManufacturer: "LG", currentMonitorModel: "55VM5B", currentMonitorResolution: 3 })
            layoutGrid.forceLayout()
            mouseClick(cells()[1])
            // Loading put the cell's choices into the panel; a new resolution rewrites the rest too.
            choose(dropDown("4K 60Hz 4:4:4"), 0)
            var cell = cells()[1].get()
            compare(cell.index, 2)
            compare(cell.outputResoluton, 0)
            compare(cell.currentRotation, 180)
            compare(cell.model, "FHD461-X")
            compare(cell.bezelLeft, 3.8)
            compare(cells()[0].outputResoluton, 3)
        }

        function test_selectionPastTheLastCellWritesNowhereUntilTheCellReturns() {
            grid(1, 3)
            mouseClick(cells()[2])
            total.value = 2
            confirm()
            choose(dropDown("0°"), 1)
            compare(cells().map(function(c) { return c.currentRotation }), [0, 0])
            total.value = 3
            confirm()
            verify(cells()[2].selected)
            compare(cells()[2].currentRotation, 180, "the new cell copies the panel")
            choose(dropDown("4K 60Hz 4:4:4"), 4)
            compare(cells()[2].outputResoluton, 4)
        }

        function test_newProjectFromTheTwoByTwoTemplate() {
            choose(dropDown("4K 60Hz 4:4:4"), 5)
            grid(3, 3)
            mouseClick(cells()[0])
            page.initData({ rows: "2", cols: "2" })
            compare(rows.value, 2)
            compare(cols.value, 2)
            compare(total.value, 4)
            compare(numbers(), [1, 2, 3, 4])
            compare(cells().map(function(c) { return c.outputResoluton }), [5, 5, 5, 5])
            compare(dropDown("4K 60Hz 4:4:4").text, "1080P")
            compare(panel.get().outputResoluton, 3)
            compare(page.currentIndex, 1, "New Project leaves the selection")
        }

        function test_newProjectCustomizeClearsEvenAnOpenedGridWithoutRows() {
            page.setSaveInfo({ rows: 0, cols: 0, totalOutputs: 0, monitors: [panel.get(), panel.get()],
                               currentMonitorManufacturer: "LG", currentMonitorModel: "55VM5B",
                               currentMonitorResolution: 3 })
            compare(cells().length, 2)
            page.initData({ rows: 0, cols: 0 })
            compare(cells().length, 0)
        }

        function test_openingAProjectWithFiveScreens() {
            grid(3, 3)
            var entries = []
            var numbersStored = [1, 2, 4, 5, 9]
            for (var i = 0; i < numbersStored.length; ++i) {
                entries.push({ index: numbersStored[i], manufacturerIndex: "2", manufacturer: "Christie",
                               modelIndex: 0, model: "FHD461-X", displayAreaWidth: "1017.6",
                               displayAreaHeight: 572.4, bezelTop: 3.7, bezelBottom: 2.3, bezelLeft: 3.8,
                               bezelRight: 2.4, outputResoluton: i, currentRotation: i === 0 ? 180 : 0 })
            }
            choose(dropDown("0°"), 1)
            page.setSaveInfo({ rows: 2, cols: 3, totalOutputs: 5, monitors: entries,
                               currentMonitorManufacturer: "Christie", currentMonitorModel: "FHD461-X",
                               currentMonitorResolution: 1 })
            compare(numbers(), numbersStored)
            compare(rows.value, 2)
            compare(cols.value, 3)
            compare(total.value, 5)
            compare(cells()[0].manufacturerIndex, 2)
            compare(cells()[0].displayAreaWidth, 1017.6)
            compare(cells()[0].currentRotation, 180)
            compare(cells()[4].outputResoluton, 4)
            compare(panel.get().model, "FHD461-X")
            compare(dropDown("4K 60Hz 4:4:4").text, "4K 60Hz 4:2:0")
            compare(panel.get().currentRotation, 180, "the rotation drop-down keeps its choice")
            compare(cellsInGrid(), 5)
        }

        function test_openingHoldsTheTotalInItsRangeAndKeepsBadValuesFinite() {
            page.setSaveInfo({ rows: 120, cols: "2", totalOutputs: 500, monitors: [{ index: "x", model: 7,
                               displayAreaWidth: null, bezelTop: "abc", outputResoluton: 9 }],
                               currentMonitorManufacturer: "Nobody", currentMonitorModel: "none",
                               currentMonitorResolution: 12 })
            compare(rows.value, 99)
            compare(total.value, 198)
            compare(cells().length, 1)
            var cell = cells()[0].get()
            compare(cell.index, 0)
            compare(cell.manufacturer, "")
            compare(cell.model, "7")
            compare(cell.displayAreaWidth, 0)
            compare(cell.bezelTop, 0)
            compare(cell.outputResoluton, 9)
            compare(dropDown("4K 60Hz 4:4:4").text, "1080P")
            compare(panel.get().manufacturer, "(Projector)")
            page.initData({ rows: 0, cols: 0 })
        }

        function test_saveInfo() {
            grid(2, 2)
            total.value = 3
            confirm()
            choose(dropDown("4K 60Hz 4:4:4"), 2)
            var info = page.getSaveInfo()
            compare(Object.keys(info), ["rows", "cols", "totalOutputs", "monitors",
                "currentMonitorManufacturer", "currentMonitorModel", "currentMonitorResolution"])
            compare(info.rows, 2)
            compare(info.cols, 2)
            compare(info.totalOutputs, 3)
            compare(info.monitors.length, 3)
            compare(Object.keys(info.monitors[0]), ["index", "manufacturerIndex", "manufacturer",
                "modelIndex", "model", "displayAreaWidth", "displayAreaHeight", "bezelTop",
                "bezelBottom", "bezelLeft", "bezelRight", "outputResoluton", "currentRotation"])
            compare(info.currentMonitorManufacturer, "LG")
            compare(info.currentMonitorModel, "55VM5B")
            compare(info.currentMonitorResolution, 2)

            // The document goes through JSON text and comes back the same.
            var text = JSON.stringify(info)
            var other = createTemporaryObject(pageComponent, scene)
            other.setSaveInfo(JSON.parse(text))
            compare(JSON.stringify(other.getSaveInfo()), text)
        }

        function test_generateHandsTheLayoutToTheDesignPage() {
            grid(2, 2)
            total.value = 3
            confirm()
            mouseClick(cells()[1])
            choose(dropDown("0°"), 1)
            mouseClick(Finders.find(page, function(o) { return o.text === "Generate New Layout" }))
            compare(scene.pagesOpened, [1])
            compare(pageInputSetting.pageWhenCalled, 1, "the design page is shown first")
            compare(pageInputSetting.layouts.length, 1)
            var layout = pageInputSetting.layouts[0]
            compare(Object.keys(layout), ["rows", "cols", "monitors"])
            compare(layout.rows, 2)
            compare(layout.cols, 2)
            compare(layout.monitors.length, 3)
            compare(layout.monitors.map(function(m) { return m.index }), [0, 1, 2])
            compare(Object.keys(layout.monitors[0]), ["index", "manufacturer", "model", "bezelTop",
                "bezelBottom", "bezelLeft", "bezelRight", "displayAreaWidth", "displayAreaHeight",
                "outputResoluton", "currentRotation"])
            compare(layout.monitors[1], { index: 1, manufacturer: "LG", model: "55VM5B",
                bezelTop: 0.9, bezelBottom: 0.9, bezelLeft: 0.9, bezelRight: 0.9,
                displayAreaWidth: 1209.6, displayAreaHeight: 680.4,
                outputResoluton: 3, currentRotation: 180 })
            compare(typeof layout.monitors[0].displayAreaWidth, "number")
        }

        function busyCursor() {
            return Finders.find(page, function(o) { return o.objectName === "busyCursor" })
        }

        // A grid too large to build within a frame: the busy cursor covers the page from the
        // change until the grid is drawn and every cell has its five lines; the cells in
        // view have theirs in the first frame, and no cell is missing at any time.
        function test_largeGridShowsTheBusyCursorUntilEveryCellHasItsLines() {
            var cursor = busyCursor()
            verify(cursor !== null)
            compare(cursor.acceptedButtons, Qt.NoButton, "the cursor's area takes no clicks")
            // An earlier test's grid may still be waiting for its frame.
            tryVerify(function() { return cursor.cursorShape !== Qt.BusyCursor }, 30000)
            rows.value = 60
            cols.value = 60
            compare(cells().length, 3600)
            compare(cursor.cursorShape, Qt.BusyCursor)
            compare(cellLines(cells()[0]), ["Screen 1", "LG", "55VM5B", "0°", "1920x1080P"])
            compare(cellLines(cells()[3599]), [], "cells out of view get their lines later")
            waitForRendering(page)
            tryVerify(function() { return cursor.cursorShape !== Qt.BusyCursor }, 30000)
            compare(cellLines(cells()[3599]), ["Screen 3600", "LG", "55VM5B", "0°", "1920x1080P"])
            var withLines = cells().filter(function(c) { return cellLines(c).length === 5 })
            compare(withLines.length, 3600)

            // A small change shows no busy cursor at all.
            rows.value = 0
            cols.value = 2
            rows.value = 1
            compare(cells().length, 2)
            verify(cursor.cursorShape !== Qt.BusyCursor)
            compare(cellLines(cells()[1]), ["Screen 2", "LG", "55VM5B", "0°", "1920x1080P"])
        }

        // The colour a cell shows near its bottom right corner, inside its border, as the
        // window draws it.
        function drawnColour(cell) {
            var corner = cell.mapToItem(scene, cell.width - 8, cell.height - 8)
            waitForRendering(page)
            return String(grabImage(scene).pixel(Math.round(corner.x), Math.round(corner.y)))
        }

        // A grid larger than its view draws the cells in view (and those it is scrolled to)
        // and leaves the others out of every frame, until it is small again.
        function test_largeGridDrawsTheCellsInView() {
            var flickable = Finders.find(page, function(o) { return o.contentObject === layoutGrid })
            grid(99, 99)
            compare(cells().length, 9801)
            compare(drawnColour(cells()[0]), "#787878")
            compare(cells()[9800].opacity, 0, "a cell far out of view is not drawn")
            flickable.contentX = layoutGrid.width - flickable.width
            flickable.contentY = layoutGrid.height - flickable.height
            // Two rows and columns from the end, clear of the scroll bars.
            compare(drawnColour(cells()[9800 - 2 * 99 - 2]), "#787878", "a cell at the end is drawn once scrolled to")
            compare(cells()[0].opacity, 0, "the first cell, now out of view, is not drawn")
            flickable.contentX = 0
            flickable.contentY = 0
            grid(12, 12)
            compare(cells().length, 144)
            compare(cells().filter(function(c) { return c.opacity === 1 }).length, 144)
            compare(drawnColour(cells()[0]), "#787878")
        }

        // How many pixels of a cell's first line ("Screen n", in white) the window draws.
        function drawnLinePixels(cell) {
            var from = cell.mapToItem(scene, 3, 3)
            waitForRendering(page)
            var image = grabImage(scene)
            var count = 0
            for (var y = 0; y < 14; ++y) {
                for (var x = 0; x < 138; ++x) {
                    var colour = image.pixel(Math.round(from.x) + x, Math.round(from.y) + y)
                    if (colour.r > 0.9 && colour.g > 0.9 && colour.b > 0.9)
                        ++count
                }
            }
            return count
        }

        // A large grid leaves the lines of the cells out of view out of its frames: they show
        // where it is scrolled to, where it comes back from, and once the grid is small again.
        function test_largeGridDrawsTheLinesOfTheCellsInView() {
            var flickable = Finders.find(page, function(o) { return o.contentObject === layoutGrid })
            grid(99, 99)
            tryVerify(function() { return !page.linesPending }, 30000)
            verify(drawnLinePixels(cells()[0]) > 0, "the first cell shows its lines")
            flickable.contentX = layoutGrid.width - flickable.width
            flickable.contentY = layoutGrid.height - flickable.height
            verify(drawnLinePixels(cells()[9800 - 2 * 99 - 2]) > 0, "a cell at the end shows its lines once scrolled to")
            flickable.contentX = 0
            flickable.contentY = 0
            verify(drawnLinePixels(cells()[0]) > 0, "the first cell shows its lines again")
            // Out of view in a row of 99, in view in a row of 12.
            grid(12, 12)
            verify(drawnLinePixels(cells()[40]) > 0, "a cell that was out of view shows its lines")
        }

        // Cells in view when the grid has been scrolled get their lines before the rest.
        function test_largeGridBuildsTheLinesOfScrolledToCellsFirst() {
            var cursor = busyCursor()
            var flickable = Finders.find(page, function(o) { return o.contentObject === layoutGrid })
            rows.value = 60
            cols.value = 60
            verify(cellLines(cells()[40 * 60]).length === 0)
            flickable.contentY = 40 * 82
            compare(cellLines(cells()[40 * 60]).length, 5, "the first cell of row 41 is in view")
            tryVerify(function() { return cursor.cursorShape !== Qt.BusyCursor }, 30000)
        }
    }
}
