import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3/project.js" as Project
import "designdata.js" as Data

// The project document: its members in order, the check that a read document passes
// before anything is restored, and the path of a file URL.
TestCase {
    name: "ProjectCheck"

    function test_composeKeepsTheOrder() {
        var doc = Project.compose({ rows: 1, cols: 2, totalOutputs: 2, monitors: [] },
                                  { wallWidth: 4, wallHeight: 3, layout: [] })
        compare(Object.keys(doc), ["type", "version", "rows", "cols", "totalOutputs", "monitors",
                                   "wallWidth", "wallHeight", "layout"])
        compare(JSON.stringify(doc).slice(0, 38), "{\"type\":\"KRPJ\",\"version\":\"1\",\"rows\":1,")
    }

    function test_documentsTheSystemWritesPass_data() {
        return [
            { tag: "as written", change: function (d) { } },
            { tag: "0 x 0 without screens", change: function (d) {
                d.rows = 0; d.cols = 0; d.totalOutputs = 0; d.monitors = []; d.layout = [] } },
            { tag: "rows above 99 are held later", change: function (d) { d.rows = 150 } },
            { tag: "a custom picture on a drive", change: function (d) {
                d.sampleSource = 6; d.sampleSourcePath = "file:///C:/Pictures/wall.jpg" } },
            { tag: "a custom picture on Linux", change: function (d) {
                d.sampleSource = 6; d.sampleSourcePath = "file:///home/me/Bilder/Wand.png" } },
            { tag: "a crop beyond the input's left edge", change: function (d) { d.layout[0].monitorCRX = "-3.00" } },
            { tag: "numbers in the file that disagree", change: function (d) { d.layout[0].indexUnique = 99 } },
            { tag: "a 38 m wall", change: function (d) { d.wallWidth = 38 } },
            { tag: "the wall a new layout of 99 x 99 of its screens gets", change: function (d) {
                d.wallWidth = 121; d.wallHeight = 69 } },
            { tag: "a wide wall for a wide model in the second screen", change: function (d) {
                d.layout[1].displayAreaWidth = 5000; d.wallWidth = 497 } },
            { tag: "cells without a catalogue position", change: function (d) {
                d.monitors[0].manufacturerIndex = -1; d.monitors[0].modelIndex = -1 } },
            { tag: "the largest catalogue positions", change: function (d) {
                d.monitors[0].manufacturerIndex = 2147483647; d.monitors[0].modelIndex = 2147483647 } },
            { tag: "fewer cells than the grid holds", change: function (d) { d.rows = 3; d.cols = 3 } },
            { tag: "a screen at the wall's corner", change: function (d) {
                d.layout[0].monitorPRX = "0.00"; d.layout[0].monitorPRY = "-0.00" } },
            { tag: "bezels of 0", change: function (d) { d.monitors[1].bezelLeft = 0; d.layout[1].bezelTop = 0 } },
            { tag: "names outside Latin-1", change: function (d) { d.layout[0].manufacturer = "Écran Süd 表示" } },
            { tag: "members the system does not know", change: function (d) { d.comment = "x" } },
            { tag: "a character beyond the first plane, as a pair of escapes", change: function (d) {
                d.layout[0].model = "\ud83d\ude00 55"; d.currentMonitorModel = "\ud83d\ude00 55" } },
            { tag: "a cell and a screen without a model", change: function (d) {
                var cell = d.monitors[0]
                var entry = d.layout[0]
                cell.manufacturer = cell.model = entry.manufacturer = entry.model = ""
                var lengths = ["displayAreaWidth", "displayAreaHeight", "bezelTop", "bezelBottom", "bezelLeft", "bezelRight"]
                for (var i = 0; i < lengths.length; ++i)
                    cell[lengths[i]] = entry[lengths[i]] = 0 } },
            { tag: "a display area of 1 mm", change: function (d) { d.layout[0].displayAreaHeight = 1; d.monitors[1].displayAreaWidth = 1 } },
            // A wall made smaller through the dialog leaves the screens of a longer row
            // where they were.
            { tag: "a screen 95 m along a 5 m wall, where 99 screens in a row reach", change: function (d) {
                d.wallWidth = 5; d.layout[1].monitorPRX = "102600.00" } },
            { tag: "a screen at the right edge of the largest wall", change: function (d) {
                d.layout[1].monitorPRX = "129371.69" } },
            { tag: "a screen at the bottom edge of the largest wall", change: function (d) {
                d.layout[0].monitorPRY = (69 * 1080 - 682.2 * 1.08).toFixed(2) } },
            { tag: "screens in the 16th of 16 controllers", change: function (d) {
                var entries = []
                for (var i = 0; i < 16; ++i) {
                    var e = Data.copy(d.layout[0])
                    e.deviceIndex = i + 1
                    entries.push(e)
                }
                d.layout = entries } },
        ]
    }

    function test_documentsTheSystemWritesPass(row) {
        var doc = Data.projectDocument()
        row.change(doc)
        compare(Project.check(doc), "")
    }

    function test_malformedDocumentsFail_data() {
        return [
            { tag: "not an object", change: function (d) { return [d] }, problem: "it holds no project" },
            { tag: "null", change: function (d) { return null }, problem: "it holds no project" },
            { tag: "a member missing", change: function (d) { delete d.layout }, problem: "\"layout\" is missing" },
            { tag: "type missing", change: function (d) { delete d.type }, problem: "\"type\" is missing" },
            { tag: "rows as text", change: function (d) { d.rows = "2" }, problem: "\"rows\" is not a whole number" },
            { tag: "rows with a fraction", change: function (d) { d.rows = 1.5 }, problem: "\"rows\" is not a whole number" },
            { tag: "rows beyond exact numbers", change: function (d) { d.rows = 1e21 }, problem: "\"rows\" is not a whole number" },
            { tag: "keepAspectRatio as text", change: function (d) { d.keepAspectRatio = "true" },
              problem: "\"keepAspectRatio\" is not true or false" },
            { tag: "monitors not a list", change: function (d) { d.monitors = {} }, problem: "\"monitors\" is not a list" },
            { tag: "a cell that is no object", change: function (d) { d.monitors[1] = 3 },
              problem: "screen cell 2: it is not a cell" },
            { tag: "a cell without its model", change: function (d) { delete d.monitors[0].model },
              problem: "screen cell 1: \"model\" is missing" },
            { tag: "a cell of infinite width", change: function (d) { d.monitors[0].displayAreaWidth = Infinity },
              problem: "screen cell 1: \"displayAreaWidth\" is not a number of at most 1000000" },
            { tag: "a cell turned by 90", change: function (d) { d.monitors[0].currentRotation = 90 },
              problem: "screen cell 1: \"currentRotation\" is not 0 or 180" },
            { tag: "a wall of 0 m", change: function (d) { d.wallWidth = 0 },
              problem: "the wall size must be whole metres from 1 to 37" },
            { tag: "a wall of -4 m", change: function (d) { d.wallHeight = -4 },
              problem: "the wall size must be whole metres from 1 to 37" },
            { tag: "a huge wall", change: function (d) { d.wallHeight = 9007199254740991 },
              problem: "the wall size must be whole metres from 1 to 37, or no larger than 99 rows and columns of its screens (121 x 69 m)" },
            { tag: "a 1000 m wall", change: function (d) { d.wallWidth = 1000 },
              problem: "the wall size must be whole metres from 1 to 37, or no larger than 99 rows and columns of its screens (121 x 69 m)" },
            { tag: "a wall a metre wider than 99 columns", change: function (d) { d.wallWidth = 122 },
              problem: "the wall size must be whole metres from 1 to 37, or no larger than 99 rows and columns of its screens (121 x 69 m)" },
            { tag: "a 38 m wall without screens", change: function (d) { d.wallWidth = 38; d.layout = [] },
              problem: "the wall size must be whole metres from 1 to 37, or no larger than 99 rows and columns of its screens (37 x 37 m)" },
            { tag: "negative rows", change: function (d) { d.rows = -1 }, problem: "\"rows\" is negative" },
            { tag: "negative columns", change: function (d) { d.cols = -2; d.monitors = [] }, problem: "\"cols\" is negative" },
            { tag: "negative total outputs", change: function (d) { d.totalOutputs = -4 },
              problem: "\"totalOutputs\" is negative" },
            { tag: "0 rows of 2 columns holding 4 cells", change: function (d) {
                d.rows = 0; d.monitors = d.monitors.concat(Data.copy(d.monitors)) },
              problem: "it has 4 screen cells for 0 rows of 2 columns" },
            { tag: "a cell more than the grid", change: function (d) { d.monitors.push(Data.copy(d.monitors[0])) },
              problem: "it has 3 screen cells for 1 rows of 2 columns" },
            { tag: "150 rows held at 99 holding more cells", change: function (d) {
                d.rows = 150; d.cols = 1
                var cell = d.monitors[0]
                d.monitors = []
                for (var i = 0; i < 100; ++i)
                    d.monitors.push(Data.copy(cell)) },
              problem: "it has 100 screen cells for 99 rows of 1 columns" },
            { tag: "a maker position past 32 bits", change: function (d) { d.monitors[1].manufacturerIndex = 1099511627776 },
              problem: "screen cell 2: \"manufacturerIndex\" is not a list position from -1 to 2147483647" },
            { tag: "a model position of 2^31", change: function (d) { d.monitors[0].modelIndex = 2147483648 },
              problem: "screen cell 1: \"modelIndex\" is not a list position from -1 to 2147483647" },
            { tag: "a model position of -2", change: function (d) { d.monitors[0].modelIndex = -2 },
              problem: "screen cell 1: \"modelIndex\" is not a list position from -1 to 2147483647" },
            { tag: "a cell number past 32 bits", change: function (d) { d.monitors[0].index = 4294967297 },
              problem: "screen cell 1: \"index\" is not a list position from -1 to 2147483647" },
            { tag: "a cell of negative area", change: function (d) { d.monitors[0].displayAreaHeight = -680.4 },
              problem: "screen cell 1: \"displayAreaHeight\" is negative" },
            { tag: "a cell of a negative bezel", change: function (d) { d.monitors[1].bezelRight = -0.9 },
              problem: "screen cell 2: \"bezelRight\" is negative" },
            { tag: "a screen of negative width", change: function (d) { d.layout[0].displayAreaWidth = -1209.6 },
              problem: "placed screen 1: \"displayAreaWidth\" is negative" },
            { tag: "a screen of a negative bezel", change: function (d) { d.layout[1].bezelBottom = -0.9 },
              problem: "placed screen 2: \"bezelBottom\" is negative" },
            { tag: "a screen left of the wall", change: function (d) { d.layout[0].monitorPRX = "-5.00" },
              problem: "placed screen 1: \"monitorPRX\" is negative" },
            { tag: "a screen above the wall", change: function (d) { d.layout[1].monitorPRY = "-0.01" },
              problem: "placed screen 2: \"monitorPRY\" is negative" },
            { tag: "a crop of negative width", change: function (d) { d.layout[0].monitorCRWidth = "-960.00" },
              problem: "placed screen 1: \"monitorCRWidth\" is negative" },
            { tag: "a crop of negative height", change: function (d) { d.layout[1].monitorCRHeight = "-1.00" },
              problem: "placed screen 2: \"monitorCRHeight\" is negative" },
            { tag: "sampleSource 7", change: function (d) { d.sampleSource = 7 },
              problem: "\"sampleSource\" must be from 0 to 6" },
            { tag: "sampleSource -1", change: function (d) { d.sampleSource = -1 },
              problem: "\"sampleSource\" must be from 0 to 6" },
            { tag: "a picture from the network", change: function (d) { d.sampleSourcePath = "http://example.com/a.jpg" },
              problem: "the sample picture is not a local file" },
            { tag: "a screen that is no object", change: function (d) { d.layout[0] = "screen" },
              problem: "placed screen 1: it is not a screen" },
            { tag: "a position that is a number", change: function (d) { d.layout[1].monitorPRX = 852 },
              problem: "placed screen 2: \"monitorPRX\" is not a text holding a number" },
            { tag: "a position that is no number", change: function (d) { d.layout[1].monitorCRY = "abc" },
              problem: "placed screen 2: \"monitorCRY\" is not a text holding a number" },
            { tag: "a huge position", change: function (d) { d.layout[0].monitorPRX = "1" + "0".repeat(400) + ".00" },
              problem: "placed screen 1: \"monitorPRX\" is not a text holding a number" },
            { tag: "an output resolution of 6", change: function (d) { d.layout[0].outputResoluton = 6 },
              problem: "placed screen 1: \"outputResoluton\" is not an output resolution from 0 to 5" },
            { tag: "positions missing", change: function (d) { delete d.layout[0].positions },
              problem: "placed screen 1: \"positions\" is missing" },
            { tag: "deviceIndex 0", change: function (d) { d.layout[0].deviceIndex = 0 },
              problem: "placed screen 1: \"deviceIndex\" must be from 1 to 2" },
            { tag: "deviceIndex beyond the list", change: function (d) { d.layout[1].deviceIndex = 3 },
              problem: "placed screen 2: \"deviceIndex\" must be from 1 to 2" },
            { tag: "monitorIndex 0", change: function (d) { d.layout[0].monitorIndex = 0 },
              problem: "placed screen 1: \"monitorIndex\" must be from 1 to 9" },
            { tag: "monitorIndex 10", change: function (d) { d.layout[1].monitorIndex = 10 },
              problem: "placed screen 2: \"monitorIndex\" must be from 1 to 9" },
            { tag: "two screens for one slot", change: function (d) { d.layout[1].monitorIndex = 1 },
              problem: "placed screen 2: its slot 1 of device 1 is taken by another screen" },
            { tag: "a lone high surrogate in a maker", change: function (d) { d.monitors[0].manufacturer = "L\ud83dG" },
              problem: "screen cell 1: \"manufacturer\" holds \\ud83d, half of a character without its other half" },
            { tag: "a lone low surrogate at the end of a model", change: function (d) { d.layout[1].model = "55VM5B\ude00" },
              problem: "placed screen 2: \"model\" holds \\ude00, half of a character without its other half" },
            { tag: "two high surrogates", change: function (d) { d.currentMonitorManufacturer = "\ud83d\ud83d\ude00" },
              problem: "\"currentMonitorManufacturer\" holds \\ud83d, half of a character without its other half" },
            { tag: "a high surrogate at the end of the picture", change: function (d) {
                d.sampleSource = 6; d.sampleSourcePath = "file:///home/me/\ud83d" },
              problem: "\"sampleSourcePath\" holds \\ud83d, half of a character without its other half" },
            { tag: "a screen of 1e-320 mm", change: function (d) { d.layout[1].displayAreaWidth = 1e-320 },
              problem: "placed screen 2: \"displayAreaWidth\" is too small: a display area is 0 (no model) or at least 1 mm" },
            { tag: "a cell half a millimetre high", change: function (d) { d.monitors[1].displayAreaHeight = 0.5 },
              problem: "screen cell 2: \"displayAreaHeight\" is too small: a display area is 0 (no model) or at least 1 mm" },
            { tag: "a screen 90 m below a 5 m wall", change: function (d) { d.wallHeight = 5; d.layout[0].monitorPRY = "102600.00" },
              problem: "placed screen 1: it lies outside the largest wall of its screens (121 x 69 m)" },
            { tag: "a screen past the right edge of the largest wall", change: function (d) { d.layout[1].monitorPRX = "129373.00" },
              problem: "placed screen 2: it lies outside the largest wall of its screens (121 x 69 m)" },
            { tag: "more than 144 screens", change: function (d) {
                var entries = []
                for (var i = 0; i < 145; ++i)
                    entries.push(d.layout[0])
                d.layout = entries },
              problem: "it places more than 144 screens" },
        ]
    }

    function test_malformedDocumentsFail(row) {
        var doc = Data.projectDocument()
        var changed = row.change(doc)
        compare(Project.check(changed === undefined ? doc : changed), row.problem)
    }

    function test_localPath_data() {
        return [
            { tag: "a drive path", url: "file:///C:/Projects/wall.vwp", path: "C:/Projects/wall.vwp" },
            { tag: "a path from the root", url: "file:///home/me/wall.vwp", path: "/home/me/wall.vwp" },
            { tag: "escapes are decoded", url: "file:///tmp/My%20Wall%20100%25.vwp", path: "/tmp/My Wall 100%.vwp" },
            { tag: "names outside Latin-1", url: "file:///tmp/%C3%89cran%20%E8%A1%A8%E7%A4%BA.vwp", path: "/tmp/Écran 表示.vwp" },
            { tag: "a decoded URL text", url: "file:///tmp/Écran 表示.vwp", path: "/tmp/Écran 表示.vwp" },
            { tag: "a stray percent sign", url: "file:///tmp/50%.vwp", path: "/tmp/50%.vwp" },
            { tag: "a network share", url: "file://server/share/wall.vwp", path: "//server/share/wall.vwp" },
            { tag: "a path already", url: "/tmp/wall.vwp", path: "/tmp/wall.vwp" },
        ]
    }

    function test_localPath(row) {
        compare(Project.localPath(row.url), row.path)
    }

    function test_localPathOfAUrlObject() {
        compare(Project.localPath(Qt.resolvedUrl("file:///C:/Projects/wall.vwp")), "C:/Projects/wall.vwp")
    }
}
