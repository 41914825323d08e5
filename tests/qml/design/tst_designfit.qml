import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "designdata.js" as Data

// The design page of the real main window at the window sizes installers use: every
// control inside the page and none over another, texts whole; and what the page does
// right after "Generate New Layout".
Item {
    id: scene
    width: 1440
    height: 900

    Lumetra {
        id: lumetra
        anchors.fill: parent
        buildPagesOnFirstUse: false
    }

    TestCase {
        id: testCase
        name: "DesignPageFits"
        when: windowShown

        property var page: Data.designPage(lumetra)
        property var wall: page.pagePR
        property var input: page.pageCR
        property var devices: page.devicesList

        function initTestCase() {
            lumetra.openPage(1)
        }

        function cleanup() {
            closeMessages()
            scene.width = 1440
            scene.height = 900
            Data.connectionPage(lumetra).logged = []
        }

        // The message shown last, if it is still open (the main window keeps a hold of the
        // last one it opened).
        function openMessages() {
            for (var i = 0; i < lumetra.data.length; ++i) {
                var o = lumetra.data[i]
                if (o && o.target !== undefined && o.target && o.target.returnValue !== undefined)
                    return o.target.visible ? [o.target] : []
            }
            return []
        }

        function closeMessages() {
            var open = openMessages()
            for (var i = 0; i < open.length; ++i)
                open[i].close()
        }

        // A button of the page by the text it carries.
        function buttonWithText(text) {
            var label = Data.find(page, function (o) { return o.text === text && o.textSize !== undefined })
            return label ? label.parent : null
        }

        function labelWithText(text) {
            return Data.find(page, function (o) { return o.text === text && o.textSize !== undefined })
        }

        function box(item) {
            var p = item.mapToItem(scene, 0, 0)
            return { x: p.x, y: p.y, width: item.width, height: item.height }
        }

        function overlaps(a, b) {
            return a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5
                && a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5
        }

        function describe(b) {
            return "[" + Math.round(b.x) + ", " + Math.round(b.y) + " " + Math.round(b.width) + "x" + Math.round(b.height) + "]"
        }

        // The page's controls, by name, that must all be inside the page and apart.
        function controls() {
            var list = []
            function add(name, item) { list.push({ name: name, item: item }) }
            add("New Project", buttonWithText("New Project"))
            add("Open Project", buttonWithText("Open Project"))
            add("Save Project", buttonWithText("Save Project"))
            add("title", labelWithText("Video Wall Layout and Input Cropping"))
            var canvases = [["wall", wall.view.bar], ["input", input.view.bar]]
            for (var i = 0; i < canvases.length; ++i) {
                var bar = canvases[i][1]
                add(canvases[i][0] + " zoom menu", bar.zoomMenu)
                add(canvases[i][0] + " zoom out", bar.zoomOutButton)
                add(canvases[i][0] + " slider", bar.slider)
                add(canvases[i][0] + " zoom in", bar.zoomInButton)
                if (bar.isShowKeepAspectRatio)
                    add(canvases[i][0] + " keep aspect ratio", bar.keepAspectRatioBox)
                add(canvases[i][0] + " size box", bar.sizeBox)
            }
            add("Centered (wall)", centeredButtons()[0])
            add("Centered (input)", centeredButtons()[1])
            add("Sample Input Source", labelWithText("Sample Input Source："))
            add("sample source", page.sampleSource)
            add("Sync", labelWithText("Sync").parent.parent)
            return list
        }

        function centeredButtons() {
            var found = []
            var pending = [page]
            while (pending.length > 0) {
                var o = pending.shift()
                if (o.text === "Centered" && o.textSize !== undefined)
                    found.push(o.parent)
                for (var i = 0; i < o.children.length; ++i)
                    pending.push(o.children[i])
            }
            found.sort(function (a, b) { return a.mapToItem(scene, 0, 0).x - b.mapToItem(scene, 0, 0).x })
            return found
        }

        function test_everyControlInsideAndApart_data() {
            return [
                { tag: "1366 x 768", size: [1366, 768] },
                { tag: "1436 x 840, the window's minimum", size: [1436, 840] },
                { tag: "1440 x 900", size: [1440, 900] },
                { tag: "1600 x 900", size: [1600, 900] },
                { tag: "1920 x 1080", size: [1920, 1080] },
            ]
        }

        function test_everyControlInsideAndApart(row) {
            page.createLumetra(Data.layout(3, 3))
            scene.width = row.size[0]
            scene.height = row.size[1]
            waitForRendering(scene)
            var pageBox = box(page)
            var list = controls()
            for (var i = 0; i < list.length; ++i) {
                verify(list[i].item !== null, list[i].name + " is there")
                var b = box(list[i].item)
                verify(list[i].item.visible, list[i].name + " is shown")
                verify(b.width > 0 && b.height > 0, list[i].name + " has a size")
                verify(b.x >= pageBox.x - 0.5 && b.y >= pageBox.y - 0.5
                       && b.x + b.width <= pageBox.x + pageBox.width + 0.5
                       && b.y + b.height <= pageBox.y + pageBox.height + 0.5,
                       list[i].name + " " + describe(b) + " inside the page " + describe(pageBox))
                for (var k = 0; k < i; ++k) {
                    var other = box(list[k].item)
                    verify(!overlaps(b, other), list[i].name + " " + describe(b) + " apart from "
                           + list[k].name + " " + describe(other))
                }
            }
            // Texts whole in their boxes.
            var title = labelWithText("Video Wall Layout and Input Cropping")
            verify(title.contentWidth <= title.width + 0.5, "the title fits: " + title.contentWidth + " in " + title.width)
            var sampleLabel = labelWithText("Sample Input Source：")
            verify(sampleLabel.contentWidth <= sampleLabel.width + 0.5)
            // Both views keep a size to show the canvases in.
            verify(wall.view.flickable.width > 100 && wall.view.flickable.height > 100)
            verify(input.view.flickable.width > 100 && input.view.flickable.height > 100)
        }

        // Right after "Generate New Layout" screen 1 is selected, and the arrow keys move
        // it, not the last screen made.
        function test_arrowKeysMoveTheSelectedScreen() {
            page.createLumetra(Data.layout(2, 2))
            var list = devices.getMonitorsPR()
            compare(wall.currentIndex, 1)
            var first = [list[0].x, list[0].y]
            var last = [list[3].x, list[3].y]
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Left)
            compare([list[0].x, list[0].y], [first[0] - 1, first[1] - 1])
            compare([list[3].x, list[3].y], last)
        }

        // 13 x 12 cells are 156; a design holds 144 screens. The user is told, in the
        // System Log and in a message, that 12 cells were left out.
        function test_cellsLeftOutAreReported() {
            page.createLumetra(Data.layout(13, 12))
            compare(devices.getMonitorsPR().length, 144)
            var expected = "A design holds at most 144 screens: 12 of the 156 cells of the display setup were left out."
            compare(Data.connectionPage(lumetra).logged, [expected])
            var open = openMessages()
            compare(open.length, 1)
            compare(open[0].text, expected)
        }

        function test_noReportWhenEveryCellIsPlaced_data() {
            return [
                { tag: "12 x 12", rows: 12, cols: 12, count: 144 },
                { tag: "fewer cells than the grid", rows: 13, cols: 12, count: 100 },
            ]
        }

        function test_noReportWhenEveryCellIsPlaced(row) {
            page.createLumetra(Data.layout(row.rows, row.cols, Data.lg, row.count))
            compare(devices.getMonitorsPR().length, row.count)
            compare(Data.connectionPage(lumetra).logged, [])
            compare(openMessages().length, 0)
        }
    }
}
