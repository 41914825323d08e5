.pragma library

// Geometry checks of a whole window: what the user can reach, what covers what and what
// text is cut. Boxes are {x, y, width, height} in window coordinates unless said otherwise.

var slack = 0.5 // rounding of positioned and anchored items

function isText(item) { return item.truncated !== undefined && item.elide !== undefined }
function isTextInput(item) { return item.cursorPosition !== undefined && item.selectByMouse !== undefined && !isText(item) }
function isFlickable(item) { return item.flickableDirection !== undefined && item.contentItem !== undefined }
function isImage(item) { return item.fillMode !== undefined && item.sourceSize !== undefined && item.status !== undefined }

// The kinds of control a user acts on or reads; anything else is layout or decoration.
function isButton(item) {
    return item.isPressed !== undefined || (typeof item.clicked === "function" && item.checked !== undefined
                                             && typeof item.set === "function")
}
function isSpinBox(item) { return item.minimumValue !== undefined && item.maximumValue !== undefined && item.stepSize !== undefined }
function isComboBox(item) { return item.displayText !== undefined && item.popup !== undefined }
function isTextField(item) { return item.colorText !== undefined || (item.placeholderText !== undefined && item.readOnly !== undefined) }
function isTextArea(item) { return item.textFormat !== undefined && item.wrapMode !== undefined && item.viewport !== undefined }

function isWidget(item) {
    return isButton(item) || isSpinBox(item) || isComboBox(item) || isTextField(item) || isTextArea(item)
}

function shown(item) {
    return item.visible && item.opacity > 0 && item.width > 0 && item.height > 0
}

function childItems(item) {
    var list = []
    for (var i = 0; i < item.children.length; ++i)
        list.push(item.children[i])
    return list
}

function containsWidget(item) {
    var list = childItems(item)
    for (var i = 0; i < list.length; ++i) {
        if (!list[i].visible)
            continue
        if (isWidget(list[i]) || containsWidget(list[i]))
            return true
    }
    return false
}

// A scroll view of items that are not widgets (the grid of screen cells) is one control;
// a scroll view that holds widgets is layout, and its widgets are the controls.
function isControl(item) {
    if (isWidget(item))
        return true
    if (isFlickable(item))
        return !containsWidget(item)
    return isText(item) || (isImage(item) && item.status === 1 /* Image.Ready */)
}

// Every control shown under root, not descending into controls, skipping the items
// for which skip() holds.
function controls(root, skip) {
    var found = []
    function visit(item) {
        if (!item.visible || item.opacity <= 0 || (skip && skip(item)))
            return
        if (item !== root && isControl(item)) {
            if (shown(item))
                found.push(item)
            return
        }
        var list = childItems(item)
        for (var i = 0; i < list.length; ++i)
            visit(list[i])
    }
    visit(root)
    return found
}

// The first item under root (depth first) for which test() holds, shown or not.
function find(root, test) {
    var list = childItems(root)
    for (var i = 0; i < list.length; ++i) {
        if (test(list[i]))
            return list[i]
        var found = find(list[i], test)
        if (found)
            return found
    }
    return null
}

function findText(root, text) {
    return find(root, function(item) { return isText(item) && item.text === text && item.visible })
}

// A kit button by the text of its caption (or its own text).
function findButton(root, caption) {
    return find(root, function(item) {
        if (!isButton(item) || !item.visible)
            return false
        if (item.text === caption)
            return true
        var list = childItems(item)
        for (var i = 0; i < list.length; ++i) {
            if (list[i].text === caption)
                return true
        }
        return false
    })
}

function box(item) {
    var p = item.mapToItem(null, 0, 0)
    return { x: p.x, y: p.y, width: item.width, height: item.height }
}

function within(inner, outer) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack
            && inner.x + inner.width <= outer.x + outer.width + slack
            && inner.y + inner.height <= outer.y + outer.height + slack
}

function overlap(a, b) {
    return a.x + a.width > b.x + slack && b.x + b.width > a.x + slack
            && a.y + a.height > b.y + slack && b.y + b.height > a.y + slack
}

function show(b) {
    return "(" + Math.round(b.x) + "," + Math.round(b.y) + " " + Math.round(b.width) + "x" + Math.round(b.height) + ")"
}

// The scroll views that hold item, innermost first.
function flickables(item) {
    var list = []
    for (var p = item.parent; p; p = p.parent) {
        if (isFlickable(p))
            list.push(p)
    }
    return list
}

// Scrolls every view that holds item so that item is in sight; returns the problem that
// prevents it, or "".
function reveal(item) {
    var views = flickables(item)
    for (var i = 0; i < views.length; ++i) {
        var view = views[i]
        var r = item.mapToItem(view.contentItem, 0, 0)
        var extentW = Math.max(view.contentWidth, view.width)
        var extentH = Math.max(view.contentHeight, view.height)
        if (r.x < -slack || r.y < -slack || r.x + item.width > extentW + slack || r.y + item.height > extentH + slack)
            return "lies outside the scrollable area " + show({ x: 0, y: 0, width: extentW, height: extentH })
        if (item.width > view.width + slack || item.height > view.height + slack)
            return "is larger than the view that holds it " + show(box(view))
        if (r.x < view.contentX)
            view.contentX = r.x
        else if (r.x + item.width > view.contentX + view.width)
            view.contentX = r.x + item.width - view.width
        if (r.y < view.contentY)
            view.contentY = r.y
        else if (r.y + item.height > view.contentY + view.height)
            view.contentY = r.y + item.height - view.height
    }
    return ""
}

// Where item is seen: its box, cut by the clipping views that hold it.
function problemsInSight(item, area) {
    var problems = []
    var b = box(item)
    if (!within(b, area))
        problems.push("lies outside " + show(area) + " at " + show(b))
    var views = flickables(item)
    for (var i = 0; i < views.length; ++i) {
        if (!within(b, box(views[i])))
            problems.push("is cut by its scroll view " + show(box(views[i])) + " at " + show(b))
    }
    return problems
}

// The item that stands for control when it is compared with other: the outermost scroll
// view that holds control but not other (what is seen of control from outside it).
function standIn(control, other) {
    var views = flickables(control)
    var result = control
    for (var i = 0; i < views.length; ++i) {
        var holdsOther = false
        for (var p = other.parent; p; p = p.parent) {
            if (p === views[i])
                holdsOther = true
        }
        if (!holdsOther)
            result = views[i]
    }
    return result
}

// The pairs of controls whose boxes overlap, as texts.
function overlaps(list, names) {
    var problems = []
    for (var i = 0; i < list.length; ++i) {
        for (var j = i + 1; j < list.length; ++j) {
            var a = standIn(list[i], list[j])
            var b = standIn(list[j], list[i])
            if (a === b)
                continue
            if (overlap(box(a), box(b)))
                problems.push(names[i] + " " + show(box(a)) + " overlaps " + names[j] + " " + show(box(b)))
        }
    }
    return problems
}

function clipsOrFrames(item) {
    return item.clip || (item.border !== undefined && item.border.width > 0)
}

// Text inside control that is cut or runs out of its box: every text lies within the
// control and within each clipping or framed item between them (a scroll view scrolls
// to it instead), and is not wider or higher than its own box unless it is elided on
// purpose.
function textProblems(control, name) {
    var problems = []
    function check(item) {
        if (!item.visible)
            return
        if ((isText(item) || isTextInput(item)) && item.text !== "") {
            var b = box(item)
            var elided = isText(item) && item.truncated && item.elide !== 0 /* Text.ElideNone */
            // An input scrolls a text that is too wide (it shows only a part); its line may
            // be higher than the input itself as long as it stays within the control.
            var room = isTextInput(item) ? Math.max(item.height, control.height) : item.height
            if (!elided && (item.contentWidth > item.width + slack || item.contentHeight > room + slack))
                problems.push(name + ": text \"" + item.text + "\" needs " + Math.ceil(item.contentWidth) + "x"
                              + Math.ceil(item.contentHeight) + " in " + show(b))
            for (var p = item; p && p !== control.parent; p = p.parent) {
                if (p !== item && (p === control || clipsOrFrames(p)) && !isFlickable(p) && !within(b, box(p)))
                    problems.push(name + ": text \"" + item.text + "\" " + show(b) + " runs out of " + show(box(p)))
            }
        }
        var list = childItems(item)
        for (var i = 0; i < list.length; ++i)
            check(list[i])
    }
    check(control)
    return problems
}

// Framed or clipping boxes of the page hold their controls: a control inside such a box
// lies within it.
function boxProblems(control, name, top) {
    var problems = []
    var b = box(control)
    for (var p = control.parent; p && p !== top; p = p.parent) {
        if (clipsOrFrames(p) && !isFlickable(p) && !within(b, box(p)))
            problems.push(name + " " + show(b) + " runs out of its box " + show(box(p)))
    }
    return problems
}

function describe(item) {
    if (item.text !== undefined && typeof item.text === "string" && item.text !== "")
        return "\"" + item.text + "\""
    var list = childItems(item)
    for (var i = 0; i < list.length; ++i) {
        if (typeof list[i].text === "string" && list[i].text !== "")
            return "[" + list[i].text + "]"
    }
    if (isSpinBox(item))
        return "spin box " + item.value
    if (isComboBox(item))
        return "combo box " + item.displayText
    if (isImage(item))
        return "image " + String(item.source).replace(/.*\//, "")
    return String(item).replace(/\(.*/, "")
}
