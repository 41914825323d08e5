.pragma library

// Geometry shared by the wall canvas, the input-cropping canvas and their views:
// box searches over screen rectangles, crop rectangle texts, the drag and hover
// rules of the crop rectangles, keep-inside, and the zoom rules of the canvas view.
// Everything here is pure: it reads its arguments and returns new values.

// The input space of the processors, in pixels.
var inputWidth = 1920
var inputHeight = 1080

// Wall canvas units to a metre.
var unitsPerMetre = 1080

// Smallest width and height of a crop rectangle after a drag.
var minimumCropSize = 25

// Zoom range of the canvas views and the grid of the zoom slider.
var minimumZoom = 0.05
var maximumZoom = 4
var zoomGridSteps = 1000
var zoomGrid = 1 / zoomGridSteps
// The bounds in percent, as the zoom rules compare them (0.05 * 100 is not 5 in floating point).
var minimumPercent = 5
var maximumPercent = 400

// ---------------------------------------------------------------------------
// Box searches. Rectangles are objects with x, y, width, height and
// currentRotation; only those at exactly 0 or 180 degrees take part.

function takesPart(r) {
    return r.currentRotation === 0 || r.currentRotation === 180
}

// Minimum search over value(r): every rectangle is a candidate; on a tie the
// later one wins. Returns [rectangle, value], both undefined when none took part.
function minimumOf(list, value) {
    var best = undefined
    var bestValue = undefined
    for (var i = 0; i < list.length; ++i) {
        var r = list[i]
        if (!takesPart(r))
            continue
        var v = value(r)
        if (best === undefined || v <= bestValue) {
            best = r
            bestValue = v
        }
    }
    return [best, bestValue]
}

// Maximum search over value(r): starts from 0, so only values of at least 0 count;
// on a tie the later one wins.
function maximumOf(list, value) {
    var best = undefined
    var bestValue = 0
    for (var i = 0; i < list.length; ++i) {
        var r = list[i]
        if (!takesPart(r))
            continue
        var v = value(r)
        if (v >= bestValue) {
            best = r
            bestValue = v
        }
    }
    return [best, best === undefined ? undefined : bestValue]
}

function getMaxBackgroundWH(item) {
    return [item.width, item.height]
}

function getPoint(r) {
    return [r.x, r.y, r.x + r.width, r.y + r.height]
}

function getLeftBC(list) {
    return minimumOf(list, function (r) { return r.x })[0]
}

function getTopBC(list) {
    return minimumOf(list, function (r) { return r.y })[0]
}

function getRightBC(list) {
    return maximumOf(list, function (r) { return r.x + r.width })[0]
}

function getBottomBC(list) {
    return maximumOf(list, function (r) { return r.y + r.height })[0]
}

function getMaxInsideWidth(list) {
    var left = getLeftBC(list)
    var right = getRightBC(list)
    if (left === undefined || right === undefined)
        return 0
    return right.x + right.width - left.x
}

function getMaxInsideHeight(list) {
    var top = getTopBC(list)
    var bottom = getBottomBC(list)
    if (top === undefined || bottom === undefined)
        return 0
    return bottom.y + bottom.height - top.y
}

function getMaxInsideWH(list) {
    return [getMaxInsideWidth(list), getMaxInsideHeight(list)]
}

// Only meaningful for a list with at least one rectangle that takes part.
function getMaxInsideXY(list) {
    var left = getLeftBC(list)
    var top = getTopBC(list)
    return [left === undefined ? 0 : left.x, top === undefined ? 0 : top.y]
}

// The picture area [left, top, right, bottom] of a screen: its outline less the
// bezels. A screen at 180 degrees is drawn upside down, so its bottom bezel is at
// the top and its right bezel on the left.
function pictureArea(r) {
    if (r.currentRotation === 180)
        return [r.x + r.bezelRight, r.y + r.bezelBottom,
                r.x + r.width - r.bezelLeft, r.y + r.height - r.bezelTop]
    return [r.x + r.bezelLeft, r.y + r.bezelTop,
            r.x + r.width - r.bezelRight, r.y + r.height - r.bezelBottom]
}

function getLeftImage(list) {
    return minimumOf(list, function (r) { return pictureArea(r)[0] })
}

function getTopImage(list) {
    return minimumOf(list, function (r) { return pictureArea(r)[1] })
}

function getRightImage(list) {
    return maximumOf(list, function (r) { return pictureArea(r)[2] })
}

function getBottomImage(list) {
    return maximumOf(list, function (r) { return pictureArea(r)[3] })
}

function getMaxInsideImageWidth(list) {
    var left = getLeftImage(list)
    var right = getRightImage(list)
    if (left[0] === undefined || right[0] === undefined)
        return 0
    return right[1] - left[1]
}

function getMaxInsideImageHeight(list) {
    var top = getTopImage(list)
    var bottom = getBottomImage(list)
    if (top[0] === undefined || bottom[0] === undefined)
        return 0
    return bottom[1] - top[1]
}

function getMaxInsideImageWH(list) {
    return [getMaxInsideImageWidth(list), getMaxInsideImageHeight(list)]
}

// The picture area of r relative to the top-left corner of the picture box of list.
function getInsidePoint(list, r) {
    var lx = getLeftImage(list)[1]
    var ty = getTopImage(list)[1]
    var a = pictureArea(r)
    return [a[0] - lx, a[1] - ty, a[2] - lx, a[3] - ty]
}

// getInsidePoint for every rectangle of list at once: the picture box's left and top are
// found once, so the whole list costs one pass instead of one pass a rectangle.
function getInsidePoints(list) {
    var lx = getLeftImage(list)[1]
    var ty = getTopImage(list)[1]
    var points = []
    for (var i = 0; i < list.length; ++i) {
        var a = pictureArea(list[i])
        points.push([a[0] - lx, a[1] - ty, a[2] - lx, a[3] - ty])
    }
    return points
}

// True when the item's centre lies strictly left of (above) the middle of the box.
function isLeft(item, box) {
    return (item.x - box.x) + item.width / 2 < box.width / 2
}

function isTop(item, box) {
    return (item.y - box.y) + item.height / 2 < box.height / 2
}

// A wall length in canvas units as a label in millimetres: one decimal, without a
// trailing ".0". metres is the wall's size along that axis, canvasUnits the
// canvas picture's size along it.
function millimetreText(units, metres, canvasUnits) {
    var text = (units * metres * 1000 / canvasUnits).toFixed(1)
    if (text.slice(-2) === ".0")
        text = text.slice(0, -2)
    return text + "mm"
}

// The length a dimension line is drawn with: a length whose label would read 0mm
// (what fractional positions leave, such as 2.3e-13 after a drag) is 0, so no line
// stands where two edges meet.
function shownLength(units, metres, canvasUnits) {
    return Math.abs(units * metres * 1000 / canvasUnits) < 0.05 ? 0 : units
}

// Corners of an arrowhead triangle in a w x h box, or an empty list for an
// unknown direction.
function arrowCorners(direction, w, h) {
    switch (direction) {
    case "top":
        return [[0, h], [w / 2, 0], [w, h]]
    case "bottom":
        return [[0, 0], [w / 2, h], [w, 0]]
    case "left":
        return [[w, 0], [0, h / 2], [w, h]]
    case "right":
        return [[0, 0], [w, h / 2], [0, h]]
    }
    return []
}

// ---------------------------------------------------------------------------
// Positions as text: four whole numbers left.top.right.bottom joined by ".".

// The four numbers of a position text, or null when it has fewer than four
// fields or a field is not a whole number. Further fields are ignored.
function parsePosition(text) {
    var fields = String(text).split(".")
    if (fields.length < 4)
        return null
    var values = []
    for (var i = 0; i < 4; ++i) {
        var v = parseInt(fields[i], 10)
        if (isNaN(v))
            return null
        values.push(v)
    }
    return values
}

// Nearest whole number, an exact half rounded up, as plain integer text.
function roundText(v) {
    var r = Math.round(v)
    return String(r === 0 ? 0 : r)
}

// The crop rectangle text fields [left, top, right, bottom, rotation] of a
// rectangle on a layer of layerWidth x layerHeight. The near edges are cut at 0,
// the far edges at the layer's size, from the unclamped position.
function cropFields(x, y, width, height, rotation, layerWidth, layerHeight) {
    var left = x < 0 ? 0 : x
    var top = y < 0 ? 0 : y
    var right = x + width > layerWidth ? layerWidth : x + width
    var bottom = y + height > layerHeight ? layerHeight : y + height
    return [roundText(left * inputWidth / layerWidth),
            roundText(top * inputHeight / layerHeight),
            roundText(right * inputWidth / layerWidth),
            roundText(bottom * inputHeight / layerHeight),
            String(rotation)]
}

// The geometry {x, y, width, height} of a crop rectangle placed from a position
// text in input pixels, or null when the text does not hold a position.
function cropPlacement(text, layerWidth, layerHeight) {
    var p = parsePosition(text)
    if (p === null)
        return null
    return {
        x: p[0] * layerWidth / inputWidth,
        y: p[1] * layerHeight / inputHeight,
        width: (p[2] - p[0]) * layerWidth / inputWidth,
        height: (p[3] - p[1]) * layerHeight / inputHeight
    }
}

// The geometry of a screen rectangle placed from a position text in canvas units.
function screenPlacement(text) {
    var p = parsePosition(text)
    if (p === null)
        return null
    return { x: p[0], y: p[1], width: p[2] - p[0], height: p[3] - p[1] }
}

// ---------------------------------------------------------------------------
// Crop rectangle editing.

// Edit modes (mouseState) and pointer shapes chosen by the pointer position
// (px, py) inside a focused rectangle of w x h with a border band of s. Returns
// {state, cursor}, cursor undefined where the shape stays as it was, or null
// where the position matches no zone.
function hoverZone(px, py, w, h, s, keepAspect) {
    var column = (px >= 0 && px < s) ? "left"
               : (px > w - s && px <= w) ? "right"
               : (px >= s && px <= w - s) ? "middle" : ""
    var row = (py >= 0 && py < s) ? "top"
            : (py > h - s && py <= h) ? "bottom"
            : (py >= s && py <= h - s) ? "middle" : ""
    if (column === "" || row === "")
        return null

    var zones = {
        "left top":      [1, -1, Qt.SizeFDiagCursor, undefined],
        "left bottom":   [3, -1, Qt.SizeBDiagCursor, undefined],
        "left middle":   [2, 12, Qt.SizeHorCursor, Qt.SizeHorCursor],
        "right top":     [7, -1, Qt.SizeBDiagCursor, undefined],
        "right bottom":  [9, -1, Qt.SizeFDiagCursor, undefined],
        "right middle":  [8, 13, Qt.SizeHorCursor, Qt.SizeHorCursor],
        "middle top":    [4, 10, Qt.SizeVerCursor, Qt.SizeVerCursor],
        "middle bottom": [6, 11, Qt.SizeVerCursor, Qt.SizeVerCursor],
        "middle middle": [5, 5, Qt.ArrowCursor, Qt.ArrowCursor]
    }
    var z = zones[column + " " + row]
    return keepAspect ? { state: z[1], cursor: z[3] } : { state: z[0], cursor: z[2] }
}

// One motion step of a drag of a crop rectangle. r is the rectangle now
// {x, y, width, height}, start the rectangle when the button went down,
// pointer the pointer now and d its motion since the last step {x, y}, all in
// layer units; layerWidth x layerHeight is the layer. Returns the new rectangle.
function dragCrop(state, r, start, pointer, d, layerWidth, layerHeight) {
    var n = { x: r.x, y: r.y, width: r.width, height: r.height }
    var min = minimumCropSize

    function leftEdge() {
        if (pointer.x > 0) {
            n.width = n.width - d.x
            if (n.width > min)
                n.x = n.x + d.x
        } else {
            n.width = start.width + start.x
            n.x = 0
        }
    }
    function topEdge() {
        if (pointer.y > 0) {
            n.height = n.height - d.y
            if (n.height > min)
                n.y = n.y + d.y
        } else {
            n.height = start.height + start.y
            n.y = 0
        }
    }
    function rightEdge() {
        if (pointer.x < layerWidth)
            n.width = n.width + d.x
        else
            n.width = layerWidth - start.x
    }
    function bottomEdge(inclusive) {
        if (inclusive ? pointer.y <= layerHeight : pointer.y < layerHeight)
            n.height = n.height + d.y
        else
            n.height = layerHeight - start.y
    }

    switch (state) {
    case 0:
    case 5:
        // The bounds are tested before the motion is added.
        if (n.x < 0)
            n.x = 0
        else if (n.x + n.width > layerWidth)
            n.x = layerWidth - n.width
        else
            n.x = n.x + d.x
        if (n.y < 0)
            n.y = 0
        else if (n.y + n.height > layerHeight)
            n.y = layerHeight - n.height
        else
            n.y = n.y + d.y
        break
    case 1: leftEdge(); topEdge(); break
    case 2: leftEdge(); break
    case 3: leftEdge(); bottomEdge(true); break
    case 4: topEdge(); break
    case 6: bottomEdge(false); break
    case 7: rightEdge(); topEdge(); break
    case 8: rightEdge(); break
    case 9: rightEdge(); bottomEdge(false); break
    case 10:
        if (pointer.y > 0) {
            n.height = n.height - d.y
            if (n.height > min)
                n.y = n.y + d.y
            n.width = n.height * 16 / 9
        } else {
            n.height = start.height + start.y
            n.y = 0
        }
        break
    case 11:
        if (pointer.y < layerHeight) {
            n.height = n.height + d.y
            n.width = n.height * 16 / 9
        } else {
            n.height = layerHeight - start.y
        }
        break
    case 12:
        if (pointer.x > 0) {
            n.width = n.width - d.x
            if (n.width > min)
                n.x = n.x + d.x
            n.height = n.width * 9 / 16
        } else {
            n.width = start.width + start.x
            n.x = 0
        }
        break
    case 13:
        if (pointer.x < layerWidth) {
            n.width = n.width + d.x
            n.height = n.width * 9 / 16
        } else {
            n.width = layerWidth - start.x
        }
        break
    default:
        // A corner with the aspect ratio kept: only the minimum size applies.
        break
    }

    if (n.width <= min)
        n.width = min
    if (n.height <= min)
        n.height = min
    return n
}

// ---------------------------------------------------------------------------
// Screens on the wall.

// Keeps one coordinate of a screen inside the wall. A screen larger than the wall
// along this axis rests with its near edge on the wall's near edge, so the rule
// always comes to rest.
function keepInside(position, size, limit) {
    if (size > limit || position < 0)
        return 0
    if (position + size > limit)
        return limit - size
    return position
}

// A wall size entered as text: a whole number of metres from 1 to 37, or null.
var minimumWallMetres = 1
var maximumWallMetres = 37

function wallMetres(text) {
    var t = String(text).trim()
    if (!/^[0-9]+$/.test(t))
        return null
    var v = parseInt(t, 10)
    return (v >= minimumWallMetres && v <= maximumWallMetres) ? v : null
}

// Where the picture of a screen is drawn inside its picture area so that the
// crop rectangle's part of the input fills the area. area and crop are
// {x, y, width, height}, input the input picture's size {width, height}.
function picturePlacement(area, crop, input) {
    if (!crop || crop.width <= 0 || crop.height <= 0)
        return { x: 0, y: 0, width: 0, height: 0 }
    return {
        x: -crop.x * area.width / crop.width,
        y: -crop.y * area.height / crop.height,
        width: area.width * input.width / crop.width,
        height: area.height * input.height / crop.height
    }
}

// ---------------------------------------------------------------------------
// Canvas view zoom.

// The fit factor of a picture in a view: "auto", "width" or "height"; never
// above 1, floored to a whole percent.
function fitFactor(fitType, viewWidth, viewHeight, pictureWidth, pictureHeight) {
    var byWidth = viewWidth / pictureWidth
    var byHeight = viewHeight / pictureHeight
    var f
    if (fitType === "width")
        f = Math.min(byWidth, 1)
    else if (fitType === "height")
        f = Math.min(byHeight, 1)
    else
        f = Math.min(byWidth, byHeight, 1)
    // The small allowance keeps a quotient such as 0.29 from flooring to 0.28.
    return Math.floor(f * 100 + 1e-9) / 100
}

// The zoom buttons test the bound before they multiply.
function zoomOut(zoom, step) {
    return zoom * 100 > minimumPercent ? zoom * (1 - step) : minimumZoom
}

function zoomIn(zoom, step) {
    return zoom * 100 < maximumPercent ? zoom * (1 + step) : maximumZoom
}

// One wheel event over a view: angle deltas dx, dy (120 a notch). With Ctrl the
// picture turns by 5 degrees a notch and snaps back below 4 degrees; without it
// the horizontal wheel turns it by one degree a notch (snapping back below 0.6)
// and the vertical wheel zooms by a tenth a notch. Returns {zoom, rotation}.
function wheel(zoom, rotation, dx, dy, ctrl) {
    if (ctrl) {
        var turned = rotation + (dy / 120) * 5
        return { zoom: zoom, rotation: Math.abs(turned) < 4 ? 0 : turned }
    }
    var r = rotation + dx / 120
    if (Math.abs(r) < 0.6)
        r = 0
    var z = zoom + zoom * dy / 120 / 10
    var newZoom = zoom
    if (z * 100 > minimumPercent && z * 100 < maximumPercent)
        newZoom = z
    else if (z * 100 < minimumPercent)
        newZoom = minimumZoom
    else if (z * 100 > maximumPercent)
        newZoom = maximumZoom
    return { zoom: newZoom, rotation: r }
}

// A zoom value as the slider holds it: within the range, on its grid.
function sliderValue(v) {
    var bounded = Math.min(Math.max(v, minimumZoom), maximumZoom)
    return Math.round(bounded * zoomGridSteps) / zoomGridSteps
}

// The zoom buttons as the view applies them: the result lies on the slider's grid, and
// a press that the grid would swallow (1 % of a small zoom is less than half a grid
// step) moves one grid step, so the buttons never stand still inside the range.
function zoomOutOnGrid(zoom, step) {
    var next = sliderValue(zoomOut(zoom, step))
    if (next >= zoom && zoom > minimumZoom)
        next = sliderValue(zoom - zoomGrid)
    return next
}

function zoomInOnGrid(zoom, step) {
    var next = sliderValue(zoomIn(zoom, step))
    if (next <= zoom && zoom < maximumZoom)
        next = sliderValue(zoom + zoomGrid)
    return next
}

// The zoom drop-down's text: percent with one decimal.
function zoomText(zoom) {
    return (zoom * 100).toFixed(1) + "%"
}

// ---------------------------------------------------------------------------
// The wall design: building, centring and deriving the crop rectangles.

// Nearest whole number, an exact half going away from zero, as toFixed(0) rounds.
// Taken apart by hand, since adding 0.5 to a value just below a half rounds it up.
function roundHalfAway(v) {
    var a = Math.abs(v)
    var whole = Math.floor(a)
    var n = a - whole >= 0.5 ? whole + 1 : whole
    return v < 0 && n !== 0 ? -n : n
}

// A position text "x1.y1.x2.y2" of four values, each rounded half away from zero.
function roundedPosition(values) {
    return values.map(roundHalfAway).join(".")
}

// A length of mm millimetres in the units of a picture that is pictureUnits long for
// metres metres: 1.08 units a millimetre on the wall canvas.
function millimetresToUnits(mm, pictureUnits, metres) {
    return mm * pictureUnits / (metres * 1000)
}

// The wall's size in whole metres for cols x rows screens of one cell's model: their
// width and height plus 2 m, cut to whole metres as parseInt does. null when the
// cell's sizes are not numbers.
function wallSizeFor(cell, cols, rows) {
    var width = parseInt((Number(cell.bezelLeft) + Number(cell.displayAreaWidth) + Number(cell.bezelRight))
                         * cols / 1000 + 2, 10)
    var height = parseInt((Number(cell.bezelTop) + Number(cell.displayAreaHeight) + Number(cell.bezelBottom))
                          * rows / 1000 + 2, 10)
    if (!isFinite(width) || !isFinite(height))
        return null
    return { width: width, height: height }
}

// Centring: the new position of a rectangle with edges p = [x1, y1, x2, y2] when the
// outer box of its list (size s, top-left o) is centred in a background of size b.
function centredPosition(p, b, s, o) {
    var nx = p[0] + (b[0] - s[0]) / 2 - o[0]
    var ny = p[1] + (b[1] - s[1]) / 2 - o[1]
    return roundedPosition([nx, ny, nx + p[2] - p[0], ny + p[3] - p[1]])
}

// Sync: the crop rectangle of a screen whose picture area is q = [x1, y1, x2, y2]
// relative to the picture box of size p, in an input of size i. The picture box is
// scaled alike both ways to fill the input along one axis and centred along the other;
// on a tie the height governs.
function syncPosition(q, p, i) {
    var a = p[1]
    var b = i[1]
    if (p[0] / i[0] > p[1] / i[1]) {
        a = p[0]
        b = i[0]
    }
    var ox = (i[0] - p[0] * b / a) / 2
    var oy = (i[1] - p[1] * b / a) / 2
    return roundedPosition([q[0] * b / a + ox, q[1] * b / a + oy, q[2] * b / a + ox, q[3] * b / a + oy])
}
