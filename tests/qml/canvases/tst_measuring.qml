import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

// The measuring overlay of the wall canvas over walls of LG 55VM5B screens.
Item {
    id: scene
    width: 1200
    height: 800

    PagePhysicalRegion {
        id: wall
        anchors.fill: parent
    }

    SArrow {
        id: arrow
        x: 1100
        y: 700
        width: 20
        height: 20
        direction: "right"
        color: "red"
    }

    TestCase {
        id: testCase
        name: "Measuring"
        when: windowShown

        property var screens: []
        property var overlays: []

        readonly property Item measuring: wall.measuringOverlay
        readonly property Item box: wall.measuringOverlay.boxItem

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
            wait(0)
        }

        // Places one screen per position text, each with its dimension overlay.
        function place(positions, rotation, bezels) {
            var b = bezels || [0.972, 0.972, 0.972, 0.972]
            for (var i = 0; i < positions.length; ++i) {
                var s = wall.createArea({ width: 100, height: 100, x: 0, y: 0, bezelTop: b[0], bezelBottom: b[1],
                                          bezelLeft: b[2], bezelRight: b[3], areaCR: null, index: i,
                                          deviceIndex: 1, manufacturer: "LG", model: "55VM5B",
                                          outputResoluton: 3, currentRotation: rotation || 0 })
                s.setPoint(positions[i])
                s.indexUnique = i + 1
                screens.push(s)
                var m = wall.createMeasuring({ self: s })
                verify(m)
                overlays.push(m)
            }
            return screens
        }

        function boxOf() {
            return [box.x, box.y, box.width, box.height]
        }

        function test_overlayFollowsItsScreen() {
            var s = place(["100.200.1408.937"])[0]
            var m = overlays[0]
            compare(m.self, s)
            compare(m.parentBC, box)
            compare(m.currentRotation, 0)
            compare(measuring.monitors.length, 1)
            s.x = 300
            compare([m.x, m.y, m.width, m.height], [300, 200, 1308, 737])
            compare(boxOf(), [300, 200, 1308, 737])
        }

        function test_oneScreenIsItsOwnBox() {
            wall.setWallWidthHeight(3, 2)
            place(["966.712.2274.1448"])
            compare(boxOf(), [966, 712, 1308, 736])
            verify(measuring.widthLine.visible)
            verify(measuring.heightLine.visible)
            compare(measuring.widthLine.text, "1211.1mm")
            compare(measuring.heightLine.text, "681.5mm")
            compare(measuring.widthLine.y, 736 + 30)
            compare(measuring.widthLine.height, 90)
            compare(measuring.heightLine.x, -30 - 90)
            verify(!overlays[0].horizontalLine.visible)
            verify(!overlays[0].verticalLine.visible)
        }

        function test_twoByTwoCentredOnFourByThree() {
            place(["852.883.2160.1620", "2160.883.3468.1620", "852.1620.2160.2357", "2160.1620.3468.2357"])
            compare(boxOf(), [852, 883, 2616, 1474])
            compare(measuring.widthLine.text, "2422.2mm")
            compare(measuring.heightLine.text, "1364.8mm")
            for (var i = 0; i < overlays.length; ++i) {
                verify(!overlays[i].horizontalLine.visible, "horizontal line of screen " + (i + 1))
                verify(!overlays[i].verticalLine.visible, "vertical line of screen " + (i + 1))
            }
        }

        function threeByThree() {
            wall.setWallWidthHeight(5, 4)
            var xs = [738, 2046, 3354, 4662]
            var ys = [1055, 1792, 2528, 3265]
            var positions = []
            for (var r = 0; r < 3; ++r)
                for (var c = 0; c < 3; ++c)
                    positions.push([xs[c], ys[r], xs[c + 1], ys[r + 1]].join("."))
            return place(positions)
        }

        function test_threeByThreeOnFiveByFour() {
            threeByThree()
            compare(boxOf(), [738, 1055, 3924, 2210])
            compare(measuring.widthLine.text, "3633.3mm")
            compare(measuring.heightLine.text, "2046.3mm")

            // The middle screen's centre lies on the box's middle: right and down.
            var middle = overlays[4]
            verify(middle.horizontalLine.visible)
            compare(middle.horizontalLine.width, 1308)
            compare(middle.horizontalLine.x, middle.width)
            compare(middle.horizontalLine.text, "1211.1mm")
            verify(middle.verticalLine.visible)
            compare(middle.verticalLine.height, 737)
            compare(middle.verticalLine.y, middle.height)
            compare(middle.verticalLine.text, "682.4mm")

            var topMiddle = overlays[1]
            verify(topMiddle.horizontalLine.visible)
            verify(!topMiddle.verticalLine.visible)
            var middleLeft = overlays[3]
            verify(!middleLeft.horizontalLine.visible)
            verify(middleLeft.verticalLine.visible)
            compare(middleLeft.verticalLine.text, "682.4mm")

            // A screen in the bottom-right corner has its lines towards the box's right
            // and bottom sides, which it touches.
            verify(!overlays[8].horizontalLine.visible)
            verify(!overlays[8].verticalLine.visible)
        }

        function test_linesFollowTheFocusedScreen() {
            var list = threeByThree()
            var middle = overlays[4]
            list[4].forceActiveFocus()
            compare(middle.horizontalLine.z, 1)
            compare(middle.horizontalLine.color, "red")
            compare(middle.verticalLine.color, "red")
            compare(overlays[1].horizontalLine.color, "black")
            list[1].forceActiveFocus()
            compare(middle.horizontalLine.color, "black")
            compare(overlays[1].horizontalLine.color, "red")
            compare(measuring.widthLine.color, "black")
        }

        function test_movingAScreenBeyondTheOthersGrowsTheBox() {
            var list = place(["852.883.2160.1620", "2160.883.3468.1620"])
            compare(measuring.widthLine.text, "2422.2mm")
            list[1].y = 1620
            compare(boxOf(), [852, 883, 2616, 1474])
            compare(measuring.heightLine.text, "1364.8mm")
            // Both screens touch the sides of the grown box.
            verify(!overlays[0].verticalLine.visible)
            verify(!overlays[1].verticalLine.visible)
        }

        function test_removingEveryScreenHidesTheLines() {
            place(["852.883.2160.1620", "2160.883.3468.1620"])
            wall.delMeasuring(overlays[0])
            compare(measuring.monitors.length, 1)
            compare(boxOf(), [2160, 883, 1308, 737])
            wall.delMeasuring(overlays[1])
            compare(measuring.monitors.length, 0)
            verify(!measuring.widthLine.visible)
            verify(!measuring.heightLine.visible)
            compare(boxOf(), [2160, 883, 1308, 737])
            // A removed overlay no longer moves the box.
            screens[0].x = 10
            compare(box.x, 2160)
        }

        function test_turnedScreenPictureArea() {
            var list = place(["100.100.1408.837", "100.100.1408.837"], 0, [20, 4, 0.972, 0.972])
            list[1].currentRotation = 180
            // The turned screen's picture starts the bottom bezel below its top edge.
            compare(wall.getInsidePoint(list, list[1])[1], 0)
            compare(wall.getInsidePoint(list, list[0])[1], 16)
            var wh = wall.getMaxInsideImageWH(list)
            fuzzyCompare(wh[0], 1308 - 2 * 0.972, 1e-9)
            compare(wh[1], (100 + 737 - 4) - (100 + 4))
            compare(wall.getMaxInsideImageWH([list[1]])[1], 737 - 24)
        }

        function test_boxForwarders() {
            var list = place(["852.883.2160.1620", "2160.1620.3468.2357"])
            compare(wall.getMaxInsideWH(list), [2616, 1474])
            compare(wall.getMaxInsideXY(list), [852, 883])
            compare(wall.getPoint(list[1]), [2160, 1620, 3468, 2357])
            compare(wall.getMaxBackgroundWH(wall.bgImageDisplay), [4320, 3240])
        }

        function partsOf(line) {
            var parts = { label: null }
            for (var i = 0; i < line.children.length; ++i) {
                if (line.children[i].textSize !== undefined)
                    parts.label = line.children[i]
            }
            return parts
        }

        // Arrowheads show only while each half beside the label is more than 10 long.
        function test_dimensionLineArrowheads_data() {
            return [
                { tag: "horizontal, room to spare", type: "SLineHorizontal", extra: 22, shown: true },
                { tag: "horizontal, exactly 10 a side", type: "SLineHorizontal", extra: 20, shown: false },
                { tag: "vertical, room to spare", type: "SLineVertical", extra: 22, shown: true },
                { tag: "vertical, exactly 10 a side", type: "SLineVertical", extra: 20, shown: false }
            ]
        }

        function test_dimensionLineArrowheads(data) {
            var line = createTemporaryQmlObject("import QtQuick 2.12; import 'qrc:/contentv3'; " + data.type
                                                + " { text: '1000mm' }", scene)
            var parts = partsOf(line)
            var horizontal = data.type === "SLineHorizontal"
            if (horizontal)
                line.width = parts.label.width + data.extra
            else
                line.height = parts.label.height + data.extra
            // Which way each points is in their picture (see tst_dimensionline).
            compare(line.arrowheadsShown, data.shown)
            if (horizontal)
                line.width = 0
            else
                line.height = 0
            verify(!line.visible)
        }

        // Black and red arrowheads are pictures, any other colour is painted; each points
        // its way, and a change of colour moves it between the two.
        function test_arrowheadIsDrawn_data() {
            return [
                { tag: "red picture", color: "red", pixel: "#ff0000", painted: false },
                { tag: "blue painted", color: "blue", pixel: "#0000ff", painted: true }
            ]
        }

        function test_arrowheadIsDrawn(data) {
            arrow.direction = "right"
            arrow.color = data.color
            compare(arrow.painted !== null, data.painted)
            waitForRendering(arrow)
            tryVerify(function () { return arrow.available })
            var image = grabImage(arrow)
            compare(String(image.pixel(2, 10)), data.pixel)
            verify(String(image.pixel(18, 2)) !== data.pixel)
            arrow.direction = "left"
            waitForRendering(arrow)
            image = grabImage(arrow)
            compare(String(image.pixel(18, 10)), data.pixel)
            verify(String(image.pixel(2, 2)) !== data.pixel)
            arrow.color = "red"
            compare(arrow.painted, null, "back to a picture, the painted surface goes")

            var made = createTemporaryQmlObject("import QtQuick 2.12; import 'qrc:/contentv3'; SArrow { width: 20; height: 20; color: '"
                                                + data.color + "' }", scene)
            compare(made.painted !== null, data.painted, "made in its colour")
            tryVerify(function () { return made.available })
        }
    }
}
