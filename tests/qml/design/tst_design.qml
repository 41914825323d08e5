import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "designdata.js" as Data

// The wall design model on the design page of the real main window: building from the
// display setup, numbering, selection, read-out and rebuilding, rotation, the three
// layout commands, removal and the sample picture.
Item {
    id: scene
    width: 1440
    height: 900

    Lumetra {
        id: lumetra
        anchors.fill: parent
        buildPagesOnFirstUse: false
    }

    TestCase {
        id: testCase
        name: "WallDesign"
        when: windowShown

        property var page: Data.designPage(lumetra)
        property var wall: page.pagePR
        property var input: page.pageCR
        property var devices: page.devicesList
        property var controller: page.layoutController

        function screens() { return devices.getMonitorsPR() }
        function crops() { return devices.getMonitorsCR() }
        function screenEdges() { return Data.every(screens(), Data.edges) }
        function cropTexts() { return Data.every(crops(), function (c) { return c.updatePosition().join(".") }) }

        function build(layoutObject) {
            page.createLumetra(layoutObject)
        }

        function initTestCase() {
            // The design page is shown, as after "Generate New Layout".
            lumetra.openPage(1)
        }

        function init() {
            controller.createLumetra({ rows: 0, cols: 0, monitors: [] })
            page.chooseSampleSource(0)
            Data.connectionPage(lumetra).logged = []
        }

        function test_buildFromDisplaySetup_data() {
            return [
                { tag: "1 x 1 LG 55VM5B", rows: 1, cols: 1, wall: [3, 2],
                  screens: ["966.712.2274.1448"], crops: ["0.0.1920.1080.0"] },
                { tag: "2 x 2 LG 55VM5B", rows: 2, cols: 2, wall: [4, 3],
                  screens: ["852.883.2160.1620", "2160.883.3468.1620", "852.1620.2160.2357", "2160.1620.3468.2357"],
                  crops: ["1.0.959.539.0", "961.0.1919.539.0", "1.541.959.1080.0", "961.541.1919.1080.0"] },
                { tag: "2 rows x 3 columns LG 55VM5B", rows: 2, cols: 3, wall: [5, 3] },
            ]
        }

        function test_buildFromDisplaySetup(row) {
            build(Data.layout(row.rows, row.cols))
            compare(wall.getWallWidthHeight(), row.wall)
            compare(wall.bgImageDisplay.width, 1080 * row.wall[0])
            compare(screens().length, row.rows * row.cols)
            if (row.screens === undefined)
                return
            compare(screenEdges(), row.screens)
            compare(cropTexts(), row.crops)
            compare(Data.every(page.getScreens(), function (e) { return e.positions }), row.crops)
            // The first screen is selected on both canvases.
            compare(wall.currentIndex, 1)
            compare(input.currentIndex, 1)
        }

        function test_pictureBoxOfTheTwoByTwoWall() {
            build(Data.layout(2, 2))
            var box = wall.getMaxInsideImageWH(screens())
            fuzzyCompare(box[0], 2614.056, 1e-9)
            fuzzyCompare(box[1], 1472.056, 1e-9)
            verify(box[1] / 1080 > box[0] / 1920, "the height governs")
        }

        function test_screenSizeBeforeCentring() {
            // A layout entry is placed where it says, sized from its millimetres as a new
            // design is before centring.
            wall.setWallWidthHeight(3, 2)
            var entry = { deviceIndex: 1, monitorIndex: 1, manufacturer: "LG", model: "55VM5B",
                          monitorPRX: "0.00", monitorPRY: "0.00", monitorCRX: "0.00", monitorCRY: "0.00",
                          monitorCRWidth: "774.14", monitorCRHeight: "367.42", outputResoluton: 3,
                          currentRotation: 0, displayAreaWidth: 1209.6, displayAreaHeight: 680.4,
                          bezelTop: 0.9, bezelBottom: 0.9, bezelLeft: 0.9, bezelRight: 0.9,
                          indexUnique: 1, positions: "0.0.774.367.0" }
            page.setScreens([entry])
            var s = screens()[0]
            fuzzyCompare(s.width, 1308.312, 1e-9)
            fuzzyCompare(s.height, 736.776, 1e-9)
            fuzzyCompare(s.bezelLeft, 0.972, 1e-12)
            fuzzyCompare(s.bezelTop, 0.972, 1e-12)
            compare([s.x, s.y], [0, 0])
            compare(crops()[0].width, 774.14)
        }

        function test_cellsFillControllersInRowOrder() {
            var layoutObject = Data.layout(3, 4)
            layoutObject.monitors[9].model = "tenth"
            build(layoutObject)
            compare(devices.devices.length, 2)
            compare(Data.every(devices.devices, function (d) { return d.text + d.index }), ["Device1", "Device2"])
            compare(Data.every(screens(), function (s) { return s.indexUnique }), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12])
            var tenth = page.getScreens()[9]
            compare([tenth.deviceIndex, tenth.monitorIndex, tenth.indexUnique, tenth.model], [2, 1, 10, "tenth"])
            compare(devices.devices[1].monitorGroup.monitors[0].model, "tenth")
            compare(devices.devices[1].monitorGroup.monitorPR[0].deviceIndex, 2)
            compare(devices.devices[1].monitorGroup.monitorCR[0].indexUnique, 10)
        }

        function test_fewerCellsThanTheGrid() {
            build(Data.layout(2, 3, Data.lg, 4))
            var placed = screens()
            compare(placed.length, 4)
            // Three in row 0, one at row 1, column 0.
            compare(placed[1].x - placed[0].x, placed[0].width)
            compare(placed[3].x, placed[0].x)
            compare(placed[3].y, placed[0].y + placed[0].height)
        }

        function test_atMost144Screens() {
            build(Data.layout(5, 29, Data.lg, 145))
            compare(devices.devices.length, 16)
            compare(screens().length, 144)
            compare(page.getScreens()[143].indexUnique, 144)
            compare(devices.addDevice(), null)
            compare(devices.devices.length, 16)
        }

        // From the start of a large build to the first frame that shows it the pointer is
        // the busy cursor over the whole page; clicks still reach the page.
        function test_busyCursorWhileBuilding_data() {
            return [
                { tag: "Generate New Layout, 144 screens", restore: false },
                { tag: "a project's 144 screens", restore: true }
            ]
        }

        function test_busyCursorWhileBuilding(row) {
            var entries = []
            if (row.restore) {
                build(Data.layout(12, 12))
                entries = page.getScreens()
                waitForRendering(page)
                tryCompare(page, "building", false)
            }
            var seen = []
            var probe = function () {
                seen.push([page.building, page.busyArea.cursorShape, page.busyArea.width, page.busyArea.height])
            }
            devices.devicesChanged.connect(probe)
            try {
                if (row.restore)
                    page.setScreens(entries)
                else
                    build(Data.layout(12, 12))
            } finally {
                devices.devicesChanged.disconnect(probe)
            }
            compare(screens().length, 144)
            verify(seen.length > 1)
            for (var i = 0; i < seen.length; ++i)
                compare(seen[i], [true, Qt.BusyCursor, page.width, page.height])
            compare(page.busyArea.acceptedButtons, Qt.NoButton)
            // Built, but not shown yet.
            verify(page.building)
            waitForRendering(page)
            tryCompare(page, "building", false)
            verify(!page.busyArea.visible)
        }

        function test_cellAt180Degrees() {
            var layoutObject = Data.layout(1, 2)
            layoutObject.monitors[1].currentRotation = 180
            build(layoutObject)
            var entries = page.getScreens()
            compare(entries[1].currentRotation, 180)
            compare(entries[1].positions.split(".")[4], "180")
            compare(entries[0].positions.split(".")[4], "0")
            compare(crops()[1].currentRotation, 180)
        }

        function test_turningAScreenDerivesEveryCrop() {
            // A screen whose top bezel is wider: at 180 degrees its picture area starts the
            // smaller bezel below its top, so its crop moves down the input.
            var tall = { manufacturer: "Tall", model: "T", displayAreaWidth: 1000, displayAreaHeight: 500,
                         bezelTop: 40, bezelBottom: 5, bezelLeft: 0, bezelRight: 0 }
            build(Data.layout(3, 3, tall))
            var synced = cropTexts()
            for (var i = 0; i < crops().length; ++i)
                crops()[i].setPoint("0.0.100.100")
            wall.rotationChangedByMouse(6, 180)
            compare(screens()[5].currentRotation, 180)
            compare(crops()[5].currentRotation, 180)
            var turned = cropTexts()
            for (var k = 0; k < turned.length; ++k) {
                if (k !== 5)
                    compare(turned[k], synced[k], "crop " + (k + 1) + " is derived again")
            }
            var before = synced[5].split(".").map(Number)
            var after = turned[5].split(".").map(Number)
            compare(after[0], before[0])
            compare(after[2], before[2])
            verify(after[1] < before[1], "the picture area starts 35 mm higher: " + turned[5])
            compare(after[4], 180)
        }

        function test_centredTwiceChangesNothing_data() {
            return [
                { tag: "1 x 1", rows: 1, cols: 1 },
                { tag: "2 x 2", rows: 2, cols: 2 },
                { tag: "3 x 4", rows: 3, cols: 4 },
            ]
        }

        function test_centredTwiceChangesNothing(row) {
            build(Data.layout(row.rows, row.cols))
            screens()[0].x = screens()[0].x + 37
            page.commandCenteredL()
            var once = screenEdges()
            page.commandCenteredL()
            compare(screenEdges(), once)
            page.commandCenteredR()
            var cropsOnce = cropTexts()
            page.commandCenteredR()
            compare(cropTexts(), cropsOnce)
        }

        function test_centredOnTheInput() {
            build(Data.layout(1, 1))
            crops()[0].setPoint("0.0.960.540")
            page.commandCenteredR()
            compare(cropTexts(), ["480.270.1440.810.0"])
        }

        function test_layoutCommandsOnAnEmptyDesign() {
            page.commandCenteredL()
            page.commandCenteredR()
            page.commandSyncLtoR()
            controller.setDefaultSelect()
            compare(page.getScreens(), [])
            compare(wall.currentIndex, 0)
        }

        function test_thirtyColumnsGiveA38MetreWall() {
            var wide = { manufacturer: "Wide", model: "W", displayAreaWidth: 1211.4, displayAreaHeight: 682.2,
                         bezelTop: 0, bezelBottom: 0, bezelLeft: 0, bezelRight: 0 }
            build(Data.layout(1, 30, wide))
            compare(wall.getWallWidthHeight(), [38, 2])
        }

        function test_onlyTheFirstCellSizesTheWall() {
            var small = { manufacturer: "S", model: "s", displayAreaWidth: 100, displayAreaHeight: 100,
                          bezelTop: 0, bezelBottom: 0, bezelLeft: 0, bezelRight: 0 }
            var layoutObject = Data.layout(1, 3)
            layoutObject.monitors[0] = Data.cell(0, small)
            build(layoutObject)
            compare(wall.getWallWidthHeight(), [2, 2])
        }

        function test_layoutWithoutCellsChangesNothing() {
            build(Data.layout(2, 2))
            var before = page.getScreens()
            build({ rows: 2, cols: 2, monitors: [] })
            compare(page.getScreens(), before)
            compare(wall.getWallWidthHeight(), [4, 3])
            // The model itself, given no cells, removes the design.
            controller.createLumetra({ rows: 2, cols: 2, monitors: [] })
            compare(page.getScreens(), [])
        }

        function test_layoutEntryFields() {
            build(Data.layout(1, 1))
            var entry = page.getScreens()[0]
            compare(Object.keys(entry), ["deviceIndex", "monitorIndex", "manufacturer", "model",
                "monitorPRX", "monitorPRY", "monitorCRX", "monitorCRY", "monitorCRWidth", "monitorCRHeight",
                "outputResoluton", "currentRotation", "displayAreaWidth", "displayAreaHeight",
                "bezelTop", "bezelBottom", "bezelLeft", "bezelRight", "indexUnique", "positions"])
            compare(entry.monitorPRX, "966.00")
            compare(entry.monitorPRY, "712.00")
            compare([entry.monitorCRX, entry.monitorCRY, entry.monitorCRWidth, entry.monitorCRHeight],
                    ["0.00", "0.00", "1920.00", "1080.00"])
            compare([entry.deviceIndex, entry.monitorIndex, entry.indexUnique], [1, 1, 1])
            compare([entry.displayAreaWidth, entry.bezelLeft, entry.outputResoluton], [1209.6, 0.9, 3])
        }

        function test_restoreRenumbersFromTheSlots() {
            build(Data.layout(2, 2))
            var entries = page.getScreens()
            // Numbers and crop texts in the list are not read.
            entries[0].indexUnique = 77
            entries[1].positions = "1.2.3.4.180"
            // Move screen 4 to controller 3, slot 5: the list has four controllers.
            entries[3].deviceIndex = 3
            entries[3].monitorIndex = 5
            page.setScreens(entries)
            compare(devices.devices.length, 4)
            compare(Data.every(page.getScreens(), function (e) { return e.indexUnique }), [1, 2, 3, 23])
            compare(page.getScreens()[1].positions, "961.0.1919.539.0")
            compare(wall.currentIndex, 1)
            compare(Data.connectionPage(lumetra).logged, ["The template has been loaded."])
        }

        function test_restoreFitsTheInputAtOnceAndTheWallASecondLater() {
            build(Data.layout(2, 2))
            var entries = page.getScreens()
            wall.view.zoomFull(2)
            input.view.zoomFull(2)
            page.setScreens(entries)
            verify(input.view.zoom < 2, "the input is fitted at once")
            compare(wall.view.zoom, 2)
            verify(controller.timerCenter.running)
            tryVerify(function () { return wall.view.zoom < 2 }, 1500)
        }

        function test_restorePassesOverEntriesThatNameNoSlot() {
            build(Data.layout(1, 2))
            var entries = page.getScreens()
            // The first entry, then the same slot again, a slot 10 and a device 9 of a list of four.
            var bad = [Data.copy(entries[0]), Data.copy(entries[0]), Data.copy(entries[1]), Data.copy(entries[1])]
            bad[2].monitorIndex = 10
            bad[3].deviceIndex = 9
            page.setScreens(bad)
            compare(screens().length, 1)
        }

        function test_selectionReachesBothCanvasesAndTheController() {
            build(Data.layout(3, 4))
            // The first screen is selected, so its controller is the current one.
            compare(devices.getCurrentDevice(), devices.devices[0])
            wall.currentIndex = 10
            compare(input.currentIndex, 10)
            compare(devices.getCurrentDevice(), devices.devices[1])
            input.currentIndex = 3
            compare(wall.currentIndex, 3)
            compare(devices.getCurrentDevice(), devices.devices[0])
            // Numbering again keeps the selection, also when the selected screen's number
            // changes.
            controller.refreshIndexUnique()
            compare(wall.currentIndex, 3)
            screens()[2].indexUnique = 50
            wall.currentIndex = 50
            controller.refreshIndexUnique()
            compare(wall.currentIndex, 3)
            compare(input.currentIndex, 3)
        }

        function test_restoreHasNoLimitOf16() {
            build(Data.layout(1, 1))
            var entries = []
            for (var i = 0; i < 17; ++i) {
                var e = Data.copy(page.getScreens()[0])
                e.deviceIndex = i + 1
                entries.push(e)
            }
            page.setScreens(entries)
            compare(devices.devices.length, 17)
            compare(page.getScreens()[16].indexUnique, 9 * 16 + 1)
        }

        function test_removalDelays() {
            build(Data.layout(1, 2))
            var device = devices.devices[0]
            var group = device.monitorGroup
            var overlays = wall.measuringOverlay.monitors.length
            compare(overlays, 2)
            var removed = []
            devices.clickedDelMonitorBC.connect(function (overlay) { removed.push(overlay) })
            devices.delAll()
            compare(removed.length, 2)
            compare(wall.measuringOverlay.monitors.length, 0)
            compare(group.monitorPR, [null, null, null, null, null, null, null, null, null])
            compare(devices.devices, [])
            compare(devices.getCurrentDevice(), "")
            wait(50)
            verify(group.monitors !== undefined, "the slot group lives on for 100 ms")
            tryVerify(function () { return group.monitors === undefined }, 1000)
            wait(150)
            tryVerify(function () { return device.monitorGroup === undefined }, 1000)
        }

        // A replaced design leaves the canvases at once; its parts are destroyed soon after.
        function test_replacedDesignLeavesAtOnce() {
            build(Data.layout(1, 2))
            var old = screens().concat(crops()).concat(wall.measuringOverlay.monitors)
            compare(old.length, 6)
            build(Data.layout(2, 2))
            compare(page.getScreens().length, 4)
            compare(wall.measuringOverlay.monitors.length, 4)
            for (var i = 0; i < old.length; ++i)
                verify(!old[i].visible, "part " + i + " of the replaced design is hidden")
            var shown = 0
            var layer = wall.view.rectangleLayer
            for (var k = 0; k < layer.children.length; ++k)
                shown += layer.children[k].visible ? 1 : 0
            compare(shown, 4)
            tryVerify(function () { return old.every(function (o) { return o.width === undefined }) }, 2000)
        }

        function test_sampleSourceEntries() {
            compare(page.sampleSource.menuText, ["Geometry 178 HD", "Geometry 240 HD", "Cone Gradiant",
                                                 "ISF Dog", "ISF Color Girls", "PD Family", "Customize"])
        }

        function test_pdFamilyReachesEveryScreen() {
            build(Data.layout(1, 2))
            page.sampleSource.currentIndex = 5
            page.sampleSource.clickedMenu(5)
            compare(page.sampleSource.text, "PD Family")
            compare(input.sourcePath, "../imagesv2/PD Family.jpg")
            compare(Data.every(screens(), function (s) { return s.source }),
                    ["../imagesv2/PD Family.jpg", "../imagesv2/PD Family.jpg"])
            tryCompare(input.bgImageDisplay, "status", Image.Ready)
            var info = page.getSaveInfo()
            compare([info.sampleSource, info.sampleSourcePath], [5, "../imagesv2/PD Family.jpg"])
        }

        function test_customizeCancelledKeepsThePicture() {
            page.sampleSource.currentIndex = 3
            page.sampleSource.clickedMenu(3)
            page.sampleSource.currentIndex = 6
            page.sampleSource.clickedMenu(6)
            tryCompare(page.openFileDialog, "visible", true)
            compare(page.openFileDialog.title, "Open File")
            compare(page.openFileDialog.nameFilters, ["Image File (*.jpg *.png *.gif *.jpeg *.bmp)"])
            page.openFileDialog.reject()
            tryCompare(page.openFileDialog, "visible", false)
            compare(page.sampleSource.text, "Customize")
            compare(input.sourcePath, "../imagesv2/ISF Dog.jpg")
            var info = page.getSaveInfo()
            compare([info.sampleSource, info.sampleSourcePath], [6, "../imagesv2/ISF Dog.jpg"])
        }

        function test_saveInfoMembers() {
            build(Data.layout(1, 1))
            input.setKeepAspectRatio(false)
            var info = page.getSaveInfo()
            compare(Object.keys(info), ["wallWidth", "wallHeight", "sampleSource", "sampleSourcePath",
                                        "keepAspectRatio", "layout"])
            compare([info.wallWidth, info.wallHeight, info.keepAspectRatio], [3, 2, false])
            input.setKeepAspectRatio(true)
        }

        function test_wallSizeSetBeforeTheScreens() {
            // Screens saved on a 6 m wall are placed on a 6 m canvas and stay where they are.
            build(Data.layout(1, 1))
            var info = page.getSaveInfo()
            info.wallWidth = 6
            info.wallHeight = 4
            info.layout[0].monitorPRX = "5000.00"
            page.setSaveInfo(info)
            compare(wall.bgImageDisplay.width, 6480)
            var screen = screens()[0]
            screen.x = screen.x + 1
            compare(screen.x, 5001)
        }
    }
}
