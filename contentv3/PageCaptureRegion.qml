import QtQuick 2.12
import "geometry.js" as Geometry

// The input-cropping canvas: the sample input picture at the processors' input size,
// 1920x1080, with one crop rectangle for every placed screen.
Item {
    id: root

    property int borderWidth: 3
    property int currentIndex: 0
    property string sourcePath: in_setting.imagePath + "Geometry 178 HD.jpg"
    property string text: ""
    readonly property alias bgImageDisplay: in_areaImageSource
    readonly property alias view: in_view
    readonly property bool keepAspectRatio: in_view.bar.keepAspectRatio
    // Drawn from a texture of itself (see SCanvasView), for while nothing in it changes.
    property alias cached: in_view.cached

    // Creates a crop rectangle from arg {width, height, x, y, index, deviceIndex,
    // currentRotation} in input pixels and returns it; nothing when it cannot be made.
    // With arg.position ("left.top.right.bottom" in input pixels) it is made where
    // setPoint would place it; arg.indexUnique gives its number from the start.
    function createArea(arg) {
        var layer = in_view.rectangleLayer
        var placed = arg.position === undefined ? null : Geometry.cropPlacement(arg.position, layer.width, layer.height)
        var area = in_areaComponent.createObject(layer, {
            width: placed ? placed.width : arg.width * in_areaImageSource.width / 1920,
            height: placed ? placed.height : arg.height * in_areaImageSource.height / 1080,
            x: placed ? placed.x : arg.x,
            y: placed ? placed.y : arg.y,
            index: arg.index,
            indexUnique: arg.indexUnique === undefined ? 0 : arg.indexUnique,
            deviceIndex: arg.deviceIndex,
            currentRotation: arg.currentRotation,
            borderWidth: root.borderWidth
        })
        if (area === null) {
            console.log("Error creating object")
            return undefined
        }
        area.currentIndex = Qt.binding(function () { return root.currentIndex })
        area.keepAspectRatio = Qt.binding(function () { return root.keepAspectRatio })
        area.getIndex.connect(createAreaPRClicked)
        area.draggingChanged.connect(function () {
            if (area.dragging)
                in_view.liveItem = area
            else if (in_view.liveItem === area)
                in_view.liveItem = null
        })
        // A layout operation that makes many gives the focus once, when it is done.
        if (arg.takeFocus !== false)
            area.forceActiveFocus()
        return area
    }

    function createAreaPRClicked(index) {
        currentIndex = index
    }

    function initPage() {
        in_view.fitToScreen("auto")
    }

    function getKeepAspectRatio() {
        return in_view.bar.keepAspectRatio
    }

    function setKeepAspectRatio(value) {
        in_view.bar.keepAspectRatio = value
    }

    // One component for every crop rectangle (a wall has up to 144).
    Component { id: in_areaComponent; SRectangleBlock {} }

    // The dragged rectangle as drawn over the canvas's texture: the same rectangle, with
    // the same number size, taking no input.
    Component {
        id: in_liveLook

        SRectangleBlock {
            property Item source: null

            enabled: false
            lookOf: source
            x: source ? source.x : 0
            y: source ? source.y : 0
            width: source ? source.width : 0
            height: source ? source.height : 0
            indexUnique: source ? source.indexUnique : 0
            currentRotation: source ? source.currentRotation : 0
            borderWidth: source ? source.borderWidth : 0
        }
    }

    SSetting {
        id: in_setting
    }

    SCanvasView {
        id: in_view

        anchors.fill: parent
        text: root.text
        pictureWidth: in_areaImageSource.width
        pictureHeight: in_areaImageSource.height
        areaColor: "#000000"
        liveLook: in_liveLook

        Image {
            id: in_areaImageSource

            property bool fitted: false

            // The picture is decoded once the canvas is first shown: a hidden design page
            // holds no 1920 x 1080 picture in memory.
            property bool shown: false

            width: 1920
            height: 1080
            source: shown ? root.sourcePath : ""
            fillMode: Image.Stretch
            asynchronous: true
            cache: false

            Component.onCompleted: shown = visible
            onVisibleChanged: if (visible) shown = true

            // The first picture fits the view; later ones have the same size.
            onStatusChanged: {
                if (status === Image.Ready && !fitted) {
                    fitted = true
                    root.initPage()
                }
            }
        }
    }
}
