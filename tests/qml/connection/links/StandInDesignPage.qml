import QtQuick 2.12

// Stands in for the design page. createLumetra builds the one design of these tests, a
// 2 x 2 wall of LG 55VM5B at 1080p without rotation, and getScreens() gives the layout
// entries that the design gives for it.
Item {
    property var screens: []
    property QtObject pagePR: QtObject {
        function reScaleWallSize(size) {
        }
    }

    function getScreens() {
        return screens
    }

    function createLumetra(layout) {
        var crops = ["1.0.959.539", "961.0.1919.539", "1.541.959.1080", "961.541.1919.1080"]
        var built = []
        if (layout.rows === 2 && layout.cols === 2) {
            for (var i = 0; i < 4; ++i) {
                var cell = layout.monitors[i]
                var edges = crops[i].split(".")
                built.push({
                    deviceIndex: 1, monitorIndex: i + 1,
                    manufacturer: cell.manufacturer, model: cell.model,
                    monitorPRX: ((i % 2) * 1308.31).toFixed(2), monitorPRY: (Math.floor(i / 2) * 736.78).toFixed(2),
                    monitorCRX: Number(edges[0]).toFixed(2), monitorCRY: Number(edges[1]).toFixed(2),
                    monitorCRWidth: (edges[2] - edges[0]).toFixed(2), monitorCRHeight: (edges[3] - edges[1]).toFixed(2),
                    outputResoluton: cell.outputResoluton, currentRotation: cell.currentRotation,
                    displayAreaWidth: cell.displayAreaWidth, displayAreaHeight: cell.displayAreaHeight,
                    bezelTop: cell.bezelTop, bezelBottom: cell.bezelBottom,
                    bezelLeft: cell.bezelLeft, bezelRight: cell.bezelRight,
                    indexUnique: i + 1,
                    positions: crops[i] + "." + cell.currentRotation
                })
            }
        }
        screens = built
    }
}
