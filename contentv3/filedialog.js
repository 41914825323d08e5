.pragma library

// Rules that every file dialog of the interface shares: where a dialog starts, and the
// suffix that a name typed for saving gets.

// The folder of the file last chosen, by dialog group, for the whole run.
var lastFolders = {}

// The folder that holds the file at url (a file URL), without the closing "/".
function folderOf(url) {
    var text = String(url)
    var slash = text.lastIndexOf("/")
    return slash > 0 ? text.substring(0, slash) : text
}

// Where a dialog of group opens: the folder of the last file chosen in that group, else
// home (the URL of the home folder).
function startFolder(group, home) {
    return lastFolders.hasOwnProperty(group) ? lastFolders[group] : String(home)
}

function remember(group, url) {
    lastFolders[group] = folderOf(url)
}

// url with "." + suffix added when the name typed has no extension of its own. An
// extension follows the name's last dot, is not the whole name and holds no blank; a name
// that ends in a dot gets the suffix after that dot.
function withDefaultSuffix(url, suffix) {
    var text = String(url)
    if (suffix === "")
        return text
    var name = decodeURIComponent(text.substring(text.lastIndexOf("/") + 1))
    if (name === "")
        return text
    var dot = name.lastIndexOf(".")
    if (dot === name.length - 1)
        return text + suffix
    if (dot > 0 && !/\s/.test(name.substring(dot + 1)))
        return text
    return text + "." + suffix
}
