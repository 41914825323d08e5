.pragma library

// Display models, layout objects and finders shared by the design tests.

// LG 55VM5B: active area 1209.6 x 680.4 mm, every bezel 0.9 mm.
var lg = { manufacturer: "LG", model: "55VM5B", displayAreaWidth: 1209.6, displayAreaHeight: 680.4,
           bezelTop: 0.9, bezelBottom: 0.9, bezelLeft: 0.9, bezelRight: 0.9 }

// A cell of the display setup's layout object: model's sizes, position p (from 0), and
// any of outputResoluton, currentRotation or sizes from extra.
function cell(p, model, extra) {
    var c = { index: p, manufacturer: model.manufacturer, model: model.model,
              bezelTop: model.bezelTop, bezelBottom: model.bezelBottom,
              bezelLeft: model.bezelLeft, bezelRight: model.bezelRight,
              displayAreaWidth: model.displayAreaWidth, displayAreaHeight: model.displayAreaHeight,
              outputResoluton: 3, currentRotation: 0 }
    for (var name in extra)
        c[name] = extra[name]
    return c
}

// The layout object of rows x cols with count cells of model (rows x cols by default).
function layout(rows, cols, model, count) {
    var n = count === undefined ? rows * cols : count
    var monitors = []
    for (var p = 0; p < n; ++p)
        monitors.push(cell(p, model || lg))
    return { rows: rows, cols: cols, monitors: monitors }
}

// "x1.y1.x2.y2" of a rectangle.
function edges(r) {
    return [r.x, r.y, r.x + r.width, r.y + r.height].join(".")
}

function every(list, f) {
    var out = []
    for (var i = 0; i < list.length; ++i)
        out.push(f(list[i]))
    return out
}

// The first object under root (children, depth first) for which test() holds.
function find(root, test) {
    var pending = [root]
    while (pending.length > 0) {
        var object = pending.shift()
        if (object !== root && test(object))
            return object
        if (object.children !== undefined) {
            for (var i = 0; i < object.children.length; ++i)
                pending.push(object.children[i])
        }
    }
    return null
}

// A page of the main window by its frame title.
function page(lumetra, title) {
    return find(lumetra, function (o) { return o.title === title && o.getSaveInfo !== undefined })
}

function designPage(lumetra) {
    return page(lumetra, "Video Wall Layout and Input Cropping")
}

function displayPage(lumetra) {
    return page(lumetra, "Output/Display Settings")
}

function connectionPage(lumetra) {
    return find(lumetra, function (o) { return o.logged !== undefined })
}

// A deep copy of JSON data.
function copy(value) {
    return JSON.parse(JSON.stringify(value))
}

// A project document as the system writes it: 1 x 2 LG 55VM5B on a 4 x 3 m wall.
function projectDocument() {
    function projectCell(n) {
        return { index: n, manufacturerIndex: 20, manufacturer: "LG", modelIndex: 3, model: "55VM5B",
                 displayAreaWidth: 1209.6, displayAreaHeight: 680.4,
                 bezelTop: 0.9, bezelBottom: 0.9, bezelLeft: 0.9, bezelRight: 0.9,
                 outputResoluton: 3, currentRotation: 0 }
    }
    function entry(slot, x, cropX) {
        return { deviceIndex: 1, monitorIndex: slot, manufacturer: "LG", model: "55VM5B",
                 monitorPRX: x, monitorPRY: "1252.00", monitorCRX: cropX, monitorCRY: "270.00",
                 monitorCRWidth: "960.00", monitorCRHeight: "540.00", outputResoluton: 3, currentRotation: 0,
                 displayAreaWidth: 1209.6, displayAreaHeight: 680.4,
                 bezelTop: 0.9, bezelBottom: 0.9, bezelLeft: 0.9, bezelRight: 0.9,
                 indexUnique: slot, positions: cropX.split(".")[0] + ".270." + (Number(cropX) + 960) + ".810.0" }
    }
    return { type: "KRPJ", version: "1", rows: 1, cols: 2, totalOutputs: 2,
             monitors: [projectCell(1), projectCell(2)],
             currentMonitorManufacturer: "LG", currentMonitorModel: "55VM5B", currentMonitorResolution: 3,
             wallWidth: 4, wallHeight: 3, sampleSource: 0, sampleSourcePath: "../imagesv2/Geometry 178 HD.jpg",
             keepAspectRatio: true,
             layout: [entry(1, "852.00", "0.00"), entry(2, "2160.00", "960.00")] }
}
