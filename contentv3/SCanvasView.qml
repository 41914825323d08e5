import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Window 2.12
import Lumetra.Controls 1.0
import "geometry.js" as Geometry

// The frame shared by both canvases: the title strip, a zoomable and scrollable view of
// the canvas picture with the rectangle layer over it, and the zoom bar. Children
// declared inside go into the picture; rectangles are created on `rectangleLayer`. Both are in
// unscaled canvas units whatever the zoom; the picture alone is turned by the view
// rotation.
Rectangle {
    id: root

    property alias text: in_title.text
    property real pictureWidth: 0
    property real pictureHeight: 0
    // The framed area, the scroll-bar tracks and the view's background.
    property color areaColor: "#000000"

    default property alias pictureData: in_picture.data
    readonly property alias picture: in_picture
    readonly property alias rectangleLayer: in_layer
    // Under the rectangle layer and over the picture, in the same units: for parts that a
    // rectangle draws beneath all rectangles.
    readonly property alias underLayer: in_under
    readonly property alias bar: in_bar
    readonly property alias flickable: in_view

    property real zoom: 1
    property real viewRotation: 0
    property bool fitToScreenActive: true
    property real zoomStep: 0.01

    // A right click on the view outside the rectangles.
    signal contextMenuRequested()

    function fitToScreen(fitType) {
        if (in_view.width > 0 && in_view.height > 0 && pictureWidth > 0 && pictureHeight > 0)
            zoomInView(Geometry.fitFactor(fitType, in_view.width, in_view.height, pictureWidth, pictureHeight))
        // Last, since the zoom change itself turns fit mode off through the slider.
        fitToScreenActive = true
    }

    function zoomFull(scaleData) {
        zoomInView(scaleData)
        fitToScreenActive = false
    }

    // Zooms, keeping the middle of the rectangles (the wall's screens, the crop rectangles;
    // without any, of the picture) where it is seen while it is in view, else the middle
    // of the view, so that the wall does not leave the view for a corner.
    function zoomInView(newZoom) {
        var marks = in_layer.childrenRect
        var middle = marks.width > 0 && marks.height > 0 ? Qt.point(marks.x + marks.width / 2, marks.y + marks.height / 2)
                                                         : Qt.point(pictureWidth / 2, pictureHeight / 2)
        var seen = in_layer.mapToItem(in_view, middle.x, middle.y)
        if (seen.x < 0 || seen.y < 0 || seen.x > in_view.width || seen.y > in_view.height) {
            seen = Qt.point(in_view.width / 2, in_view.height / 2)
            middle = in_view.mapToItem(in_layer, seen.x, seen.y)
        }
        zoom = newZoom
        var now = in_layer.mapToItem(in_view, middle.x, middle.y)
        in_view.contentX = Math.max(0, Math.min(in_view.contentX + now.x - seen.x, in_view.contentWidth - in_view.width))
        in_view.contentY = Math.max(0, Math.min(in_view.contentY + now.y - seen.y, in_view.contentHeight - in_view.height))
    }

    function zoomOut() {
        zoom = Geometry.zoomOutOnGrid(zoom, zoomStep)
        fitToScreenActive = false
    }

    function zoomIn() {
        zoom = Geometry.zoomInOnGrid(zoom, zoomStep)
        fitToScreenActive = false
    }

    color: "#5E5E5E"

    // The view is drawn from a texture of itself while cached is set: a canvas of hundreds
    // of rectangles then costs one textured quad a frame. Whatever changes inside redraws
    // the texture, so the view looks the same; it pays only where little changes inside.
    property bool cached: false
    // A rectangle of the layer that the pointer drags. While it is set, and `liveLook` is
    // given, the view is drawn from a texture taken without it, and over that texture a
    // look-alike of it, made from `liveLook` with `source` set to it, follows it live: a
    // drag then redraws one rectangle a frame instead of the whole canvas. Once anything
    // else changes (the view zooms, turns, scrolls or changes size, a rectangle comes or
    // goes, the focus moves), the view is drawn directly until the drag ends.
    property Item liveItem: null
    property Component liveLook: null
    // Whether the view is drawn from its texture (cached, or a drag as above).
    readonly property bool drawnFromTexture: in_cache.sourceItem !== null
    // Whether the user works in this canvas with the pointer (over it, or a press that
    // began in it).
    readonly property alias pointerEngaged: in_pointer.engaged

    PointerPresence {
        id: in_pointer
        anchors.fill: parent
    }

    // Every zoom, a fit below the slider's range included, lands on the slider's range
    // and grid first, so the zoom and the bar always show the same value.
    onZoomChanged: {
        var onGrid = Geometry.sliderValue(zoom)
        if (onGrid !== zoom) {
            zoom = onGrid
            return
        }
        in_bar.value = zoom
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 3
        anchors.topMargin: in_column.y + in_title.height
        color: root.areaColor
    }

    Column {
        id: in_column
        anchors.fill: parent
        anchors.margins: 3
        spacing: 3

        STitle {
            id: in_title
        }

        Item {
            id: in_viewSlot

            width: parent.width
            height: Math.max(0, parent.height - in_title.height - in_bar.height - 2 * parent.spacing)

            // The texture of a cached view starts and ends on whole pixels of the screen,
            // so that it shows every pixel where the view drawn directly would have it.
            Item {
                id: in_cacheFrame

                property point offset: Qt.point(0, 0)

                function align() {
                    var at = in_viewSlot.mapToItem(null, 0, 0)
                    offset = Qt.point(at.x - Math.floor(at.x), at.y - Math.floor(at.y))
                }

                x: -offset.x
                y: -offset.y
                width: Math.ceil(in_viewSlot.width + offset.x)
                height: Math.ceil(in_viewSlot.height + offset.y)
                onWidthChanged: if (in_live.textured) align()
                onHeightChanged: if (in_live.textured) align()

                Flickable {
                    id: in_view

                    x: in_cacheFrame.offset.x
                    y: in_cacheFrame.offset.y
                    width: in_viewSlot.width
                    height: in_viewSlot.height
                    clip: true
                    // The view scrolls by its scroll bars only: the wheel zooms and turns, and
                    // dragging belongs to the rectangles.
                    interactive: false
                    boundsBehavior: Flickable.StopAtBounds
                    contentWidth: in_content.width
                    contentHeight: in_content.height

                    onWidthChanged: if (root.fitToScreenActive) root.fitToScreen("auto")
                    onHeightChanged: if (root.fitToScreenActive) root.fitToScreen("auto")

                    ScrollBar.horizontal: ScrollBar {
                        visible: size < 1.0
                        contentItem: Rectangle { implicitWidth: 16; implicitHeight: 16; color: "#FFFFFF" }
                        background: Rectangle { implicitWidth: 16; implicitHeight: 16; color: root.areaColor }
                    }
                    ScrollBar.vertical: ScrollBar {
                        visible: size < 1.0
                        contentItem: Rectangle { implicitWidth: 16; implicitHeight: 16; color: "#FFFFFF" }
                        background: Rectangle { implicitWidth: 16; implicitHeight: 16; color: root.areaColor }
                    }

                    Rectangle {
                        id: in_content

                        width: root.pictureWidth * root.zoom > in_view.width ? root.pictureWidth * root.zoom : in_view.width
                        height: root.pictureHeight * root.zoom > in_view.height ? root.pictureHeight * root.zoom : in_view.height - 17
                        color: root.areaColor

                        // Presses on the picture and on empty parts of the layer are taken here
                        // and change nothing; every wheel event over the content lands here too.
                        MouseArea {
                            id: in_viewMouse
                            anchors.fill: parent
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            onClicked: if (mouse.button === Qt.RightButton) root.contextMenuRequested()
                            onWheel: {
                                var next = Geometry.wheel(root.zoom, root.viewRotation, wheel.angleDelta.x,
                                                          wheel.angleDelta.y, (wheel.modifiers & Qt.ControlModifier) !== 0)
                                root.viewRotation = next.rotation
                                root.zoom = next.zoom
                                wheel.accepted = true
                            }
                        }

                        BatchRoot {
                            id: in_picture
                            anchors.centerIn: parent
                            width: root.pictureWidth
                            height: root.pictureHeight
                            scale: root.zoom
                            rotation: root.viewRotation
                        }

                        BatchRoot {
                            id: in_under
                            anchors.centerIn: parent
                            width: root.pictureWidth
                            height: root.pictureHeight
                            scale: root.zoom
                        }

                        BatchRoot {
                            id: in_layer
                            anchors.centerIn: parent
                            width: root.pictureWidth
                            height: root.pictureHeight
                            scale: root.zoom
                            onChildrenChanged: in_live.spoil()
                        }
                    }
                }
            }

            // The view's texture, in the view's place.
            ShaderEffectSource {
                id: in_cache

                x: in_cacheFrame.x
                y: in_cacheFrame.y
                width: in_cacheFrame.width
                height: in_cacheFrame.height
                sourceItem: in_live.textured ? in_cacheFrame : null
                hideSource: true
                smooth: false
                // Taken once when a drag begins.
                live: !in_live.frozen
            }

            // The dragged rectangle's look-alike over the texture, in the rectangle layer's
            // place, cut where the view ends and its scroll bars begin.
            Item {
                id: in_live

                // Only at a scale of 100 %: at other scales (125 %, 150 %, 200 %) the
                // texture does not show the view pixel for pixel, so the view is drawn
                // directly there.
                readonly property bool onePixelPerUnit: Screen.devicePixelRatio === 1
                readonly property bool frozen: onePixelPerUnit && root.liveItem !== null && root.liveLook !== null
                                               && !spoiled
                // Something besides the dragged rectangle changed in the view during this
                // drag, which the texture would not show: the view is drawn directly until
                // the drag ends.
                property bool spoiled: false
                readonly property bool textured: onePixelPerUnit && (root.cached || frozen)
                // The look-alike; its source is the rectangle hidden in the texture.
                property Item look: null
                property real hiddenOpacity: 1

                function spoil() {
                    if (root.liveItem !== null)
                        spoiled = true
                }

                // The dragged rectangle is left out of the texture and drawn here instead.
                function follow() {
                    var item = frozen ? root.liveItem : null
                    if (look !== null && (item === null || look.source !== item)) {
                        if (look.source !== null)
                            look.source.opacity = hiddenOpacity
                        look.destroy()
                        look = null
                    }
                    if (item === null || look !== null)
                        return
                    var made = root.liveLook.createObject(in_liveLayer, { source: item })
                    if (made === null)
                        return // the rectangle stays drawn in the view
                    hiddenOpacity = item.opacity
                    item.opacity = 0
                    look = made
                    in_cache.scheduleUpdate()
                }

                width: in_view.width - (in_view.ScrollBar.vertical.visible ? in_view.ScrollBar.vertical.width : 0)
                height: in_view.height - (in_view.ScrollBar.horizontal.visible ? in_view.ScrollBar.horizontal.height : 0)
                clip: true
                visible: frozen

                onTexturedChanged: if (textured) in_cacheFrame.align()
                onFrozenChanged: follow()
                Connections {
                    target: root
                    function onLiveItemChanged() {
                        in_live.spoiled = false
                        in_live.follow()
                    }
                    function onZoomChanged() { in_live.spoil() }
                    function onViewRotationChanged() { in_live.spoil() }
                }
                Connections {
                    target: in_view
                    function onContentXChanged() { in_live.spoil() }
                    function onContentYChanged() { in_live.spoil() }
                    function onWidthChanged() { in_live.spoil() }
                    function onHeightChanged() { in_live.spoil() }
                }
                // A focus that moves restyles the rectangles it leaves and reaches; the
                // keys then move the one it reaches.
                Connections {
                    target: root.Window.window
                    function onActiveFocusItemChanged() { in_live.spoil() }
                }

                Item {
                    id: in_liveLayer

                    // The rectangle layer's top left corner, seen from here.
                    readonly property point corner: {
                        in_view.contentX; in_view.contentY; in_content.width; in_content.height
                        in_layer.x; in_layer.y; in_view.x; in_view.y; in_cacheFrame.x; in_cacheFrame.y; root.zoom
                        return in_layer.mapToItem(in_live, 0, 0)
                    }

                    x: corner.x
                    y: corner.y
                    width: root.pictureWidth
                    height: root.pictureHeight
                    transformOrigin: Item.TopLeft
                    scale: root.zoom
                }
            }
        }

        BottomBar {
            id: in_bar
            width: parent.width
            height: 25

            onClickedFitToSize: root.fitToScreen("auto")
            onClickedFitToWidth: root.fitToScreen("width")
            onClickedFitToHeight: root.fitToScreen("height")
            onClickedScale25: root.zoomFull(0.25)
            onClickedScale50: root.zoomFull(0.5)
            onClickedScale75: root.zoomFull(0.75)
            onClickedScale100: root.zoomFull(1)
            onClickedZoomOut: root.zoomOut()
            onClickedZoomIn: root.zoomIn()
            onClickedValueChanged: {
                root.zoom = value
                root.fitToScreenActive = false
            }
        }
    }
}
