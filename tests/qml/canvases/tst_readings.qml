import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "qrc:/contentv3/geometry.js" as Geometry

// What the wall canvas shows must read right: the zoom and its bar agree, the zoom
// buttons always move, no "0mm" line beside a screen, labels whole and not under the
// screens, and the zoom menu's entries whole.
Item {
    id: scene
    width: 1200
    height: 800

    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }

    // A wall in a view of 700 x 500, as in the wall canvas tests.
    PagePhysicalRegion {
        id: wall
        width: 700 + 6
        height: 500 + 64
    }

    TestCase {
        id: testCase
        name: "Readings"
        when: windowShown

        property var screens: []
        property var overlays: []
        readonly property Item view: wall.view
        readonly property Item bar: wall.view.bar
        readonly property Item measuring: wall.measuringOverlay

        function initTestCase() {
            tryCompare(wall.bgImageDisplay, "status", Image.Ready)
        }

        function cleanup() {
            for (var i = 0; i < overlays.length; ++i) {
                wall.delMeasuring(overlays[i])
                overlays[i].destroy()
            }
            for (var j = 0; j < screens.length; ++j)
                screens[j].destroy()
            overlays = []
            screens = []
            wall.setWallWidthHeight(4, 3)
            wall.initPage()
            wait(0)
        }

        function place(positions) {
            for (var i = 0; i < positions.length; ++i) {
                var s = wall.createArea({ width: 100, height: 100, x: 0, y: 0, bezelTop: 0.972, bezelBottom: 0.972,
                                          bezelLeft: 0.972, bezelRight: 0.972, areaCR: null, index: i,
                                          deviceIndex: 1, manufacturer: "LG", model: "55VM5B",
                                          outputResoluton: 3, currentRotation: 0 })
                s.setPoint(positions[i])
                s.indexUnique = i + 1
                screens.push(s)
                overlays.push(wall.createMeasuring({ self: s }))
            }
            return screens
        }

        function zoomAgreesWithTheBar() {
            compare(bar.value, view.zoom, "the slider holds the zoom")
            compare(bar.zoomMenu.text, Geometry.zoomText(view.zoom))
        }

        // A wall far too large for its view fits below the slider's range: the zoom
        // settles on the bottom of the range every time, not only when it comes from above.
        function test_fitBelowTheRangeAgreesWithTheBarEveryTime() {
            wall.setWallWidthHeight(37, 37)
            wall.initPage()
            compare(view.zoom, 0.05)
            zoomAgreesWithTheBar()
            // Fitted again while the slider already stands at its bottom (a resize in fit mode).
            wall.initPage()
            compare(view.zoom, 0.05)
            verify(view.fitToScreenActive)
            zoomAgreesWithTheBar()
            mouseClick(bar.zoomInButton)
            verify(view.zoom > 0.05, "zoom-in moves from the bottom of the range: " + view.zoom)
            zoomAgreesWithTheBar()
        }

        function test_everyZoomChangeLandsOnTheGrid_data() {
            return [
                { tag: "a preset off the grid", zoom: 0.12345, out: 0.123 },
                { tag: "below the range", zoom: 0.04, out: 0.05 },
                { tag: "above the range", zoom: 5, out: 4 },
            ]
        }

        function test_everyZoomChangeLandsOnTheGrid(row) {
            view.zoomFull(row.zoom)
            compare(view.zoom, row.out)
            zoomAgreesWithTheBar()
        }

        // One per cent of a small zoom is less than half a grid step; the buttons still
        // move, a grid step at least, and stay within the range.
        function test_zoomButtonsNeverStandStill_data() {
            return [
                { tag: "in at the bottom", fn: "in", zoom: 0.05, out: 0.051 },
                { tag: "out just above the bottom", fn: "out", zoom: 0.051, out: 0.05 },
                { tag: "out at the bottom", fn: "out", zoom: 0.05, out: 0.05 },
                { tag: "in at the top", fn: "in", zoom: 4, out: 4 },
                { tag: "in at 1 as before", fn: "in", zoom: 1, out: 1.01 },
            ]
        }

        function test_zoomButtonsNeverStandStill(row) {
            compare(row.fn === "in" ? Geometry.zoomInOnGrid(row.zoom, 0.01) : Geometry.zoomOutOnGrid(row.zoom, 0.01), row.out)
            view.zoomFull(row.zoom)
            mouseClick(row.fn === "in" ? bar.zoomInButton : bar.zoomOutButton)
            compare(view.zoom, row.out)
            zoomAgreesWithTheBar()
        }

        function test_shownLength_data() {
            return [
                { tag: "what a drag leaves", units: 2.3e-13, out: 0 },
                { tag: "just under a label of 0.1mm", units: 0.05, out: 0 },
                { tag: "a label of 0.1mm", units: 0.06, out: 0.06 },
                { tag: "a negative trace", units: -1e-9, out: 0 },
                { tag: "a screen width", units: 1308, out: 1308 },
            ]
        }

        function test_shownLength(row) {
            compare(Geometry.shownLength(row.units, 4, 4320), row.out)
        }

        // Two screens side by side whose shared edge is off by a trace after a drag:
        // no line, and so no red "0mm", stands beside either.
        function test_noZeroLineAfterAFractionalMove() {
            // Two screens of 1308.312 units side by side at fractional places, as a drag
            // leaves them.
            var list = place(["0.883.1308.1620", "1308.883.2616.1620"])
            list[0].width = 1308.312
            list[1].width = 1308.312
            list[0].x = 30.59
            list[1].x = 30.59 + 1308.312
            // The fixture leaves a trace of a length beside the second screen.
            var box = measuring.boxItem
            var trace = box.x + box.width - list[1].x - list[1].width
            verify(trace !== 0 && Math.abs(trace) < 1e-9, "trace " + trace)
            for (var i = 0; i < overlays.length; ++i) {
                verify(!overlays[i].horizontalLine.visible, "horizontal line of screen " + (i + 1) + ": "
                       + overlays[i].horizontalLine.text)
                verify(!overlays[i].verticalLine.visible, "vertical line of screen " + (i + 1))
            }
        }

        function test_aRealDistanceKeepsItsLine() {
            place(["852.883.2160.1620", "2160.883.3468.1620", "3468.883.4776.1620"])
            verify(overlays[1].horizontalLine.visible)
            compare(overlays[1].horizontalLine.text, "1211.1mm")
        }

        function labelOf(line) {
            for (var i = 0; i < line.children.length; ++i) {
                if (line.children[i].textSize !== undefined)
                    return line.children[i]
            }
            return null
        }

        // The overall height label stands left of the box, where no screen covers it.
        function test_heightLabelClearOfTheScreens() {
            place(["852.883.2160.1620", "2160.883.3468.1620", "852.1620.2160.2357", "2160.1620.3468.2357"])
            var label = labelOf(measuring.heightLine)
            compare(label.text, "1364.8mm")
            var right = label.mapToItem(measuring, label.width, 0).x
            verify(right <= measuring.boxItem.x, "the label ends at " + right + ", the screens begin at "
                   + measuring.boxItem.x)
            verify(label.contentWidth <= label.width + 0.5)
            // The width label lies below the screens.
            var widthLabel = labelOf(measuring.widthLine)
            var top = widthLabel.mapToItem(measuring, 0, 0).y
            verify(top >= measuring.boxItem.y + measuring.boxItem.height, "the width label begins at " + top)
        }

        // Every entry of the zoom menu is shown whole.
        function test_zoomMenuEntriesWhole() {
            mouseClick(bar.zoomMenu)
            var menu = null
            for (var i = 0; i < bar.zoomMenu.data.length; ++i) {
                if (bar.zoomMenu.data[i].contentData !== undefined && bar.zoomMenu.data[i].count !== undefined)
                    menu = bar.zoomMenu.data[i]
            }
            verify(menu !== null)
            tryCompare(menu, "opened", true)
            compare(menu.count, 7)
            for (var k = 0; k < menu.count; ++k) {
                var text = menu.itemAt(k).contentItem
                verify(!text.truncated, text.text + " is cut")
                verify(text.contentWidth <= text.width - text.leftPadding - text.rightPadding + 0.5, text.text)
            }
            menu.close()
            tryCompare(menu, "visible", false)
        }
    }
}
