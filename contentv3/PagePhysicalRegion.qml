import QtQuick 2.12
import "geometry.js" as Geometry

// The wall canvas: the wall drawn to scale, 1080 units to a metre, with one screen
// rectangle for every placed screen and the measuring overlay under them.
Item {
    id: root

    property int borderWidth: 3
    property int currentIndex: 0
    // The input-cropping canvas's picture item.
    property Item areaImageSource
    property string sourcePath: ""
    property int wallWidth: 4
    property int wallHeight: 3
    property string text: ""
    // Whether a screen whose drawing meets no other screen's draws its bezels beneath all
    // screens: the same picture, but then the numbers and model names of all screens are
    // drawn together rather than one by one between the bezels.
    property bool bezelsBeneath: true
    // Where the screens draw the bezels that go beneath them, or null.
    readonly property Item bezelLayer: bezelsBeneath ? in_view.underLayer : null
    readonly property alias bgImageDisplay: in_wall
    readonly property alias view: in_view
    readonly property alias contextMenu: in_menu
    readonly property alias measuringOverlay: measuring

    signal rotationChangedByMouse(int indexUnique, int currentRotation)

    // Creates a screen rectangle from arg (canvas units; see SRectangleFixed) and returns
    // it, or null when it cannot be made.
    function createArea(arg) {
        var screen = in_screenComponent.createObject(in_view.rectangleLayer, {
            width: arg.width,
            height: arg.height,
            x: arg.x,
            y: arg.y,
            bezelTop: arg.bezelTop,
            bezelBottom: arg.bezelBottom,
            bezelLeft: arg.bezelLeft,
            bezelRight: arg.bezelRight,
            areaSelected: arg.areaCR,
            index: arg.index,
            deviceIndex: arg.deviceIndex,
            indexUnique: arg.indexUnique === undefined ? 0 : arg.indexUnique,
            manufacturer: arg.manufacturer,
            model: arg.model,
            outputResoluton: arg.outputResoluton,
            currentRotation: arg.currentRotation,
            borderWidth: root.borderWidth,
            areaImageSource: root.areaImageSource,
            source: root.sourcePath,
            sharedPicture: root.areaImageSource,
            sharedSource: root.sourcePath,
            overlapTracker: in_overlaps,
            bezelLayer: root.bezelLayer
        })
        if (screen === null) {
            console.log("Error creating object")
            return null
        }
        screen.bezelLayer = Qt.binding(function () { return root.bezelLayer })
        screen.currentIndex = Qt.binding(function () { return root.currentIndex })
        screen.sharedSource = Qt.binding(function () { return root.sourcePath })
        screen.getIndex.connect(createAreaPRClicked)
        screen.rotationChangedByMouse.connect(rotationChangedByMouse)
        // A layout operation that makes many gives the focus once, when it is done.
        if (arg.takeFocus !== false)
            screen.forceActiveFocus()
        return screen
    }

    function createAreaPRClicked(index) {
        currentIndex = index
    }

    function setWallWidthHeight(width, height) {
        wallWidth = width
        wallHeight = height
    }

    function getWallWidthHeight() {
        return [wallWidth, wallHeight]
    }

    // The wall size from the wall size dialog. Only whole metres from 1 to 37 are taken;
    // anything else leaves the wall as it is. Returns whether the size was taken.
    function reScaleWallSize(arg) {
        var width = Geometry.wallMetres(arg.width)
        var height = Geometry.wallMetres(arg.height)
        if (width === null || height === null) {
            console.log("Wall size refused:", arg.width, "x", arg.height)
            return false
        }
        wallWidth = width
        wallHeight = height
        return true
    }

    function initPage() {
        in_view.fitToScreen("auto")
    }

    function openWallSizeSetting(filled) {
        if (filled)
            pageWallSizeSetting.set(wallWidth, wallHeight)
        pageWallSizeSetting.open()
    }

    function getMaxInsideImageWH(monitors) { return measuring.getMaxInsideImageWH(monitors) }
    function getInsidePoint(monitorsPR, area) { return measuring.getInsidePoint(monitorsPR, area) }
    function getInsidePoints(monitorsPR) { return measuring.getInsidePoints(monitorsPR) }
    function getMaxInsideWH(monitors) { return measuring.getMaxInsideWH(monitors) }
    function getMaxBackgroundWH(arg) { return measuring.getMaxBackgroundWH(arg) }
    function getMaxInsideXY(monitors) { return measuring.getMaxInsideXY(monitors) }
    function getPoint(area) { return measuring.getPoint(area) }
    function createMeasuring(arg) { return measuring.createBC(arg) }
    function delMeasuring(arg) { measuring.delMeasuring(arg) }
    // A layout operation places and numbers many screens; the measuring box is fitted, and
    // the screens' meetings found, once it is done.
    function holdMeasuring() {
        measuring.holdRefresh()
        in_overlaps.hold()
    }
    function releaseMeasuring() {
        measuring.releaseRefresh()
        in_overlaps.release()
    }
    function fitMeasuringTo(list) { measuring.fitTo(list) }

    // One component for every screen rectangle (a wall has up to 144).
    Component { id: in_screenComponent; SRectangleFixed {} }

    // Which shown screens' drawings meet: each screen's overlapCount is the number of other
    // shown screens whose drawnBounds meet its own. A screen that moves or changes is
    // checked against the others only, so a drag costs one pass over the wall; while held,
    // the screens that change are checked once, at the release.
    QtObject {
        id: in_overlaps

        // One entry for each shown screen: the screen, its bounds and the entries it meets.
        property var entries: []
        // The entry of each screen.
        property var entryOf: new Map()
        property int holds: 0
        // The screens to check at the release.
        property var pending: new Set()

        function hold() {
            ++holds
        }

        function release() {
            if (holds === 0 || --holds > 0)
                return
            var waiting = pending
            pending = new Set()
            waiting.forEach(function (screen) { screen.trackOverlaps() })
        }

        function track(screen) {
            if (holds > 0) {
                pending.add(screen)
                return
            }
            var list = entries
            var box = screen.drawnBounds
            var left = box.x, top = box.y, right = box.x + box.width, bottom = box.y + box.height
            var entry = entryOf.get(screen)
            if (!entry) {
                entry = { screen: screen, meets: [] }
                list.push(entry)
                entryOf.set(screen, entry)
            } else if (entry.left === left && entry.top === top && entry.right === right && entry.bottom === bottom) {
                return
            }
            entry.left = left
            entry.top = top
            entry.right = right
            entry.bottom = bottom
            var meets = entry.meets
            for (var i = 0; i < list.length; ++i) {
                var other = list[i]
                if (other === entry)
                    continue
                var meet = left < other.right && other.left < right && top < other.bottom && other.top < bottom
                var at = meets.indexOf(other)
                if (meet === (at >= 0))
                    continue
                if (meet) {
                    meets.push(other)
                    other.meets.push(entry)
                } else {
                    meets.splice(at, 1)
                    other.meets.splice(other.meets.indexOf(entry), 1)
                }
                other.screen.overlapCount = other.meets.length
            }
            screen.overlapCount = meets.length
        }

        function forget(screen) {
            pending.delete(screen)
            var entry = entryOf.get(screen)
            if (!entry)
                return
            entryOf.delete(screen)
            entries.splice(entries.indexOf(entry), 1)
            for (var i = 0; i < entry.meets.length; ++i) {
                var other = entry.meets[i]
                other.meets.splice(other.meets.indexOf(entry), 1)
                other.screen.overlapCount = other.meets.length
            }
            screen.overlapCount = 0
        }
    }

    SSetting {
        id: in_setting
    }

    SCanvasView {
        id: in_view

        anchors.fill: parent
        text: root.text
        pictureWidth: in_wall.width
        pictureHeight: in_wall.height
        areaColor: "#808080"
        bar.isShowKeepAspectRatio: false
        bar.outSize: root.wallWidth + "x" + root.wallHeight + "㎡"

        onContextMenuRequested: in_menu.popup()

        Image {
            id: in_wall

            property bool fitted: false

            width: Geometry.unitsPerMetre * root.wallWidth
            height: Geometry.unitsPerMetre * root.wallHeight
            source: in_setting.imagePath + "WhiteWall.jpg"
            fillMode: Image.Tile
            asynchronous: true
            cache: false

            // The view is fitted once, when the wall texture is ready.
            onStatusChanged: {
                if (status === Image.Ready && !fitted) {
                    fitted = true
                    root.initPage()
                }
            }

            Measuring {
                id: measuring
                anchors.fill: parent
                imageDisplaySource: in_wall
                wallWidth: root.wallWidth
                wallHeight: root.wallHeight
            }
        }
    }

    // A double click on the size box opens the wall size dialog showing the size.
    Connections {
        target: in_view.bar
        function onClickedDouble() { root.openWallSizeSetting(true) }
    }

    SMenu {
        id: in_menu

        rowWidth: 170
        rowHeight: 37

        SAction {
            text: qsTr("Wall Size Setting")
            onTriggered: root.openWallSizeSetting(false)
        }
    }
}
