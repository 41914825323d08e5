import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3/geometry.js" as Geometry

// The shared canvas geometry, row by row.
TestCase {
    name: "Geometry"

    function rect(name, x, y, w, h, rotation, bezels) {
        var b = bezels || [0, 0, 0, 0]
        return { name: name, x: x, y: y, width: w, height: h,
                 currentRotation: rotation === undefined ? 0 : rotation,
                 bezelTop: b[0], bezelBottom: b[1], bezelLeft: b[2], bezelRight: b[3] }
    }

    function compareList(actual, expected, tolerance) {
        compare(actual.length, expected.length, "length of " + JSON.stringify(actual))
        for (var i = 0; i < expected.length; ++i)
            fuzzyCompare(actual[i], expected[i], tolerance || 1e-9, "element " + i + " of " + JSON.stringify(actual))
    }

    function compareRect(actual, expected) {
        fuzzyCompare(actual.x, expected[0], 1e-9, "x")
        fuzzyCompare(actual.y, expected[1], 1e-9, "y")
        fuzzyCompare(actual.width, expected[2], 1e-9, "width")
        fuzzyCompare(actual.height, expected[3], 1e-9, "height")
    }

    // --- crop rectangle text -------------------------------------------------

    function test_cropText_data() {
        return [
            { tag: "quarter at the origin", r: [0, 0, 960, 540, 0], text: "0.0.960.540.0" },
            { tag: "quarter at the origin turned", r: [0, 0, 960, 540, 180], text: "0.0.960.540.180" },
            { tag: "half rounds up", r: [100.5, 0, 100, 100, 0], text: "101.0.201.100.0" },
            { tag: "below half rounds down", r: [100.4, 0, 100, 100, 0], text: "100.0.200.100.0" },
            { tag: "over the left edge keeps its far edge", r: [-3, 0, 300, 100, 0], text: "0.0.297.100.0" },
            { tag: "over the right edge is cut", r: [1800, 0, 300, 100, 0], text: "1800.0.1920.100.0" },
            { tag: "over the top edge keeps its far edge", r: [0, -10.2, 100, 100, 0], text: "0.0.100.90.0" },
            { tag: "over the bottom edge is cut", r: [0, 1000, 100, 200, 180], text: "0.1000.100.1080.180" },
            { tag: "whole input", r: [0, 0, 1920, 1080, 0], text: "0.0.1920.1080.0" }
        ]
    }

    function test_cropText(data) {
        var r = data.r
        compare(Geometry.cropFields(r[0], r[1], r[2], r[3], r[4], 1920, 1080).join("."), data.text)
    }

    function test_cropPlacement_data() {
        return [
            { tag: "four fields", text: "100.200.1060.740", rect: [100, 200, 960, 540] },
            { tag: "a rotation field is ignored", text: "0.0.960.540.180", rect: [0, 0, 960, 540] },
            { tag: "negative left", text: "-4.0.100.50", rect: [-4, 0, 104, 50] },
            { tag: "three fields", text: "1.2.3", rect: null },
            { tag: "empty", text: "", rect: null },
            { tag: "not numbers", text: "a.b.c.d", rect: null }
        ]
    }

    function test_cropPlacement(data) {
        var placed = Geometry.cropPlacement(data.text, 1920, 1080)
        if (data.rect === null)
            compare(placed, null)
        else
            compareRect(placed, data.rect)
        var screen = Geometry.screenPlacement(data.text)
        if (data.rect === null)
            compare(screen, null)
        else
            compareRect(screen, data.rect)
    }

    function test_cropPlacementScalesToTheLayer() {
        compareRect(Geometry.cropPlacement("960.540.1920.1080", 960, 540), [480, 270, 480, 270])
    }

    // --- box searches ---------------------------------------------------------

    function test_boxSearchTiesGoToTheLaterRectangle() {
        var a = rect("a", 10, 20, 100, 50)
        var b = rect("b", 10, 20, 100, 50)
        compare(Geometry.getLeftBC([a, b]).name, "b")
        compare(Geometry.getTopBC([a, b]).name, "b")
        compare(Geometry.getRightBC([a, b]).name, "b")
        compare(Geometry.getBottomBC([a, b]).name, "b")
        compare(Geometry.getLeftImage([a, b])[0].name, "b")
        compare(Geometry.getRightImage([a, b])[0].name, "b")
    }

    function test_boxSearchPassesOverOtherRotations() {
        var turned = rect("turned", -500, -500, 5000, 5000, 90)
        var a = rect("a", 10, 20, 100, 50)
        compare(Geometry.getLeftBC([turned, a]).name, "a")
        compare(Geometry.getRightBC([a, turned]).name, "a")
        compareList(Geometry.getMaxInsideWH([turned, a]), [100, 50])
        compareList(Geometry.getMaxInsideWH([turned]), [0, 0])
    }

    function test_maximumSearchStartsFromZero() {
        var away = rect("away", -300, -300, 100, 100)
        compare(Geometry.getRightBC([away]), undefined)
        compare(Geometry.getMaxInsideWidth([away]), 0)
    }

    function test_emptyListGivesAnEmptyBox() {
        compareList(Geometry.getMaxInsideWH([]), [0, 0])
        compareList(Geometry.getMaxInsideImageWH([]), [0, 0])
        // Callers ask only for boxes that hold a rectangle; an empty one sits at the origin.
        compareList(Geometry.getMaxInsideXY([]), [0, 0])
    }

    // Screens of an LG 55VM5B (1209.6 x 680.4 mm, bezels 0.9 mm) in wall units.
    function lgScreen(name, x, y, rotation) {
        var b = 0.9 * 1.08
        return rect(name, x, y, 1308, 737, rotation, [b, b, b, b])
    }

    function test_outerBox_data() {
        return [
            { tag: "one screen", list: [rect("s", 966, 712, 1308, 736)],
              xy: [966, 712], wh: [1308, 736] },
            { tag: "2x2 centred on 4x3 m",
              list: [rect("1", 852, 883, 1308, 737), rect("2", 2160, 883, 1308, 737),
                     rect("3", 852, 1620, 1308, 737), rect("4", 2160, 1620, 1308, 737)],
              xy: [852, 883], wh: [2616, 1474] },
            { tag: "mixed order",
              list: [rect("r", 500, 40, 100, 100), rect("l", 10, 300, 50, 50), rect("t", 200, 5, 10, 10)],
              xy: [10, 5], wh: [590, 345] }
        ]
    }

    function test_outerBox(data) {
        compareList(Geometry.getMaxInsideXY(data.list), data.xy)
        compareList(Geometry.getMaxInsideWH(data.list), data.wh)
    }

    function test_pictureArea_data() {
        var bezels = [10, 2, 3, 5]     // top, bottom, left, right
        return [
            { tag: "upright", r: rect("r", 0, 0, 100, 50, 0, bezels), area: [3, 10, 95, 48] },
            { tag: "turned: the bottom bezel is at the top", r: rect("r", 0, 0, 100, 50, 180, bezels), area: [5, 2, 97, 40] },
            { tag: "other rotation counts as upright", r: rect("r", 20, 30, 100, 50, 90, bezels), area: [23, 40, 115, 78] }
        ]
    }

    function test_pictureArea(data) {
        compareList(Geometry.pictureArea(data.r), data.area)
    }

    function test_pictureBoxOfTwoByTwo() {
        var list = [lgScreen("1", 852, 883), lgScreen("2", 2160, 883), lgScreen("3", 852, 1620), lgScreen("4", 2160, 1620)]
        compareList(Geometry.getMaxInsideImageWH(list), [2614.056, 1472.056], 1e-6)
        compareList(Geometry.getInsidePoint(list, list[3]), [1308, 737, 2614.056, 1472.056], 1e-6)
        fuzzyCompare(Geometry.getLeftImage(list)[1], 852.972, 1e-9)
        fuzzyCompare(Geometry.getBottomImage(list)[1], 2357 - 0.972, 1e-9)
    }

    function test_pictureBoxFollowsATurnedScreen() {
        var upright = rect("u", 0, 0, 100, 50, 0, [10, 2, 3, 5])
        var turned = rect("t", 0, 0, 100, 50, 180, [10, 2, 3, 5])
        compareList(Geometry.getInsidePoint([upright], upright), [0, 0, 92, 38])
        compareList(Geometry.getInsidePoint([turned], turned), [0, 0, 92, 38])
        fuzzyCompare(Geometry.getTopImage([turned])[1], 2, 0)
        fuzzyCompare(Geometry.getTopImage([upright])[1], 10, 0)
    }

    function test_sides_data() {
        var box = { x: 100, y: 100, width: 300, height: 300 }
        return [
            { tag: "left of the middle", box: box, item: rect("i", 100, 100, 100, 100), left: true, top: true },
            { tag: "on the middle goes right and down", box: box, item: rect("i", 200, 200, 100, 100), left: false, top: false },
            { tag: "right of the middle", box: box, item: rect("i", 300, 300, 100, 100), left: false, top: false }
        ]
    }

    function test_sides(data) {
        compare(Geometry.isLeft(data.item, data.box), data.left)
        compare(Geometry.isTop(data.item, data.box), data.top)
    }

    function test_millimetreText_data() {
        return [
            { tag: "screen width", units: 1308, metres: 4, canvas: 4320, text: "1211.1mm" },
            { tag: "one metre", units: 1080, metres: 4, canvas: 4320, text: "1000mm" },
            { tag: "screen height on 3x2 m", units: 736, metres: 2, canvas: 2160, text: "681.5mm" },
            { tag: "2x2 box width", units: 2616, metres: 4, canvas: 4320, text: "2422.2mm" },
            { tag: "2x2 box height", units: 1474, metres: 3, canvas: 3240, text: "1364.8mm" },
            { tag: "3x3 box width", units: 3924, metres: 5, canvas: 5400, text: "3633.3mm" },
            { tag: "3x3 box height", units: 2210, metres: 4, canvas: 4320, text: "2046.3mm" },
            { tag: "middle screen down", units: 737, metres: 4, canvas: 4320, text: "682.4mm" },
            { tag: "nothing", units: 0, metres: 4, canvas: 4320, text: "0mm" }
        ]
    }

    function test_millimetreText(data) {
        compare(Geometry.millimetreText(data.units, data.metres, data.canvas), data.text)
    }

    function test_arrowCorners_data() {
        return [
            { tag: "top", dir: "top", corners: [[0, 20], [5, 0], [10, 20]] },
            { tag: "bottom", dir: "bottom", corners: [[0, 0], [5, 20], [10, 0]] },
            { tag: "left", dir: "left", corners: [[10, 0], [0, 10], [10, 20]] },
            { tag: "right", dir: "right", corners: [[0, 0], [10, 10], [0, 20]] },
            { tag: "unknown", dir: "up", corners: [] }
        ]
    }

    function test_arrowCorners(data) {
        compare(JSON.stringify(Geometry.arrowCorners(data.dir, 10, 20)), JSON.stringify(data.corners))
    }

    // --- crop rectangle editing -----------------------------------------------

    function test_hoverZone_data() {
        var U = undefined
        return [
            { tag: "top-left", p: [2, 2], free: [1, Qt.SizeFDiagCursor], keep: [-1, U] },
            { tag: "bottom-left", p: [2, 95], free: [3, Qt.SizeBDiagCursor], keep: [-1, U] },
            { tag: "left", p: [0, 50], free: [2, Qt.SizeHorCursor], keep: [12, Qt.SizeHorCursor] },
            { tag: "top-right", p: [195, 0], free: [7, Qt.SizeBDiagCursor], keep: [-1, U] },
            { tag: "bottom-right", p: [200, 100], free: [9, Qt.SizeFDiagCursor], keep: [-1, U] },
            { tag: "right", p: [191, 50], free: [8, Qt.SizeHorCursor], keep: [13, Qt.SizeHorCursor] },
            { tag: "top", p: [100, 9.5], free: [4, Qt.SizeVerCursor], keep: [10, Qt.SizeVerCursor] },
            { tag: "bottom", p: [100, 91], free: [6, Qt.SizeVerCursor], keep: [11, Qt.SizeVerCursor] },
            { tag: "middle", p: [10, 10], free: [5, Qt.ArrowCursor], keep: [5, Qt.ArrowCursor] },
            { tag: "middle at the inner band edge", p: [190, 90], free: [5, Qt.ArrowCursor], keep: [5, Qt.ArrowCursor] },
            { tag: "outside", p: [-1, 50], free: null, keep: null },
            { tag: "below", p: [50, 100.5], free: null, keep: null }
        ]
    }

    function test_hoverZone(data) {
        var cases = [[false, data.free], [true, data.keep]]
        for (var i = 0; i < cases.length; ++i) {
            var zone = Geometry.hoverZone(data.p[0], data.p[1], 200, 100, 10, cases[i][0])
            var expected = cases[i][1]
            if (expected === null) {
                compare(zone, null)
            } else {
                compare(zone.state, expected[0], "state, keep " + cases[i][0])
                compare(zone.cursor, expected[1], "cursor, keep " + cases[i][0])
            }
        }
    }

    // Rows: state, rectangle now, rectangle at the press, pointer, motion, expected rectangle.
    function test_dragCrop_data() {
        return [
            { tag: "move adds the motion", state: 0, r: [100, 100, 200, 100], p: [150, 150], d: [7, -3], out: [107, 97, 200, 100] },
            { tag: "move from the middle zone", state: 5, r: [100, 100, 200, 100], p: [150, 150], d: [7, -3], out: [107, 97, 200, 100] },
            { tag: "move found left of the edge drops the motion", state: 0, r: [-2, 100, 200, 100], p: [10, 150], d: [-5, 4], out: [0, 104, 200, 100] },
            { tag: "move found over the right edge", state: 0, r: [1730, 990, 200, 100], p: [1800, 1000], d: [5, 5], out: [1720, 980, 200, 100] },
            { tag: "move may end beyond the edge", state: 0, r: [1715, 0, 200, 100], p: [1800, 50], d: [10, 0], out: [1725, 0, 200, 100] },
            { tag: "left edge", state: 2, r: [100, 100, 200, 100], p: [110, 150], d: [10, 0], out: [110, 100, 190, 100] },
            { tag: "left edge past the canvas edge", state: 2, r: [10, 100, 210, 100], start: [100, 100, 200, 100], p: [-5, 150], d: [-20, 0], out: [0, 100, 300, 100] },
            { tag: "left edge at the width floor", state: 2, r: [100, 100, 26, 100], p: [105, 150], d: [5, 0], out: [100, 100, 25, 100] },
            { tag: "top edge past the canvas edge", state: 4, r: [100, 50, 200, 150], start: [100, 100, 200, 100], p: [150, 0], d: [0, -60], out: [100, 0, 200, 200] },
            { tag: "right edge", state: 8, r: [100, 100, 200, 100], p: [300, 150], d: [12, 0], out: [100, 100, 212, 100] },
            { tag: "right edge past the canvas edge", state: 8, r: [100, 100, 1810, 100], p: [1920, 150], d: [15, 0], out: [100, 100, 1820, 100] },
            { tag: "bottom edge at the canvas edge", state: 6, r: [100, 100, 200, 970], p: [150, 1080], d: [0, 5], out: [100, 100, 200, 980] },
            { tag: "bottom-left corner keeps the bottom at the edge", state: 3, r: [100, 100, 200, 970], p: [100, 1080], d: [0, 5], out: [100, 100, 200, 975] },
            { tag: "top-left corner", state: 1, r: [100, 100, 200, 100], p: [110, 110], d: [10, 10], out: [110, 110, 190, 90] },
            { tag: "top-right corner", state: 7, r: [100, 100, 200, 100], p: [300, 90], d: [5, -10], out: [100, 90, 205, 110] },
            { tag: "bottom-right corner", state: 9, r: [100, 100, 200, 100], p: [300, 200], d: [5, 10], out: [100, 100, 205, 110] },
            { tag: "height floor", state: 6, r: [100, 100, 200, 30], p: [150, 120], d: [0, -10], out: [100, 100, 200, 25] },
            { tag: "keep: right edge", state: 13, r: [0, 0, 160, 90], p: [200, 45], d: [160, 0], out: [0, 0, 320, 180] },
            { tag: "keep: right edge past the canvas edge", state: 13, r: [100, 0, 1800, 90], p: [1920, 45], d: [30, 0], out: [100, 0, 1820, 90] },
            { tag: "keep: left edge", state: 12, r: [100, 0, 320, 180], p: [260, 45], d: [160, 0], out: [260, 0, 160, 90] },
            { tag: "keep: top edge grows past the right edge", state: 10, r: [1800, 500, 160, 90], p: [1850, 410], d: [0, -90], out: [1800, 410, 320, 180] },
            { tag: "keep: top edge past the canvas edge", state: 10, r: [100, 20, 160, 90], start: [100, 50, 160, 90], p: [150, -1], d: [0, -40], out: [100, 0, 160, 140] },
            { tag: "keep: bottom edge", state: 11, r: [0, 0, 160, 90], p: [80, 180], d: [0, 90], out: [0, 0, 320, 180] },
            { tag: "keep: bottom edge past the canvas edge", state: 11, r: [0, 900, 160, 90], p: [80, 1080], d: [0, 90], out: [0, 900, 160, 180] },
            { tag: "keep: the floor breaks the proportion", state: 13, r: [0, 0, 40, 22.5], p: [30, 10], d: [-10, 0], out: [0, 0, 30, 25] },
            { tag: "keep: a corner changes nothing", state: -1, r: [100, 100, 200, 100], p: [300, 200], d: [50, 50], out: [100, 100, 200, 100] }
        ]
    }

    function test_dragCrop(data) {
        var r = { x: data.r[0], y: data.r[1], width: data.r[2], height: data.r[3] }
        var s = data.start || data.r
        var start = { x: s[0], y: s[1], width: s[2], height: s[3] }
        var out = Geometry.dragCrop(data.state, r, start, { x: data.p[0], y: data.p[1] },
                                    { x: data.d[0], y: data.d[1] }, 1920, 1080)
        compareRect(out, data.out)
        compare(r.x, data.r[0], "the given rectangle is left alone")
    }

    // --- screens on the wall --------------------------------------------------

    function test_keepInside_data() {
        return [
            { tag: "inside", pos: 100, size: 1308, limit: 4320, out: 100 },
            { tag: "left of the wall", pos: -5, size: 1308, limit: 4320, out: 0 },
            { tag: "over the far edge", pos: 3100, size: 1308, limit: 4320, out: 3012 },
            { tag: "exactly fitting", pos: 0, size: 4320, limit: 4320, out: 0 },
            { tag: "larger than the wall rests on the near edge", pos: -200, size: 5000, limit: 4320, out: 0 },
            { tag: "larger than the wall from the far side", pos: 300, size: 5000, limit: 4320, out: 0 }
        ]
    }

    function test_keepInside(data) {
        var out = Geometry.keepInside(data.pos, data.size, data.limit)
        compare(out, data.out)
        compare(Geometry.keepInside(out, data.size, data.limit), out, "the rule comes to rest")
    }

    function test_wallMetres_data() {
        return [
            { tag: "4", text: "4", value: 4 }, { tag: "1", text: "1", value: 1 },
            { tag: "37", text: "37", value: 37 }, { tag: "number", text: 12, value: 12 },
            { tag: "0", text: "0", value: null }, { tag: "38", text: "38", value: null },
            { tag: "empty", text: "", value: null }, { tag: "fraction", text: "4.5", value: null },
            { tag: "negative", text: "-3", value: null }, { tag: "word", text: "four", value: null },
            { tag: "huge", text: "99999999999999999999", value: null }
        ]
    }

    function test_wallMetres(data) {
        compare(Geometry.wallMetres(data.text), data.value)
    }

    function test_picturePlacement_data() {
        return [
            { tag: "lower-right quarter", crop: { x: 960, y: 540, width: 960, height: 540 }, out: [-100, -50, 200, 100] },
            { tag: "whole input", crop: { x: 0, y: 0, width: 1920, height: 1080 }, out: [0, 0, 100, 50] },
            { tag: "other shape stretches", crop: { x: 0, y: 0, width: 960, height: 1080 }, out: [0, 0, 200, 50] },
            { tag: "empty crop shows nothing", crop: { x: 0, y: 0, width: 0, height: 540 }, out: [0, 0, 0, 0] },
            { tag: "no crop shows nothing", crop: null, out: [0, 0, 0, 0] }
        ]
    }

    function test_picturePlacement(data) {
        var p = Geometry.picturePlacement({ x: 0, y: 0, width: 100, height: 50 }, data.crop, { width: 1920, height: 1080 })
        compareRect(p, data.out)
    }

    // --- zoom -----------------------------------------------------------------

    function test_fitFactor_data() {
        return [
            { tag: "4x3 m wall in 700x500", type: "auto", view: [700, 500], pic: [4320, 3240], f: 0.15 },
            { tag: "input in 2000x1200 never enlarges", type: "auto", view: [2000, 1200], pic: [1920, 1080], f: 1 },
            { tag: "width", type: "width", view: [700, 500], pic: [4320, 3240], f: 0.16 },
            { tag: "height", type: "height", view: [700, 500], pic: [4320, 3240], f: 0.15 },
            { tag: "width never enlarges", type: "width", view: [4000, 500], pic: [1920, 1080], f: 1 },
            { tag: "whole percent exactly", type: "width", view: [290, 5000], pic: [1000, 1000], f: 0.29 },
            { tag: "below the slider range", type: "auto", view: [100, 100], pic: [39960, 39960], f: 0 }
        ]
    }

    function test_fitFactor(data) {
        fuzzyCompare(Geometry.fitFactor(data.type, data.view[0], data.view[1], data.pic[0], data.pic[1]), data.f, 1e-12)
    }

    function test_zoomButtons_data() {
        return [
            { tag: "out", fn: "out", zoom: 1, out: 0.99 },
            { tag: "out at the bound", fn: "out", zoom: 0.05, out: 0.05 },
            { tag: "out tests before multiplying", fn: "out", zoom: 0.0505, out: 0.049995 },
            { tag: "in", fn: "in", zoom: 1, out: 1.01 },
            { tag: "in at the bound", fn: "in", zoom: 4, out: 4 },
            { tag: "in tests before multiplying", fn: "in", zoom: 3.99, out: 4.0299 }
        ]
    }

    function test_zoomButtons(data) {
        var out = data.fn === "out" ? Geometry.zoomOut(data.zoom, 0.01) : Geometry.zoomIn(data.zoom, 0.01)
        fuzzyCompare(out, data.out, 1e-12)
    }

    // Rows: zoom, rotation, dx, dy, ctrl -> zoom, rotation.
    function test_wheel_data() {
        return [
            { tag: "notch up at 1", w: [1, 0, 0, 120, false], out: [1.1, 0] },
            { tag: "notch down at 0.052", w: [0.052, 0, 0, -120, false], out: [0.05, 0] },
            { tag: "notch up at 3.8", w: [3.8, 0, 0, 120, false], out: [4, 0] },
            { tag: "notch down at 1", w: [1, 0, 0, -120, false], out: [0.9, 0] },
            { tag: "horizontal notch turns a degree", w: [1, 0, 120, 0, false], out: [1, 1] },
            { tag: "small horizontal step snaps back", w: [1, 0, 60, 0, false], out: [1, 0] },
            { tag: "horizontal step back to 0.5 snaps", w: [1, 1, -60, 0, false], out: [1, 0] },
            { tag: "ctrl notch turns 5 degrees", w: [1, 0, 0, 120, true], out: [1, 5] },
            { tag: "ctrl notch back returns to 0", w: [1, 5, 0, -120, true], out: [1, 0] },
            { tag: "ctrl below four fifths of a notch never turns", w: [1, 0, 0, 90, true], out: [1, 0] },
            { tag: "ctrl does not zoom", w: [2, 10, 0, 120, true], out: [2, 15] },
            { tag: "ctrl ignores the horizontal wheel", w: [2, 0, 120, 0, true], out: [2, 0] }
        ]
    }

    function test_wheel(data) {
        var w = data.w
        var out = Geometry.wheel(w[0], w[1], w[2], w[3], w[4])
        fuzzyCompare(out.zoom, data.out[0], 1e-12, "zoom")
        fuzzyCompare(out.rotation, data.out[1], 1e-12, "rotation")
    }

    function test_sliderValue_data() {
        return [
            { tag: "on the grid", v: 1.1000000000000001, out: 1.1 },
            { tag: "nearest grid point", v: 0.98010, out: 0.98 },
            { tag: "below the range", v: 0.0468, out: 0.05 },
            { tag: "above the range", v: 4.18, out: 4 }
        ]
    }

    function test_sliderValue(data) {
        compare(Geometry.sliderValue(data.v), data.out)
    }

    function test_zoomText_data() {
        return [
            { tag: "1", zoom: 1, text: "100.0%" },
            { tag: "0.25", zoom: 0.25, text: "25.0%" },
            { tag: "0.153", zoom: 0.153, text: "15.3%" },
            { tag: "4", zoom: 4, text: "400.0%" }
        ]
    }

    function test_zoomText(data) {
        compare(Geometry.zoomText(data.zoom), data.text)
    }
}
