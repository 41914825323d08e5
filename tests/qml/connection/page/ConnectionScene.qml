import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

// The main window with the connection page shown, stand-in links and a stand-in design,
// and the helpers that the connection tests share.
Item {
    id: scene

    readonly property alias lumetra: in_lumetra
    property var page: null
    property var design: null

    // A maximised window on a full-HD screen.
    width: 1920
    height: 1050

    function find(item, test) {
        if (test(item))
            return item
        var children = item.children
        for (var i = 0; i < children.length; ++i) {
            var found = find(children[i], test)
            if (found)
                return found
        }
        return null
    }

    // The item of that objectName on the page; for a row, the item inside row `row`.
    function item(name, row) {
        var parent = row === undefined ? page : item("deviceRow" + row)
        return find(parent, function (candidate) { return candidate.objectName === name })
    }

    // The log lines without their time stamps.
    function logLines() {
        var text = item("page_Log").outEdit.text
        if (text === "")
            return []
        return text.split("\n").map(function (line) { return line.substring(20) })
    }

    function clearLog() {
        var edit = item("page_Log").outEdit
        edit.remove(0, edit.length)
    }

    // The output list of row `row` (1 to 10) as [output, screen] pairs.
    function outputs(row) {
        var list = page.outputmode[row - 1]
        var pairs = []
        for (var i = 0; i < list.count; ++i)
            pairs.push([list.get(i).output, list.get(i).screen])
        return pairs
    }

    // A layout entry of the design, with every field that the design gives.
    function layoutEntry(indexUnique, outputResoluton, positions) {
        return {
            deviceIndex: Math.floor((indexUnique - 1) / 9) + 1,
            monitorIndex: (indexUnique - 1) % 9 + 1,
            manufacturer: "LG", model: "55VM5B",
            monitorPRX: "0.00", monitorPRY: "0.00",
            monitorCRX: "0.00", monitorCRY: "0.00", monitorCRWidth: "480.00", monitorCRHeight: "270.00",
            outputResoluton: outputResoluton, currentRotation: 0,
            displayAreaWidth: 1209.6, displayAreaHeight: 680.4,
            bezelTop: 0.9, bezelBottom: 0.9, bezelLeft: 0.9, bezelRight: 0.9,
            indexUnique: indexUnique,
            positions: positions
        }
    }

    // A design of `count` screens numbered 1 to count, each with its own resolution and crop.
    function designOf(count) {
        var screens = []
        for (var n = 1; n <= count; ++n)
            screens.push(layoutEntry(n, n % 6, (n * 10) + "." + n + "." + (n * 10 + 100) + "." + (n + 100) + ".0"))
        return screens
    }

    Lumetra {
        id: in_lumetra
        anchors.fill: parent
        buildPagesOnFirstUse: false
    }

    Component.onCompleted: {
        page = find(in_lumetra, function (candidate) { return candidate.setDevicelist !== undefined })
        design = find(in_lumetra, function (candidate) { return candidate.getScreens !== undefined })
        in_lumetra.openPage(2)
    }
}
