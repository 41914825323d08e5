.pragma library

// Finds inner objects of a component by what they are, for tests that must reach
// controls the component does not export.

function children(object) {
    var list = []
    if (object.contentItem !== undefined && object.contentItem !== null && object.contentItem !== object
            && object.children === undefined)
        list.push(object.contentItem)
    if (object.children !== undefined) {
        for (var i = 0; i < object.children.length; ++i)
            list.push(object.children[i])
    }
    if (object.resources !== undefined) {
        for (var j = 0; j < object.resources.length; ++j)
            list.push(object.resources[j])
    }
    // A dialog made at its first use hangs from its holder.
    if (object.dialog !== undefined && object.dialog !== null && typeof object.dialog === "object")
        list.push(object.dialog)
    return list
}

// Every object under root (depth first, in declaration order) for which test() is true.
function findAll(root, test) {
    var found = []
    var pending = [root]
    var seen = []
    function visit(object) {
        if (!object || seen.indexOf(object) !== -1)
            return
        seen.push(object)
        if (object !== root && test(object))
            found.push(object)
        var list = children(object)
        for (var i = 0; i < list.length; ++i)
            visit(list[i])
    }
    visit(root)
    return found
}

function find(root, test) {
    var found = findAll(root, test)
    return found.length > 0 ? found[0] : null
}

// An SButtonS (or any button) whose caption text is caption.
function button(root, caption) {
    return find(root, function(object) {
        if (object.clicked === undefined || object.isPressed === undefined)
            return false
        for (var i = 0; i < object.children.length; ++i) {
            if (object.children[i].text === caption)
                return true
        }
        return false
    })
}

function textFields(root) {
    return findAll(root, function(object) { return object.colorText !== undefined })
}
