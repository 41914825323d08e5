import QtQuick 2.12
import "geometry.js" as Geometry

// The measuring overlay of the wall canvas: the width and height of the box around all
// screens, and for every screen its distances to the nearer sides of that box, in
// millimetres. It also offers the box functions over lists of rectangles.
Item {
    id: root

    // The dimension overlays, in the order of creation.
    property var monitors: []
    // The wall canvas's picture item; its size turns units into millimetres.
    property Item imageDisplaySource
    property int wallWidth: 4
    property int wallHeight: 3
    readonly property alias boxItem: itemBC
    readonly property alias widthLine: bcBottom
    readonly property alias heightLine: bcLeft
    // The interface's font, loaded once for every line of the overlay.

    // Creates the dimension overlay of the screen arg.self and returns it, or null.
    function createBC(arg) {
        var monitor = in_monitorComponent.createObject(root, { parentBC: itemBC, self: arg.self })
        if (monitor === null) {
            console.log("Error creating object")
            return null
        }
        addMeasuring(monitor)
        return monitor
    }

    function addMeasuring(monitor) {
        monitors = monitors.concat([monitor])
        monitor.xChanged.connect(requestRefresh)
        monitor.yChanged.connect(requestRefresh)
        monitor.widthChanged.connect(requestRefresh)
        monitor.heightChanged.connect(requestRefresh)
        requestRefresh()
    }

    function delMeasuring(monitor) {
        var i = monitors.indexOf(monitor)
        if (i >= 0) {
            var rest = monitors.slice()
            rest.splice(i, 1)
            monitors = rest
            monitor.xChanged.disconnect(requestRefresh)
            monitor.yChanged.disconnect(requestRefresh)
            monitor.widthChanged.disconnect(requestRefresh)
            monitor.heightChanged.disconnect(requestRefresh)
            // A removed overlay no longer follows the box: while it waits to be destroyed,
            // the fits of the design that replaces it leave its lines alone.
            monitor.parentBC = null
        }
        requestRefresh()
    }

    // While a layout operation places or moves many screens it holds the refresh: the
    // changes it makes are gathered and the box is fitted once when the last hold is
    // released. Without a hold every change refreshes at once.
    function holdRefresh() {
        ++in_private.holds
    }

    function releaseRefresh() {
        if (in_private.holds === 0)
            return
        --in_private.holds
        if (in_private.holds === 0 && in_private.pending) {
            in_private.pending = false
            refresh()
        }
    }

    function requestRefresh() {
        if (in_private.holds > 0)
            in_private.pending = true
        else
            refresh()
    }

    // Fits the box to the overlays; with none the overall lines hide and the box stays.
    // The box changes in one step, so every overlay's lines follow it once.
    function refresh() {
        fitTo(monitors)
    }

    // Fits the box to the rectangles of list as refresh does to the overlays: a layout
    // operation that makes its overlays last fits it to where they will be, so each is
    // made against its final box.
    function fitTo(list) {
        if (list.length === 0) {
            itemBC.linesShown = false
            return
        }
        var left = Geometry.getLeftBC(list)
        var top = Geometry.getTopBC(list)
        var right = Geometry.getRightBC(list)
        var bottom = Geometry.getBottomBC(list)
        itemBC.box = Qt.rect(left.x, top.y, right ? right.x + right.width - left.x : 0,
                             bottom ? bottom.y + bottom.height - top.y : 0)
        itemBC.linesShown = true
    }

    function getMaxBackgroundWH(item) { return Geometry.getMaxBackgroundWH(item) }
    function getPoint(r) { return Geometry.getPoint(r) }
    function getLeftBC(list) { return Geometry.getLeftBC(list) }
    function getTopBC(list) { return Geometry.getTopBC(list) }
    function getRightBC(list) { return Geometry.getRightBC(list) }
    function getBottomBC(list) { return Geometry.getBottomBC(list) }
    function getMaxInsideWidth(list) { return Geometry.getMaxInsideWidth(list) }
    function getMaxInsideHeight(list) { return Geometry.getMaxInsideHeight(list) }
    function getMaxInsideWH(list) { return Geometry.getMaxInsideWH(list) }
    function getMaxInsideXY(list) { return Geometry.getMaxInsideXY(list) }
    function getLeftImage(list) { return Geometry.getLeftImage(list) }
    function getTopImage(list) { return Geometry.getTopImage(list) }
    function getRightImage(list) { return Geometry.getRightImage(list) }
    function getBottomImage(list) { return Geometry.getBottomImage(list) }
    function getMaxInsideImageWidth(list) { return Geometry.getMaxInsideImageWidth(list) }
    function getMaxInsideImageHeight(list) { return Geometry.getMaxInsideImageHeight(list) }
    function getMaxInsideImageWH(list) { return Geometry.getMaxInsideImageWH(list) }
    function getInsidePoint(list, r) { return Geometry.getInsidePoint(list, r) }
    function getInsidePoints(list) { return Geometry.getInsidePoints(list) }

    z: 1

    // One component for every dimension overlay (a wall has up to 144).
    Component { id: in_monitorComponent; MeasuringMonitor {} }

    QtObject {
        id: in_private
        property int holds: 0
        property bool pending: false
    }

    // The box around all overlays, with the two overall lines.
    Item {
        id: itemBC

        x: box.x
        y: box.y
        width: box.width
        height: box.height

        property bool linesShown: false
        // x, y, width and height in one value, which the overlays' lines read.
        property rect box: Qt.rect(0, 0, 0, 0)

        function isLeft(item) { return Geometry.isLeft(item, box) }
        function isTop(item) { return Geometry.isTop(item, box) }
        readonly property real canvasWidth: root.imageDisplaySource ? root.imageDisplaySource.width : 1080 * root.wallWidth
        readonly property real canvasHeight: root.imageDisplaySource ? root.imageDisplaySource.height : 1080 * root.wallHeight

        function changeToShowWidth(px) {
            return Geometry.millimetreText(px, root.wallWidth, canvasWidth)
        }
        function changeToShowHeight(px) {
            return Geometry.millimetreText(px, root.wallHeight, canvasHeight)
        }
        function shownWidth(px) { return Geometry.shownLength(px, root.wallWidth, canvasWidth) }
        function shownHeight(px) { return Geometry.shownLength(px, root.wallHeight, canvasHeight) }

        SLineHorizontal {
            id: bcBottom
            width: itemBC.width
            height: 90
            y: itemBC.height + 30
            visible: itemBC.linesShown && width > 0
            text: itemBC.changeToShowWidth(itemBC.width)
        }

        SLineVertical {
            id: bcLeft
            width: 90
            height: itemBC.height
            x: -30 - width
            visible: itemBC.linesShown && height > 0
            // The label is far wider than the line: it reaches out to the left, away from
            // the screens, which would hide its end.
            labelOutside: true
            text: itemBC.changeToShowHeight(itemBC.height)
        }
    }
}
