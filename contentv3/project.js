.pragma library
.import "geometry.js" as Geometry

// Project files: the document of a design, the check that a read document passes before
// anything of it is restored, and the local path of a file URL.

// Bounds of what a design can hold. Lengths are millimetres or canvas units.
var maximumLength = 1e6
var maximumGridSide = 99
var maximumCells = maximumGridSide * maximumGridSide
var maximumScreens = 144
var slotsPerDevice = 9
var sampleSourceCount = 7
// Positions in a catalogue list, kept in 32-bit numbers; -1 is no position.
var maximumListPosition = 2147483647
// The smallest display area, mm, in each direction: below it a screen is less than a
// canvas unit on the wall, drawn as nothing. 0 is a cell or screen without a model.
var minimumDisplayArea = 1
// Wall canvas units to a millimetre, and the rounding of the positions as written.
var unitsPerMillimetre = Geometry.unitsPerMetre / 1000
var positionAllowance = 1

// Member kinds: "string", "boolean", "array"; "integer" (exact in a double); "number"
// (finite, within maximumLength); "decimal" (a text holding such a number, as
// toFixed(2) writes it); "resolution" (0 to 5), "rotation" (0 or 180) and "position"
// (a list position, -1 to maximumListPosition).
var documentMembers = [
    ["type", "string"], ["version", "string"],
    ["rows", "integer"], ["cols", "integer"], ["totalOutputs", "integer"],
    ["monitors", "array"],
    ["currentMonitorManufacturer", "string"], ["currentMonitorModel", "string"],
    ["currentMonitorResolution", "integer"],
    ["wallWidth", "integer"], ["wallHeight", "integer"],
    ["sampleSource", "integer"], ["sampleSourcePath", "string"],
    ["keepAspectRatio", "boolean"], ["layout", "array"]
]

var cellMembers = [
    ["index", "position"], ["manufacturerIndex", "position"], ["manufacturer", "string"],
    ["modelIndex", "position"], ["model", "string"],
    ["displayAreaWidth", "number"], ["displayAreaHeight", "number"],
    ["bezelTop", "number"], ["bezelBottom", "number"], ["bezelLeft", "number"], ["bezelRight", "number"],
    ["outputResoluton", "resolution"], ["currentRotation", "rotation"]
]

var entryMembers = [
    ["deviceIndex", "integer"], ["monitorIndex", "integer"],
    ["manufacturer", "string"], ["model", "string"],
    ["monitorPRX", "decimal"], ["monitorPRY", "decimal"],
    ["monitorCRX", "decimal"], ["monitorCRY", "decimal"],
    ["monitorCRWidth", "decimal"], ["monitorCRHeight", "decimal"],
    ["outputResoluton", "resolution"], ["currentRotation", "rotation"],
    ["displayAreaWidth", "number"], ["displayAreaHeight", "number"],
    ["bezelTop", "number"], ["bezelBottom", "number"], ["bezelLeft", "number"], ["bezelRight", "number"],
    ["indexUnique", "number"], ["positions", "string"]
]

// Members that cannot be below 0: counts, millimetres, sizes and the wall positions
// (a screen is kept inside the wall). A crop rectangle may reach beyond the input.
var documentCounts = ["rows", "cols", "totalOutputs"]
var cellLengths = ["displayAreaWidth", "displayAreaHeight", "bezelTop", "bezelBottom", "bezelLeft", "bezelRight"]
var entryLengths = ["monitorPRX", "monitorPRY", "monitorCRWidth", "monitorCRHeight"].concat(cellLengths)

// The document: type and version, then the display setup's members, then the wall
// design's, each part in its own order.
function compose(displaySetup, wallDesign) {
    var doc = { type: "KRPJ", version: "1" }
    var parts = [displaySetup, wallDesign]
    for (var p = 0; p < parts.length; ++p) {
        for (var name in parts[p])
            doc[name] = parts[p][name]
    }
    return doc
}

function isObject(value) {
    return typeof value === "object" && value !== null && !Array.isArray(value)
}

function isNumber(value) {
    return typeof value === "number" && isFinite(value) && Math.abs(value) <= maximumLength
}

function fits(kind, value) {
    switch (kind) {
    case "string":
        return typeof value === "string"
    case "boolean":
        return typeof value === "boolean"
    case "array":
        return Array.isArray(value)
    case "integer":
        return typeof value === "number" && Number.isSafeInteger(value)
    case "number":
        return isNumber(value)
    case "decimal":
        return typeof value === "string" && /^-?[0-9]+(\.[0-9]+)?$/.test(value) && isNumber(Number(value))
    case "resolution":
        return Number.isInteger(value) && value >= 0 && value <= 5
    case "rotation":
        return value === 0 || value === 180
    case "position":
        return Number.isInteger(value) && value >= -1 && value <= maximumListPosition
    }
    return false
}

var kindTexts = {
    "string": "a text",
    "boolean": "true or false",
    "array": "a list",
    "integer": "a whole number",
    "number": "a number of at most " + maximumLength,
    "decimal": "a text holding a number",
    "resolution": "an output resolution from 0 to 5",
    "rotation": "0 or 180",
    "position": "a list position from -1 to " + maximumListPosition
}

// The first character of text that is one half of a surrogate pair without the other
// half, as the JSON escape that gives it ("\ud83d"); "" when there is none. Such a text
// cannot be written as UTF-8: saved again, the character would become another.
function loneSurrogate(text) {
    for (var i = 0; i < text.length; ++i) {
        var code = text.charCodeAt(i)
        if (code < 0xD800 || code > 0xDFFF)
            continue
        if (code <= 0xDBFF && i + 1 < text.length) {
            var next = text.charCodeAt(i + 1)
            if (next >= 0xDC00 && next <= 0xDFFF) {
                ++i
                continue
            }
        }
        return "\\u" + code.toString(16)
    }
    return ""
}

// The first member of object that is missing or not of its kind, as a text; "" when
// all are right. where names the object in the text.
function checkMembers(object, members, where) {
    for (var i = 0; i < members.length; ++i) {
        var name = members[i][0]
        var kind = members[i][1]
        if (!(name in object))
            return where + "\"" + name + "\" is missing"
        if (!fits(kind, object[name]))
            return where + "\"" + name + "\" is not " + kindTexts[kind]
        if (kind === "string") {
            var escape = loneSurrogate(object[name])
            if (escape !== "")
                return where + "\"" + name + "\" holds " + escape + ", half of a character without its other half"
        }
    }
    return ""
}

// The first of the named members of object that is below 0, as a text; "" when none is.
function checkNotNegative(object, names, where) {
    for (var i = 0; i < names.length; ++i) {
        if (Number(object[names[i]]) < 0)
            return where + "\"" + names[i] + "\" is negative"
    }
    return ""
}

// The first display area member of object that is above 0 but too small to be seen, as
// a text; "" when none is.
function checkDisplayArea(object, where) {
    var names = ["displayAreaWidth", "displayAreaHeight"]
    for (var i = 0; i < names.length; ++i) {
        var length = object[names[i]]
        if (length > 0 && length < minimumDisplayArea)
            return where + "\"" + names[i] + "\" is too small: a display area is 0 (no model) or at least "
                    + minimumDisplayArea + " mm"
    }
    return ""
}

// Whether a placed screen lies inside a wall of width x height metres: its outline, from
// its millimetres, within the wall but for the rounding of its position.
function insideWall(entry, width, height) {
    var right = Number(entry.monitorPRX)
            + (entry.bezelLeft + entry.displayAreaWidth + entry.bezelRight) * unitsPerMillimetre
    var bottom = Number(entry.monitorPRY)
            + (entry.bezelTop + entry.displayAreaHeight + entry.bezelBottom) * unitsPerMillimetre
    return right <= width * Geometry.unitsPerMetre + positionAllowance
            && bottom <= height * Geometry.unitsPerMetre + positionAllowance
}

// The largest wall in whole metres, [width, height], that the system makes for the
// placed screens: the wall size dialog takes 1 to 37 m, and a new layout sizes the
// wall from a screen's model for up to 99 columns and rows, beyond 37 m if need be.
function largestWall(layout) {
    var largest = [Geometry.maximumWallMetres, Geometry.maximumWallMetres]
    for (var e = 0; e < layout.length; ++e) {
        var size = Geometry.wallSizeFor(layout[e], maximumGridSide, maximumGridSide)
        if (size !== null) {
            largest[0] = Math.max(largest[0], size.width)
            largest[1] = Math.max(largest[1], size.height)
        }
    }
    return largest
}

// A picture is read from the application's resources or from a local file, never from
// the network: a path without a scheme, or a file: or qrc: URL.
function isLocalPicture(path) {
    var scheme = /^([A-Za-z][A-Za-z0-9+.\-]*):/.exec(path)
    if (scheme === null)
        return true
    var name = scheme[1].toLowerCase()
    return name === "file" || name === "qrc"
}

// Checks a parsed project document whole. Returns "" when it can be restored, else
// what is wrong with it, as a text for the user.
function check(doc) {
    if (!isObject(doc))
        return "it holds no project"
    var problem = checkMembers(doc, documentMembers, "")
    if (problem === "")
        problem = checkNotNegative(doc, documentCounts, "")
    if (problem !== "")
        return problem

    if (doc.monitors.length > maximumCells)
        return "it has more than " + maximumCells + " screen cells"
    // The grid holds rows above 99 as 99; it never has more cells than rows x columns.
    var gridRows = Math.min(doc.rows, maximumGridSide)
    var gridCols = Math.min(doc.cols, maximumGridSide)
    if (doc.monitors.length > gridRows * gridCols)
        return "it has " + doc.monitors.length + " screen cells for " + gridRows + " rows of "
                + gridCols + " columns"
    for (var c = 0; c < doc.monitors.length; ++c) {
        var where = "screen cell " + (c + 1) + ": "
        if (!isObject(doc.monitors[c]))
            return where + "it is not a cell"
        problem = checkMembers(doc.monitors[c], cellMembers, where)
        if (problem === "")
            problem = checkNotNegative(doc.monitors[c], cellLengths, where)
        if (problem === "")
            problem = checkDisplayArea(doc.monitors[c], where)
        if (problem !== "")
            return problem
    }
    if (doc.wallWidth < Geometry.minimumWallMetres || doc.wallHeight < Geometry.minimumWallMetres)
        return "the wall size must be whole metres from " + Geometry.minimumWallMetres + " to "
                + Geometry.maximumWallMetres
    if (doc.sampleSource < 0 || doc.sampleSource >= sampleSourceCount)
        return "\"sampleSource\" must be from 0 to " + (sampleSourceCount - 1)
    if (!isLocalPicture(doc.sampleSourcePath))
        return "the sample picture is not a local file"

    var layout = doc.layout
    if (layout.length > maximumScreens)
        return "it places more than " + maximumScreens + " screens"
    var taken = {}
    for (var e = 0; e < layout.length; ++e) {
        var entry = layout[e]
        where = "placed screen " + (e + 1) + ": "
        if (!isObject(entry))
            return where + "it is not a screen"
        problem = checkMembers(entry, entryMembers, where)
        if (problem === "")
            problem = checkNotNegative(entry, entryLengths, where)
        if (problem === "")
            problem = checkDisplayArea(entry, where)
        if (problem !== "")
            return problem
        if (entry.deviceIndex < 1 || entry.deviceIndex > layout.length)
            return where + "\"deviceIndex\" must be from 1 to " + layout.length
        if (entry.monitorIndex < 1 || entry.monitorIndex > slotsPerDevice)
            return where + "\"monitorIndex\" must be from 1 to " + slotsPerDevice
        var slot = entry.deviceIndex + "." + entry.monitorIndex
        if (taken[slot])
            return where + "its slot " + entry.monitorIndex + " of device " + entry.deviceIndex
                    + " is taken by another screen"
        taken[slot] = true
    }

    // Checked once the screens are known to be sound, as their models bound it.
    var largest = largestWall(layout)
    if (doc.wallWidth > largest[0] || doc.wallHeight > largest[1])
        return "the wall size must be whole metres from " + Geometry.minimumWallMetres + " to "
                + Geometry.maximumWallMetres + ", or no larger than " + maximumGridSide
                + " rows and columns of its screens (" + largest[0] + " x " + largest[1] + " m)"
    // A wall made smaller through the wall size dialog keeps its screens where they were,
    // so a screen may lie beyond the wall of the file, but never beyond the largest wall
    // that its design can have had.
    for (e = 0; e < layout.length; ++e) {
        if (!insideWall(layout[e], largest[0], largest[1]))
            return "placed screen " + (e + 1) + ": it lies outside the largest wall of its screens ("
                    + largest[0] + " x " + largest[1] + " m)"
    }
    return ""
}

// The local path of a file URL, by the rule for local file URLs: percent escapes are
// decoded, and a drive path loses the slash before its letter (file:///C:/a.vwp gives
// C:/a.vwp). Text that is not a file URL is taken as a path already.
function localPath(url) {
    var text = String(url)
    if (!/^file:/i.test(text))
        return text
    // file:///p is the path /p; file://host/p a network share //host/p.
    var rest = text.slice(5)
    var path = rest.slice(0, 3) === "///" ? rest.slice(2) : rest
    try {
        path = decodeURIComponent(path)
    } catch (e) {
        // A stray "%" that escapes nothing stands for itself.
    }
    if (/^\/[A-Za-z]:/.test(path))
        path = path.slice(1)
    return path
}
