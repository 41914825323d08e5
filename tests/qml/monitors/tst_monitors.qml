import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3/monitors.js" as Monitors

// Guards the built-in model list that seeds an empty catalogue: its shape, its
// makers and their order, the rows other code relies on, and that every value
// makes sense for a physical display.
TestCase {
    id: testCase
    name: "BuiltInMonitors"

    readonly property var fields: ["manufacturer", "model", "screenWidth", "screenHeight",
        "bezelLeft", "bezelRight", "bezelTop", "bezelBottom",
        "resolutionWidth", "resolutionHeight", "refreshRate"]

    // Every maker in list order with its number of rows.
    readonly property var makers: [
        ["(Projector)", 46], ["(SDI)", 5], ["3M", 1], ["AGNeovo", 1], ["AOC", 3], ["Acer", 2],
        ["AllSee", 10], ["Asus", 6], ["Barco", 6], ["BenQ", 8], ["Christie", 11], ["Dell", 11],
        ["Delta", 4], ["Digitalview", 1], ["DynaScan", 8], ["EIZO", 6], ["Eyevis", 10],
        ["Finlux", 2], ["Flame", 1], ["GPO", 1], ["Gateway", 1], ["HP", 2], ["Hanns-G", 1],
        ["Hantarex", 1], ["Hisense", 1], ["Hyundai", 1], ["Hyundai ", 1], ["Ken Brown", 1],
        ["LG", 71], ["LG OLED", 1], ["Lenovo", 2], ["Leyard", 1], ["LiteMaxx", 1], ["Mecer", 1],
        ["Mitsubishi", 3], ["NEC", 58], ["Optoma", 1], ["Orion", 17], ["PHILIPS", 3],
        ["PVision", 1], ["Panasonic", 23], ["Philips", 46], ["Planar", 20], ["PrimeView", 1],
        ["Prysm", 1], ["SEP 55", 1], ["Samsung", 116], ["Sharp", 35], ["Sonovts", 1], ["Sony", 4],
        ["Toshiba", 6], ["ViewSonic", 2], ["Viewsonic", 1], ["Vizio", 3], ["WBOX", 2],
        ["iiyama", 13], ["primeview", 1]
    ]

    // Makers of the rows with four zero bezels, in list order, and how many such rows each has.
    readonly property var zeroBezelMakers: [
        ["(Projector)", 46], ["(SDI)", 5], ["Christie", 5], ["Leyard", 1], ["Prysm", 1], ["Sony", 1]
    ]

    property var entries: []

    function initTestCase() {
        entries = Monitors.getMonitors().entries
    }

    function rowName(row) {
        return JSON.stringify(row[0]) + " " + JSON.stringify(row[1])
    }

    function isSource(row) {
        return row[0] === "(Projector)" || row[0] === "(SDI)"
    }

    function hasNoBezel(row) {
        return row[4] === 0 && row[5] === 0 && row[6] === 0 && row[7] === 0
    }

    function test_shape() {
        const list = Monitors.getMonitors()
        compare(Object.keys(list).sort(), ["entries", "fields"])
        compare(list.fields, fields)
        compare(list.entries.length, 588)
    }

    function test_eachCallGivesItsOwnList() {
        const first = Monitors.getMonitors()
        first.entries[0][0] = "changed"
        first.entries.pop()
        first.fields.pop()
        const second = Monitors.getMonitors()
        compare(second.entries.length, 588)
        compare(second.entries[0][0], "(Projector)")
        compare(second.fields.length, 11)
    }

    function test_valueKinds() {
        for (let i = 0; i < entries.length; ++i) {
            const row = entries[i]
            const name = "row " + i + " " + rowName(row)
            verify(Array.isArray(row) && row.length === 11, name + ": eleven values")
            verify(typeof row[0] === "string" && row[0].length > 0, name + ": maker is text")
            verify(typeof row[1] === "string" && row[1].length > 0, name + ": model is text")
            for (let c = 2; c < 11; ++c)
                verify(typeof row[c] === "number" && isFinite(row[c]),
                       name + ": " + fields[c] + " is a number")
            verify(row[2] > 0 && row[3] > 0, name + ": display area is positive")
            for (let b = 4; b < 8; ++b)
                verify(row[b] >= 0 && row[b] <= 60, name + ": " + fields[b] + " within 0..60 mm")
            verify(Number.isInteger(row[8]) && row[8] > 0 && Number.isInteger(row[9]) && row[9] > 0,
                   name + ": resolution is whole pixels")
            verify(row[10] >= 24 && row[10] <= 240, name + ": refresh rate within 24..240 Hz")
        }
    }

    function test_areaMatchesResolution() {
        for (let i = 0; i < entries.length; ++i) {
            const row = entries[i]
            const areaAspect = row[2] / row[3]
            const pixelAspect = row[8] / row[9]
            verify(Math.abs(areaAspect / pixelAspect - 1) < 0.01,
                   rowName(row) + ": area " + row[2] + " x " + row[3]
                   + " does not match " + row[8] + " x " + row[9])
            // A pixel pitch outside this range means swapped or mistyped columns.
            const pitch = row[2] / row[8]
            verify(pitch >= 0.1 && pitch <= 3, rowName(row) + ": pixel pitch " + pitch + " mm")
        }
    }

    function test_makersInOrderWithTheirCounts() {
        const seen = []
        for (let i = 0; i < entries.length; ++i) {
            const maker = entries[i][0]
            if (seen.length === 0 || seen[seen.length - 1][0] !== maker)
                seen.push([maker, 0])
            seen[seen.length - 1][1] += 1
        }
        compare(seen, makers)
    }

    function test_sortedByMakerThenModelWithoutRepeats() {
        for (let i = 1; i < entries.length; ++i) {
            const a = entries[i - 1]
            const b = entries[i]
            // Plain string comparison orders by character code.
            verify(a[0] < b[0] || (a[0] === b[0] && a[1] < b[1]),
                   rowName(a) + " must come before " + rowName(b))
        }
    }

    function test_firstAndLastRow() {
        compare([entries[0][0], entries[0][1]], ["(Projector)", "1024x576"])
        const last = entries[entries.length - 1]
        compare([last[0], last[1]], ["primeview", "prv554kled"])
    }

    function test_knownRows_data() {
        return [
            { tag: "projector 1024x576", row: ["(Projector)", "1024x576", 1024, 576, 0, 0, 0, 0, 1024, 576, 60] },
            { tag: "projector 1920x1080", row: ["(Projector)", "1920x1080", 1920, 1080, 0, 0, 0, 0, 1920, 1080, 60] },
            { tag: "projector 3840x2160", row: ["(Projector)", "3840x2160", 3840, 2160, 0, 0, 0, 0, 3840, 2160, 30] },
            { tag: "SDI 720x488", row: ["(SDI)", "720x488", 720, 488, 0, 0, 0, 0, 720, 488, 59.94] },
            { tag: "Christie FHD461-X", row: ["Christie", "FHD461-X", 1017.6, 572.4, 3.8, 2.4, 3.7, 2.3, 1920, 1080, 60] },
            { tag: "Hyundai with trailing blank", row: ["Hyundai ", "D55LFB", 1209, 680.4, 3.5, 3.5, 3.5, 3.5, 1920, 1080, 60] },
            { tag: "LG 55VM5B", row: ["LG", "55VM5B", 1209.6, 680.4, 0.9, 0.9, 0.9, 0.9, 1920, 1080, 60] },
            { tag: "primeview prv554kled", row: ["primeview", "prv554kled", 1209.55, 680.21, 6.99, 6.99, 8.51, 8.51, 1920, 1080, 60] }
        ]
    }

    function test_knownRows(data) {
        const found = entries.filter(function (row) {
            return row[0] === data.row[0] && row[1] === data.row[1]
        })
        compare(found.length, 1)
        compare(found[0], data.row)
    }

    function test_pictureSourcesAreTheirResolution() {
        let sources = 0
        for (let i = 0; i < entries.length; ++i) {
            const row = entries[i]
            if (!isSource(row))
                continue
            ++sources
            compare(row[1], row[8] + "x" + row[9], rowName(row) + ": model is the resolution")
            compare([row[2], row[3]], [row[8], row[9]], rowName(row) + ": area is the resolution")
            verify(hasNoBezel(row), rowName(row) + ": no bezels")
        }
        compare(sources, 51)
    }

    function test_zeroBezelRows() {
        const counts = []
        let total = 0
        for (let i = 0; i < entries.length; ++i) {
            const row = entries[i]
            if (!hasNoBezel(row))
                continue
            if (counts.length === 0 || counts[counts.length - 1][0] !== row[0])
                counts.push([row[0], 0])
            counts[counts.length - 1][1] += 1
            ++total
        }
        compare(counts, zeroBezelMakers)
        compare(total, 59)
    }
}
