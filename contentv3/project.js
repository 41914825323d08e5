.pragma library

// Project files: the document of a design, the check that a read document passes before
// anything of it is restored, and the local path of a file URL.

// Bounds of what a design can hold. Lengths are millimetres or canvas units.
var maximumLength = 1e6
var maximumWallMetres = 1000
var maximumCells = 99 * 99
var maximumScreens = 144
var slotsPerDevice = 9
var sampleSourceCount = 7

// Member kinds: "string", "boolean", "array"; "integer" (exact in a double); "number"
// (finite, within maximumLength); "decimal" (a text holding such a number, as
// toFixed(2) writes it); "resolution" (0 to 5) and "rotation" (0 or 180).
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
    ["index", "integer"], ["manufacturerIndex", "integer"], ["manufacturer", "string"],
    ["modelIndex", "integer"], ["model", "string"],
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
    "rotation": "0 or 180"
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
    }
    return ""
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
    if (problem !== "")
        return problem

    if (doc.monitors.length > maximumCells)
        return "it has more than " + maximumCells + " screen cells"
    for (var c = 0; c < doc.monitors.length; ++c) {
        var where = "screen cell " + (c + 1) + ": "
        if (!isObject(doc.monitors[c]))
            return where + "it is not a cell"
        problem = checkMembers(doc.monitors[c], cellMembers, where)
        if (problem !== "")
            return problem
    }

    if (doc.wallWidth < 1 || doc.wallWidth > maximumWallMetres
            || doc.wallHeight < 1 || doc.wallHeight > maximumWallMetres)
        return "the wall size must be whole metres from 1 to " + maximumWallMetres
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
