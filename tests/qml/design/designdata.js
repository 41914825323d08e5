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
