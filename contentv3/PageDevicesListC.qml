import QtQuick 2.12
import "geometry.js" as Geometry

// The layout controller: builds the design from the display setup, reads it out as
// layout entries and rebuilds it from them, numbers and selects the screens, and runs
// the three layout commands. Every placed screen has a slot entry, a screen rectangle on
// the wall canvas, a crop rectangle on the input-cropping canvas and a dimension
// overlay, created and removed together.
Item {
    id: root

    property var pageDL
    property var pagePR
    property var pageCR
    readonly property int maximumScreens: 144
    readonly property alias timerCenter: in_timerCenter

    // A new design from the display setup {rows, cols, monitors}; the wall size is set.
    function createLumetra(arg) {
        in_private.withMeasuringHeld(function () { in_private.build(arg) })
    }

    // The layout entries of every placed screen, by controller and slot.
    function getScreens() {
        var screens = []
        var devices = pageDL.devices
        for (var k = 0; k < devices.length; ++k) {
            var group = devices[k].monitorGroup
            for (var slot = 0; slot < 9; ++slot) {
                if (!group.holds(slot))
                    continue
                var monitor = group.monitors[slot]
                var screen = group.monitorPR[slot]
                var area = group.monitorCR[slot]
                screens.push({
                    deviceIndex: devices[k].index,
                    monitorIndex: monitor.index,
                    manufacturer: monitor.manufacturer,
                    model: monitor.model,
                    monitorPRX: screen.x.toFixed(2),
                    monitorPRY: screen.y.toFixed(2),
                    monitorCRX: area.x.toFixed(2),
                    monitorCRY: area.y.toFixed(2),
                    monitorCRWidth: area.width.toFixed(2),
                    monitorCRHeight: area.height.toFixed(2),
                    outputResoluton: screen.outputResoluton,
                    currentRotation: screen.currentRotation,
                    displayAreaWidth: monitor.displayAreaWidth,
                    displayAreaHeight: monitor.displayAreaHeight,
                    bezelTop: monitor.bezelTop,
                    bezelBottom: monitor.bezelBottom,
                    bezelLeft: monitor.bezelLeft,
                    bezelRight: monitor.bezelRight,
                    indexUnique: monitor.indexUnique,
                    positions: area.updatePosition().join(".")
                })
            }
        }
        return screens
    }

    // Replaces the design by the one of a list of layout entries. Their numbers and
    // crop texts are not read: they follow from the slots and the crop rectangles.
    // Entries that name no slot of the list's controllers, or a slot taken already,
    // are passed over.
    function setScreens(argOut) {
        in_private.withMeasuringHeld(function () { in_private.restore(argOut) })
        pageCR.initPage()
        in_timerCenter.restart()
        setDefaultSelect()
        pageAddDevice.log("The template has been loaded.")
    }

    // Numbers every screen 9k + slot + 1 by its controller's position k; a selected
    // screen stays selected under its new number.
    function refreshIndexUnique() {
        var selected = pagePR.currentIndex
        var renumbered = 0
        var devices = pageDL.devices
        for (var k = 0; k < devices.length; ++k) {
            var group = devices[k].monitorGroup
            for (var slot = 0; slot < 9; ++slot) {
                if (!group.holds(slot))
                    continue
                var screen = group.monitorPR[slot]
                var n = 9 * k + screen.index + 1
                if (selected !== 0 && selected === screen.indexUnique)
                    renumbered = n
                screen.indexUnique = n
                group.monitorCR[slot].indexUnique = n
                group.monitors[slot].indexUnique = n
            }
        }
        if (renumbered !== 0)
            pagePR.currentIndex = renumbered
    }

    // Selects the first screen of the first controller, or nothing.
    function setDefaultSelect() {
        pagePR.currentIndex = 0
        pageCR.currentIndex = 0
        var first = pageDL.devices[0]
        if (!first)
            return
        var group = first.monitorGroup
        for (var slot = 0; slot < 9; ++slot) {
            if (group.holds(slot)) {
                pagePR.currentIndex = group.monitorPR[slot].indexUnique
                pageCR.currentIndex = group.monitorCR[slot].indexUnique
                // The arrow keys act on the selected screen, not on the last one made.
                group.monitorPR[slot].forceActiveFocus()
                return
            }
        }
    }

    // "Centered" on the wall: the box around all screens in the middle of the wall.
    function commandCenteredL() {
        in_private.withMeasuringHeld(function () {
            in_private.centre(pageDL.getMonitorsPR(), pagePR.bgImageDisplay)
        })
    }

    // "Centered" on the input: the box around all crop rectangles in the middle of it.
    function commandCenteredR() {
        in_private.centre(pageDL.getMonitorsCR(), pageCR.bgImageDisplay)
    }

    function commandSyncLtoR() {
        syncLtoR()
    }

    // Derives every crop rectangle from the wall: the screens' picture box, scaled alike
    // both ways, fills the input along one axis and is centred along the other.
    function syncLtoR() {
        var screens = pageDL.getMonitorsPR()
        var areas = pageDL.getMonitorsCR()
        if (screens.length === 0)
            return
        var box = pagePR.getMaxInsideImageWH(screens)
        var input = pagePR.getMaxBackgroundWH(pageCR.bgImageDisplay)
        // The picture box does not change in the loop: its corner is found once.
        var inside = pagePR.getInsidePoints(screens)
        for (var k = 0; k < areas.length; ++k)
            areas[k].setPoint(Geometry.syncPosition(inside[k], box, input))
    }

    // Gives a screen's rotation to its screen rectangle and its crop rectangle.
    function setRotation(indexUnique, currentRotation) {
        var devices = pageDL.devices
        for (var k = 0; k < devices.length; ++k) {
            var group = devices[k].monitorGroup
            for (var slot = 0; slot < 9; ++slot) {
                if (group.holds(slot) && group.monitorPR[slot].indexUnique === indexUnique) {
                    group.monitorPR[slot].currentRotation = currentRotation
                    group.monitorCR[slot].currentRotation = currentRotation
                    break
                }
            }
        }
    }

    Timer {
        id: in_timerCenter
        interval: 1000
        repeat: false
        onTriggered: root.pagePR.initPage()
    }

    QtObject {
        id: in_private

        // The screen placed last. Placing gives no focus one by one (each change of focus
        // restyles the screen that loses it and the one that gains it); the last screen
        // takes it when all are placed, as it would have had it.
        property Item lastScreen: null

        function focusLastScreen() {
            if (lastScreen)
                lastScreen.forceActiveFocus()
            lastScreen = null
        }

        // Placing or moving many screens would refit the measuring box at every change;
        // it is fitted once, when the operation is done.
        function withMeasuringHeld(operation) {
            root.pagePR.holdMeasuring()
            try {
                operation()
            } finally {
                root.pagePR.releaseMeasuring()
                root.pageDL.destroyRetiredLater()
            }
        }

        // setScreens' work up to the numbering: the controllers and every entry's screen.
        function restore(argOut) {
            root.pageDL.delAll()
            root.pageDL.createMany(argOut.length)
            // The entries placed, each in a slot of its own.
            var placed = []
            var taken = {}
            for (var e = 0; e < argOut.length; ++e) {
                var entry = argOut[e]
                var device = root.pageDL.devices[entry.deviceIndex - 1]
                var slot = entry.monitorIndex - 1
                var key = entry.deviceIndex + "." + slot
                if (!device || !(slot >= 0 && slot < 9) || taken[key]) {
                    console.log("Layout entry passed over: device", entry.deviceIndex, "slot", entry.monitorIndex)
                    continue
                }
                taken[key] = true
                placed.push({ device: device, slot: slot, entry: entry })
            }
            // The overlays are made against the box they will have, as every screen is
            // made where it stays.
            root.pagePR.fitMeasuringTo(placed.map(function (p) {
                var size = screenSize(p.entry)
                return { x: Number(p.entry.monitorPRX), y: Number(p.entry.monitorPRY),
                         width: size.width, height: size.height, currentRotation: 0 }
            }))
            for (var n = 0; n < placed.length; ++n) {
                entry = placed[n].entry
                place(placed[n].device, placed[n].slot, entry, {
                    x: Number(entry.monitorCRX),
                    y: Number(entry.monitorCRY),
                    width: Number(entry.monitorCRWidth),
                    height: Number(entry.monitorCRHeight)
                }, { x: Number(entry.monitorPRX), y: Number(entry.monitorPRY) })
            }
            focusLastScreen()
            root.refreshIndexUnique()
        }

        // createLumetra's work: every cell in row order, then numbering, centring, Sync,
        // the fits and the first selection. The screens are placed and centred first;
        // each crop rectangle is then made where Sync puts it and each dimension overlay
        // against the fitted box, so neither follows the moves of the steps before.
        function build(arg) {
            root.pageDL.delAll()
            var cells = arg.monitors
            var made = []
            var placed = 0
            placing:
            for (var r = 0; r < arg.rows; ++r) {
                for (var c = 0; c < arg.cols; ++c) {
                    var p = r * arg.cols + c
                    if (p > cells.length - 1 || p >= root.maximumScreens)
                        break placing
                    var slot = p % 9
                    if (slot === 0 && root.pageDL.addDevice() === null)
                        break placing
                    var cell = cells[p]
                    var size = screenSize(cell)
                    var device = root.pageDL.currentDevice
                    var screen = makeScreen(device, slot, cell, null, { x: size.width * c, y: size.height * r })
                    if (screen) {
                        device.monitorGroup.monitorPR[slot] = screen
                        made.push({ device: device, slot: slot, record: cell, screen: screen })
                    }
                    ++placed
                }
            }
            focusLastScreen()
            root.commandCenteredL()
            syncedAreas(made)
            root.refreshIndexUnique()
            root.pagePR.initPage()
            root.pageCR.initPage()
            root.setDefaultSelect()
            tellCellsLeftOut(Math.min(cells.length, arg.rows * arg.cols), placed)
        }

        // Sync for a design whose crop rectangles are still to be made: each is made
        // where Sync would put it (or at the model's size in the top-left corner where
        // Sync finds no position), then the screen's dimension overlay and slot entry.
        function syncedAreas(made) {
            var screens = []
            for (var i = 0; i < made.length; ++i)
                screens.push(made[i].screen)
            var box = root.pagePR.getMaxInsideImageWH(screens)
            var input = root.pagePR.getMaxBackgroundWH(root.pageCR.bgImageDisplay)
            var inside = root.pagePR.getInsidePoints(screens)
            // The overlays are made against the box they will have.
            root.pagePR.fitMeasuringTo(screens.map(function (s) {
                return { x: s.x, y: s.y, width: s.width, height: s.height, currentRotation: 0 }
            }))
            for (var k = 0; k < made.length; ++k) {
                var entry = made[k]
                var record = entry.record
                var area = makeArea(entry.device, entry.slot, record, {
                    x: 0,
                    y: 0,
                    width: Geometry.millimetresToUnits(Number(record.displayAreaWidth), Geometry.inputWidth, root.pagePR.wallWidth),
                    height: Geometry.millimetresToUnits(Number(record.displayAreaHeight), Geometry.inputHeight, root.pagePR.wallHeight),
                    position: Geometry.syncPosition(inside[k], box, input)
                })
                var group = entry.device.monitorGroup
                if (!area) {
                    entry.screen.destroy()
                    group.monitorPR[entry.slot] = null
                    continue
                }
                entry.screen.areaSelected = area
                finishPlace(entry.device, entry.slot, record, entry.screen, area)
            }
        }

        // The outline of a screen of record's model on the wall, in canvas units.
        function screenSize(record) {
            return {
                width: horizontal(Number(record.displayAreaWidth) + Number(record.bezelLeft) + Number(record.bezelRight)),
                height: vertical(Number(record.displayAreaHeight) + Number(record.bezelTop) + Number(record.bezelBottom))
            }
        }

        function horizontal(mm) {
            return Geometry.millimetresToUnits(mm, root.pagePR.bgImageDisplay.width, root.pagePR.wallWidth)
        }

        function vertical(mm) {
            return Geometry.millimetresToUnits(mm, root.pagePR.bgImageDisplay.height, root.pagePR.wallHeight)
        }

        // Places one screen of record's model in slot of device: its crop rectangle at
        // crop (input pixels), its screen rectangle at wall (canvas units), its
        // dimension overlay and its slot entry.
        function place(device, slot, record, crop, wall) {
            var area = makeArea(device, slot, record, crop)
            if (!area)
                return
            var screen = makeScreen(device, slot, record, area, wall)
            if (!screen) {
                area.destroy()
                return
            }
            device.monitorGroup.monitorPR[slot] = screen
            finishPlace(device, slot, record, screen, area)
        }

        // The number a screen in slot of device gets: 9k + slot + 1 by the controller's
        // position k. Made with it, the screen and its crop rectangle lay out their
        // number text once.
        function numberOf(device, slot) {
            return 9 * root.pageDL.devices.indexOf(device) + slot + 1
        }

        // The crop rectangle of slot: at crop {x, y, width, height} in input pixels, or
        // where crop.position puts it when it holds a position.
        function makeArea(device, slot, record, crop) {
            return root.pageCR.createArea({
                width: crop.width,
                height: crop.height,
                x: crop.x,
                y: crop.y,
                position: crop.position,
                index: slot,
                deviceIndex: device.index,
                indexUnique: numberOf(device, slot),
                currentRotation: Number(record.currentRotation),
                takeFocus: false
            })
        }

        function makeScreen(device, slot, record, area, wall) {
            var size = screenSize(record)
            var screen = root.pagePR.createArea({
                width: size.width,
                height: size.height,
                x: wall.x,
                y: wall.y,
                bezelTop: vertical(Number(record.bezelTop)),
                bezelBottom: vertical(Number(record.bezelBottom)),
                bezelLeft: horizontal(Number(record.bezelLeft)),
                bezelRight: horizontal(Number(record.bezelRight)),
                index: slot,
                deviceIndex: device.index,
                indexUnique: numberOf(device, slot),
                areaCR: area,
                manufacturer: String(record.manufacturer),
                model: String(record.model),
                outputResoluton: Number(record.outputResoluton),
                currentRotation: Number(record.currentRotation),
                takeFocus: false
            })
            if (screen)
                lastScreen = screen
            return screen
        }

        // The rest of a placed screen: its crop rectangle in the slot, its dimension
        // overlay and its slot entry.
        function finishPlace(device, slot, record, screen, area) {
            var group = device.monitorGroup
            group.monitorCR[slot] = area
            group.monitorBC[slot] = root.pagePR.createMeasuring({ self: screen })
            device.setSingle({
                index: slot,
                manufacturer: String(record.manufacturer),
                model: String(record.model),
                bezelTop: Number(record.bezelTop),
                bezelBottom: Number(record.bezelBottom),
                bezelLeft: Number(record.bezelLeft),
                bezelRight: Number(record.bezelRight),
                displayAreaWidth: Number(record.displayAreaWidth),
                displayAreaHeight: Number(record.displayAreaHeight)
            })
        }

        // A design holds at most 144 screens: cells of the setup beyond them are left
        // out, and the user is told how many.
        function tellCellsLeftOut(wanted, placed) {
            if (placed >= wanted || placed < root.maximumScreens)
                return
            var text = qsTr("A design holds at most %1 screens: %2 of the %3 cells of the display setup were left out.")
                .arg(root.maximumScreens).arg(wanted - placed).arg(wanted)
            pageAddDevice.log(text)
            showMessage(text, 420, 150)
        }

        // Moves every rectangle of list alike, so that their outer box lies in the
        // middle of background.
        function centre(list, background) {
            if (list.length === 0)
                return
            var b = root.pagePR.getMaxBackgroundWH(background)
            var s = root.pagePR.getMaxInsideWH(list)
            var o = root.pagePR.getMaxInsideXY(list)
            for (var i = 0; i < list.length; ++i)
                list[i].setPoint(Geometry.centredPosition(root.pagePR.getPoint(list[i]), b, s, o))
        }
    }
}
