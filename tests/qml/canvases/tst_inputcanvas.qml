import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "qrc:/contentv3/geometry.js" as Geometry

// The input-cropping canvas with its view, zoom bar and crop rectangles, driven by
// mouse, wheel and keys.
Item {
    id: scene
    width: 1300
    height: 800

    property var leakedKeys: []

    Keys.onPressed: leakedKeys.push(event.key)

    PageCaptureRegion {
        id: canvas
        width: 1300
        height: 800
        text: "Input Cropping"
    }

    SignalSpy {
        id: selectionSpy
        target: canvas
        signalName: "currentIndexChanged"
    }

    TestCase {
        id: testCase
        name: "InputCanvas"
        when: windowShown

        property var created: []

        readonly property Item view: canvas.view
        readonly property Item bar: canvas.view.bar
        readonly property Item cropLayer: canvas.view.rectangleLayer

        function initTestCase() {
            tryCompare(canvas.bgImageDisplay, "status", Image.Ready)
        }

        function init() {
            canvas.width = 1300
            canvas.height = 800
            canvas.currentIndex = 0
            canvas.setKeepAspectRatio(false)
            view.viewRotation = 0
            view.zoomFull(0.5)
            scene.leakedKeys = []
        }

        function cleanup() {
            for (var i = 0; i < created.length; ++i)
                created[i].destroy()
            created = []
            wait(0)
        }

        function crop(arg) {
            var a = { width: 400, height: 200, x: 100, y: 100, index: 0, deviceIndex: 1, currentRotation: 0 }
            for (var key in arg)
                a[key] = arg[key]
            var r = canvas.createArea(a)
            verify(r)
            created.push(r)
            return r
        }

        function menuOf(dropDown) {
            for (var i = 0; i < dropDown.data.length; ++i) {
                if (dropDown.data[i].insertAction !== undefined)
                    return dropDown.data[i]
            }
            return null
        }

        // --- view and zoom bar ------------------------------------------------

        function test_firstPictureFitsTheView() {
            canvas.initPage()
            compare(view.zoom, Geometry.fitFactor("auto", view.flickable.width, view.flickable.height, 1920, 1080))
            verify(view.fitToScreenActive)
            compare(canvas.bgImageDisplay.width, 1920)
            compare(canvas.bgImageDisplay.height, 1080)
        }

        function test_fitNeverEnlarges() {
            canvas.width = 2006
            canvas.height = 1200 + 64
            bar.clickedFitToSize()
            compare(view.flickable.width, 2000)
            compare(view.flickable.height, 1200)
            compare(view.zoom, 1)
            verify(view.fitToScreenActive)
        }

        function test_fitModeRefitsOnResizeUntilTheZoomChanges() {
            bar.clickedFitToSize()
            var fitted = view.zoom
            canvas.width = 700
            verify(view.zoom < fitted)
            compare(view.zoom, Geometry.fitFactor("auto", view.flickable.width, view.flickable.height, 1920, 1080))

            mouseWheel(view.flickable, 300, 300, 0, 120)
            verify(!view.fitToScreenActive)
            var zoomed = view.zoom
            canvas.width = 1300
            compare(view.zoom, zoomed)
        }

        function test_fitWidthAndHeight() {
            bar.clickedFitToWidth()
            compare(view.zoom, Geometry.fitFactor("width", view.flickable.width, view.flickable.height, 1920, 1080))
            bar.clickedFitToHeight()
            compare(view.zoom, Geometry.fitFactor("height", view.flickable.width, view.flickable.height, 1920, 1080))
            verify(view.fitToScreenActive)
        }

        function test_dropDownEntries_data() {
            return [
                { tag: "25%", entry: 3, zoom: 0.25, text: "25.0%" },
                { tag: "50%", entry: 4, zoom: 0.5, text: "50.0%" },
                { tag: "75%", entry: 5, zoom: 0.75, text: "75.0%" },
                { tag: "100%", entry: 6, zoom: 1, text: "100.0%" }
            ]
        }

        function test_dropDownEntries(data) {
            bar.clickedFitToSize()
            mouseClick(bar.zoomMenu)
            var menu = menuOf(bar.zoomMenu)
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(data.entry))
            compare(view.zoom, data.zoom)
            compare(bar.zoomMenu.text, data.text)
            verify(!view.fitToScreenActive)
        }

        function test_zoomButtons() {
            view.zoomFull(1)
            mouseClick(bar.zoomInButton)
            fuzzyCompare(view.zoom, 1.01, 1e-9)
            mouseClick(bar.zoomOutButton)
            compare(view.zoom, 1)         // 1.01 * 0.99 settles on the slider's grid
            mouseClick(bar.zoomOutButton)
            fuzzyCompare(view.zoom, 0.99, 1e-9)
            verify(!view.fitToScreenActive)

            view.zoomFull(0.05)
            mouseClick(bar.zoomOutButton)
            compare(view.zoom, 0.05)
            view.zoomFull(4)
            mouseClick(bar.zoomInButton)
            compare(view.zoom, 4)
        }

        function test_sliderDrivesTheZoom() {
            bar.clickedFitToSize()
            bar.slider.value = 2
            compare(view.zoom, 2)
            verify(!view.fitToScreenActive)
            compare(bar.zoomMenu.text, "200.0%")
            // Off the grid the slider settles on the nearest grid point.
            bar.slider.value = 1.23456
            compare(view.zoom, 1.235)
            compare(bar.slider.value, 1.235)
        }

        function test_wheelZooms_data() {
            return [
                { tag: "up at 1", from: 1, dy: 120, to: 1.1 },
                { tag: "down at 0.052", from: 0.052, dy: -120, to: 0.05 },
                { tag: "up at 3.8", from: 3.8, dy: 120, to: 4 }
            ]
        }

        function test_wheelZooms(data) {
            view.zoomFull(data.from)
            view.fitToScreenActive = true
            mouseWheel(view.flickable, 400, 300, 0, data.dy)
            fuzzyCompare(view.zoom, data.to, 1e-9)
            verify(!view.fitToScreenActive)
            compare(view.viewRotation, 0)
        }

        function test_wheelOverARectangleZoomsToo() {
            var r = crop({ x: 900, y: 500, width: 200, height: 100 })
            view.zoomFull(1)
            mouseWheel(r, 100, 50, 0, 120)
            fuzzyCompare(view.zoom, 1.1, 1e-9)
            compare(r.x, 900)
        }

        function test_ctrlWheelTurnsThePicture() {
            view.zoomFull(1)
            mouseWheel(view.flickable, 400, 300, 0, 120, Qt.NoButton, Qt.ControlModifier)
            compare(view.viewRotation, 5)
            compare(view.picture.rotation, 5)
            compare(view.rectangleLayer.rotation, 0)
            compare(view.zoom, 1)
            mouseWheel(view.flickable, 400, 300, 0, -120, Qt.NoButton, Qt.ControlModifier)
            compare(view.viewRotation, 0)
            mouseWheel(view.flickable, 400, 300, 0, 90, Qt.NoButton, Qt.ControlModifier)
            compare(view.viewRotation, 0)
        }

        function test_horizontalWheelTurnsByADegree() {
            view.zoomFull(1)
            mouseWheel(view.flickable, 400, 300, 120, 0)
            compare(view.viewRotation, 1)
            compare(view.rectangleLayer.rotation, 0)
            compare(view.zoom, 1)
        }

        function test_pressOnEmptyViewChangesNothing() {
            var r = crop({ x: 1500, y: 800, width: 200, height: 100 })
            canvas.currentIndex = 3
            mouseClick(cropLayer, 100, 100)
            mouseClick(cropLayer, 100, 100, Qt.RightButton)
            compare(canvas.currentIndex, 3)
            verify(r.activeFocus)
        }

        function test_sizeBoxDoubleClickIsOfferedToTheCanvas() {
            var spy = createTemporaryQmlObject("import QtTest 1.2; SignalSpy { signalName: 'clickedDouble' }", testCase)
            spy.target = bar
            mouseDoubleClickSequence(bar.sizeBox)
            compare(spy.count, 1)
        }

        // --- creating and numbering ---------------------------------------------

        function test_createAreaTakesItsRecord() {
            canvas.currentIndex = 4
            var r = crop({ width: 960, height: 540, x: 12.5, y: 7, index: 2, deviceIndex: 3, currentRotation: 180 })
            compare(r.parent, cropLayer)
            compare([r.x, r.y, r.width, r.height], [12.5, 7, 960, 540])
            compare([r.index, r.deviceIndex, r.currentRotation, r.borderWidth], [2, 3, 180, 3])
            verify(r.activeFocus)
            compare(r.z, 1)
            compare(r.currentIndex, 4)
            canvas.currentIndex = 9
            compare(r.currentIndex, 9)
        }

        function test_borderFollowsTheSelection() {
            var a = crop({})
            var b = crop({ y: 500 })
            a.indexUnique = 1
            b.indexUnique = 2
            // Before the first change of the selection the focused one shows as selected.
            compare(String(b.border.color), "#ff0000")
            compare(String(a.border.color), "#ffffff")
            canvas.currentIndex = 1
            compare(String(a.border.color), "#ff0000")
            compare(String(b.border.color), "#ffffff")
        }

        function test_textFollowsTheRectangle() {
            var r = crop({ x: 0, y: 0, width: 960, height: 540 })
            compare(r.positionText, "0.0.960.540.0")
            compare(r.updatePosition(), ["0", "0", "960", "540", "0"])
            r.currentRotation = 180
            compare(r.positionText, "0.0.960.540.180")
            r.x = 100.5
            compare(r.positionText, "101.0.1061.540.180")
        }

        function test_setPoint() {
            var r = crop({ currentRotation: 0 })
            r.setPoint("100.200.1060.740")
            compare([r.x, r.y, r.width, r.height], [100, 200, 960, 540])
            r.setPoint("1.2.3")
            compare([r.x, r.y, r.width, r.height], [100, 200, 960, 540])
            r.setPoint("0.0.960.540.180")
            compare([r.x, r.y, r.width, r.height], [0, 0, 960, 540])
            compare(r.currentRotation, 0)
        }

        function test_pressSelectsAndFocuses() {
            var a = crop({ x: 100 })
            var b = crop({ x: 1000 })
            a.indexUnique = 11
            b.indexUnique = 12
            verify(b.activeFocus)
            mouseClick(a, 200, 100)
            compare(canvas.currentIndex, 11)
            verify(a.activeFocus)
            compare(a.z, 1)
            compare(b.z, 0)
        }

        function test_rightClickChangesNothing() {
            var a = crop({ x: 100 })
            var b = crop({ x: 1000 })
            a.indexUnique = 1
            b.indexUnique = 2
            canvas.currentIndex = 2
            mousePress(a, 200, 100, Qt.RightButton)
            mouseMove(a, 260, 160, -1, Qt.RightButton)
            mouseRelease(a, 260, 160, Qt.RightButton)
            compare(canvas.currentIndex, 2)
            compare([a.x, a.y, a.width, a.height], [100, 100, 400, 200])
            verify(b.activeFocus)
        }

        // --- mouse editing ------------------------------------------------------

        function drag(r, from, to, steps) {
            mousePress(cropLayer, from[0], from[1])
            for (var i = 1; i <= steps; ++i)
                mouseMove(cropLayer, from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps)
            mouseRelease(cropLayer, to[0], to[1])
            verify(!r.isclicked)
        }

        function hover(r, px, py) {
            mouseMove(r, px, py)
        }

        function test_hoverChoosesTheZone_data() {
            return [
                { tag: "left", p: [2, 100], keep: false, state: 2, cursor: Qt.SizeHorCursor },
                { tag: "top-right", p: [398, 2], keep: false, state: 7, cursor: Qt.SizeBDiagCursor },
                { tag: "bottom", p: [200, 198], keep: false, state: 6, cursor: Qt.SizeVerCursor },
                { tag: "middle", p: [200, 100], keep: false, state: 5, cursor: Qt.ArrowCursor },
                { tag: "keep: right", p: [398, 100], keep: true, state: 13, cursor: Qt.SizeHorCursor },
                { tag: "keep: corner", p: [2, 2], keep: true, state: -1, cursor: Qt.ArrowCursor }
            ]
        }

        function test_hoverChoosesTheZone(data) {
            var r = crop({})
            canvas.setKeepAspectRatio(data.keep)
            hover(r, data.p[0], data.p[1])
            compare(r.mouseState, data.state)
            compare(r.pointerShape, data.cursor)
        }

        function test_focusLossResetsTheZone() {
            var a = crop({})
            hover(a, 2, 100)
            compare(a.mouseState, 2)
            var b = crop({ y: 600 })
            verify(b.activeFocus)
            compare(a.mouseState, 0)
            compare(a.pointerShape, Qt.ArrowCursor)
        }

        function test_unfocusedRectangleTracksNoHover() {
            var a = crop({})
            crop({ y: 600 })
            hover(a, 2, 100)
            compare(a.mouseState, 0)
        }

        function test_pressOnAnUnfocusedBorderMoves() {
            var a = crop({})
            crop({ y: 600 })
            drag(a, [102, 200], [202, 260], 4)
            fuzzyCompare(a.x, 200, 2)
            fuzzyCompare(a.y, 160, 2)
            compare([a.width, a.height], [400, 200])
        }

        function test_moveAcrossTheLeftEdgeIsCutThere() {
            var a = crop({ x: 50, y: 100 })
            drag(a, [250, 200], [150, 200], 5)
            // Found beyond the edge, a motion puts it on the edge; the next one may take
            // it beyond again by one step.
            verify(a.x <= 0 && a.x >= -22, "x " + a.x)
            compare(a.updatePosition()[0], "0")
            compare(a.updatePosition()[2], String(Math.round(a.x + 400)))
        }

        function test_leftEdgePastTheCanvasEdge() {
            var a = crop({ x: 100, y: 100, width: 400, height: 200 })
            hover(a, 2, 100)
            compare(a.mouseState, 2)
            drag(a, [102, 200], [-40, 200], 4)
            compare(a.x, 0)
            compare(a.width, 500)
            compare(a.positionText, "0.100.500.300.0")
        }

        function test_leftEdgeStopsAtTheWidthFloor() {
            var a = crop({ x: 100, y: 100, width: 400, height: 200 })
            hover(a, 2, 100)
            drag(a, [102, 200], [600, 200], 6)
            compare(a.width, 25)
            verify(a.x < 500 && a.x > 400, "the left edge stopped before the right edge: " + a.x)
        }

        function test_rightEdgeKeepsTheAspectRatio() {
            canvas.setKeepAspectRatio(true)
            var a = crop({ x: 100, y: 100, width: 320, height: 180 })
            hover(a, 318, 90)
            compare(a.mouseState, 13)
            drag(a, [418, 190], [578, 190], 4)
            fuzzyCompare(a.width, 480, 2)
            fuzzyCompare(a.height, a.width * 9 / 16, 1e-9)
            compare([a.x, a.y], [100, 100])
        }

        function test_topEdgeKeepsTheAspectRatioPastTheRightEdge() {
            canvas.setKeepAspectRatio(true)
            var a = crop({ x: 1600, y: 500, width: 160, height: 90 })
            hover(a, 80, 2)
            compare(a.mouseState, 10)
            drag(a, [1680, 502], [1680, 302], 4)
            fuzzyCompare(a.height, 290, 2)
            fuzzyCompare(a.width, a.height * 16 / 9, 1e-9)
            compare(a.x, 1600)
            compare(a.updatePosition()[2], "1920")
        }

        function test_cornerWithKeepDoesNothing() {
            canvas.setKeepAspectRatio(true)
            var a = crop({ x: 100, y: 100, width: 320, height: 180 })
            hover(a, 318, 178)
            compare(a.mouseState, -1)
            drag(a, [418, 278], [600, 400], 4)
            compare([a.x, a.y, a.width, a.height], [100, 100, 320, 180])
        }

        // --- keys ---------------------------------------------------------------

        function test_arrowKeysMoveByOneUnit() {
            var a = crop({ x: 10, y: 10 })
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare([a.x, a.y], [11, 12])
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Up)
            compare([a.x, a.y], [10, 11])
            compare(scene.leakedKeys, [])
        }

        function test_arrowKeysStopAtTheBoundsAndAreConsumed() {
            var a = crop({ x: 0, y: 0 })
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Left)
            compare([a.x, a.y], [0, 0])
            a.x = 1920 - a.width
            a.y = 1080 - a.height
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down)
            compare([a.x, a.y], [1520, 880])
            compare(scene.leakedKeys, [])
            keyClick(Qt.Key_A)
            compare(scene.leakedKeys, [Qt.Key_A])
        }

        // --- keep aspect ratio box ------------------------------------------------

        function test_keepAspectRatioBox() {
            verify(bar.keepAspectRatioBox.visible)
            canvas.setKeepAspectRatio(true)
            compare(canvas.getKeepAspectRatio(), true)
            mouseClick(bar.keepAspectRatioBox)
            compare(canvas.getKeepAspectRatio(), false)
        }
    }
}
