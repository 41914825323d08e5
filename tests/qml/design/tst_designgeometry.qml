import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3/geometry.js" as Geometry

// The arithmetic of the wall design: rounding, the wall size from the first cell,
// millimetres on the wall, centring and the derivation of the crop rectangles.
TestCase {
    name: "DesignGeometry"

    function test_roundHalfAway_data() {
        return [
            { tag: "half up", v: 2.5, n: 3 },
            { tag: "half of a negative goes down", v: -2.5, n: -3 },
            { tag: "below a half", v: 711.49, n: 711 },
            { tag: "just below a half", v: 0.49999999999999994, n: 0 },
            { tag: "negative below a half is 0, not -0", v: -0.4, n: 0 },
            { tag: "whole", v: 852, n: 852 },
            { tag: "screen width after centring", v: 2274.156, n: 2274 },
        ]
    }

    function test_roundHalfAway(row) {
        var n = Geometry.roundHalfAway(row.v)
        compare(n, row.n)
        compare(String(n), Number(row.v).toFixed(0) === "-0" ? "0" : Number(row.v).toFixed(0))
    }

    function test_wallSizeFromFirstCell_data() {
        var lg = { bezelLeft: 0.9, displayAreaWidth: 1209.6, bezelRight: 0.9,
                   bezelTop: 0.9, displayAreaHeight: 680.4, bezelBottom: 0.9 }
        var wide = { bezelLeft: 0, displayAreaWidth: 1211.4, bezelRight: 0,
                     bezelTop: 0, displayAreaHeight: 682.2, bezelBottom: 0 }
        return [
            { tag: "1 x 1 LG 55VM5B", cell: lg, cols: 1, rows: 1, width: 3, height: 2 },
            { tag: "2 x 2 LG 55VM5B", cell: lg, cols: 2, rows: 2, width: 4, height: 3 },
            { tag: "2 rows x 3 columns", cell: lg, cols: 3, rows: 2, width: 5, height: 3 },
            { tag: "thirty columns beyond the dialog's range", cell: wide, cols: 30, rows: 1, width: 38, height: 2 },
            { tag: "sizes as numeric texts add as numbers", cell: { bezelLeft: "0.9", displayAreaWidth: "1209.6",
                bezelRight: "0.9", bezelTop: "0.9", displayAreaHeight: "680.4", bezelBottom: "0.9" },
              cols: 2, rows: 2, width: 4, height: 3 },
        ]
    }

    function test_wallSizeFromFirstCell(row) {
        compare(Geometry.wallSizeFor(row.cell, row.cols, row.rows), { width: row.width, height: row.height })
    }

    function test_wallSizeOfCellWithoutSizes() {
        compare(Geometry.wallSizeFor({ manufacturer: "LG" }, 1, 1), null)
    }

    function test_millimetresOnTheWall() {
        // 1.08 units a millimetre whatever the wall's size.
        fuzzyCompare(Geometry.millimetresToUnits(1211.4, 3240, 3), 1308.312, 1e-9)
        fuzzyCompare(Geometry.millimetresToUnits(682.2, 2160, 2), 736.776, 1e-9)
        fuzzyCompare(Geometry.millimetresToUnits(0.9, 4320, 4), 0.972, 1e-12)
    }

    function test_centredPosition_data() {
        var w = 1308.312
        var h = 736.776
        var box2 = [2 * w, 2 * h]
        return [
            { tag: "1 x 1 on 3 x 2 m", p: [0, 0, w, h], b: [3240, 2160], s: [w, h], o: [0, 0],
              text: "966.712.2274.1448" },
            { tag: "2 x 2 top left", p: [0, 0, w, h], b: [4320, 3240], s: box2, o: [0, 0],
              text: "852.883.2160.1620" },
            { tag: "2 x 2 top right", p: [w, 0, 2 * w, h], b: [4320, 3240], s: box2, o: [0, 0],
              text: "2160.883.3468.1620" },
            { tag: "2 x 2 bottom left", p: [0, h, w, 2 * h], b: [4320, 3240], s: box2, o: [0, 0],
              text: "852.1620.2160.2357" },
            { tag: "2 x 2 bottom right", p: [w, h, 2 * w, 2 * h], b: [4320, 3240], s: box2, o: [0, 0],
              text: "2160.1620.3468.2357" },
            { tag: "odd margin settles on the half's far side", p: [966, 0, 2273, 10], b: [3240, 10],
              s: [1307, 10], o: [966, 0], text: "967.0.2274.10" },
            { tag: "the settled box stays", p: [967, 0, 2274, 10], b: [3240, 10],
              s: [1307, 10], o: [967, 0], text: "967.0.2274.10" },
            { tag: "a box beyond the top left moves in", p: [-20, -10, 100, 50], b: [1920, 1080],
              s: [120, 60], o: [-20, -10], text: "900.510.1020.570" },
        ]
    }

    function test_centredPosition(row) {
        compare(Geometry.centredPosition(row.p, row.b, row.s, row.o), row.text)
    }

    function test_syncPosition_data() {
        // The 2 x 2 wall of LG 55VM5B centred on 4 x 3 m: picture box 2614.056 x 1472.056,
        // the height governs.
        var box = [2614.056, 1472.056]
        return [
            { tag: "1 x 1 fills the input", q: [0, 0, 1306.056, 734.056], p: [1306.056, 734.056],
              text: "0.0.1920.1080" },
            { tag: "2 x 2 top left", q: [0, 0, 1306.056, 735.056], p: box, text: "1.0.959.539" },
            { tag: "2 x 2 top right", q: [1308, 0, 2614.056, 735.056], p: box, text: "961.0.1919.539" },
            { tag: "2 x 2 bottom left", q: [0, 737, 1306.056, 1472.056], p: box, text: "1.541.959.1080" },
            { tag: "2 x 2 bottom right", q: [1308, 737, 2614.056, 1472.056], p: box, text: "961.541.1919.1080" },
            { tag: "a tie lets the height govern", q: [0, 0, 960, 540], p: [1920, 1080], text: "0.0.960.540" },
            { tag: "a tall box is centred across", q: [0, 0, 100, 200], p: [100, 200], text: "690.0.1230.1080" },
        ]
    }

    function test_syncPosition(row) {
        compare(Geometry.syncPosition(row.q, row.p, [1920, 1080]), row.text)
    }

    function test_syncOfAnEmptyPictureBoxPlacesNothing() {
        // Screens without picture areas give no position, which setPoint passes over.
        compare(Geometry.parsePosition(Geometry.syncPosition([0, 0, 0, 0], [0, 0], [1920, 1080])), null)
    }
}
