import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import "fitcheck.js" as Fit

// The real main window at the window sizes installers use: every control of the frame and
// of each listed page lies in the window (or in sight once its scroll view is scrolled to
// it), no two controls overlap, and every text is whole in its box.
Item {
    id: scene
    width: 200
    height: 100

    TestCase {
        id: testCase
        name: "WholeWindowFits"
        when: windowShown

        // The pages checked, by navigation entry and frame title, each with captions that
        // must be among the controls found (a control that went missing fails the test),
        // and texts that must be shown whole, not elided.
        readonly property var pages: [
            { index: 0, title: "Output/Display Settings",
              required: ["Video Wall Display Configuration", "Rows", "Columns", "Total Outputs = ",
                         "Confirm", "Display Selection", "Display properties", "Bezel", "New Display",
                         "Modify Display", "Delete Display", "Set Rotation:", "Output Resolution:",
                         "Generate New Layout"] },
            { index: 1, title: "Video Wall Layout and Input Cropping",
              required: ["Centered", "Keep Aspect Ratio"], whole: ["Geometry 178 HD"] },
            { index: 2, title: "Connect to Brenvo",
              required: ["Connection Type", "USB/RS-232", "Network/LAN"] }
        ]

        property var win: null
        property var shell: null

        function initTestCase() {
            var component = Qt.createComponent("qrc:/main.qml")
            compare(component.status, Component.Ready, component.errorString())
            win = component.createObject(null)
            verify(win !== null)
            win.visibility = Window.Windowed
            shell = Fit.find(win.contentItem, function(item) { return typeof item.openPage === "function" })
            verify(shell !== null, "the main window holds the interface")
        }

        function cleanupTestCase() {
            if (win)
                win.destroy()
        }

        function navigation() {
            return Fit.find(shell, function(item) { return item.isExpanded !== undefined })
        }

        function page(title) {
            return Fit.find(shell, function(item) { return item.openProject !== undefined && item.title === title })
        }

        // Shows the window at width x height, or at its minimum where that is larger (as a
        // window manager holds it), and waits until it has laid out and drawn.
        function resize(width, height, expanded) {
            win.width = Math.max(width, win.minimumWidth)
            win.height = Math.max(height, win.minimumHeight)
            navigation().isExpanded = expanded
            tryCompare(win, "width", Math.max(width, win.minimumWidth))
            tryCompare(win, "height", Math.max(height, win.minimumHeight))
            waitForRendering(win.contentItem)
        }

        // The navigation entries, the chevron and the current page's top bar.
        function frameControls(pageItem) {
            var nav = navigation()
            var list = []
            var entries = []
            function collect(item) {
                for (var i = 0; i < item.children.length; ++i) {
                    var child = item.children[i]
                    if (child.isCurrent !== undefined)
                        entries.push(child)
                    else
                        collect(child)
                }
            }
            collect(nav)
            compare(entries.length, 3, "three navigation entries")
            list = list.concat(entries)
            var chevron = Fit.find(nav, function(item) { return item.x === nav.width && item.width === 50 })
            verify(chevron !== null, "the chevron")
            list.push(chevron)
            var newProject = Fit.findButton(pageItem, "New Project")
            verify(newProject !== null)
            list.push(newProject, Fit.findButton(pageItem, "Open Project"), Fit.findButton(pageItem, "Save Project"))
            var topBar = newProject.parent.parent
            list.push(Fit.findText(topBar, pageItem.title))
            list.push(Fit.find(topBar, Fit.isImage))
            return { list: list, topBar: topBar }
        }

        function displayPage() {
            return page("Output/Display Settings")
        }

        function spinBoxes() {
            var confirm = Fit.findButton(displayPage(), "Confirm")
            var list = []
            function collect(item) {
                for (var i = 0; i < item.children.length; ++i) {
                    if (Fit.isSpinBox(item.children[i]))
                        list.push(item.children[i])
                    else
                        collect(item.children[i])
                }
            }
            collect(confirm.parent)
            compare(list.length, 3, "rows, columns and total")
            return list
        }

        // A wall of four-digit total (the digits are all as wide as each other, so 1089
        // stands for 9801): it is shown whole; every line of a cell stays inside the
        // cell's border.
        function test_displaySetupValuesFit() {
            resize(0, 0, true)
            shell.openPage(0)
            var boxes = spinBoxes()
            boxes[0].value = 99
            boxes[1].value = 11
            waitForRendering(win.contentItem)
            compare(boxes[2].value, 1089)
            var problems = Fit.textProblems(boxes[2], "Total Outputs")
            var cells = displayPage().vwcells
            compare(cells.length, 1089)
            var sample = [cells[0], cells[10], cells[1088]]
            for (var i = 0; i < sample.length; ++i) {
                var cell = sample[i]
                var inner = Fit.box(cell)
                inner = { x: inner.x + cell.border.width, y: inner.y + cell.border.width,
                          width: inner.width - 2 * cell.border.width, height: inner.height - 2 * cell.border.width }
                var name = "cell " + cell.index
                problems = problems.concat(Fit.textProblems(cell, name))
                var lines = Fit.controls(cell, null)
                compare(lines.length, 5, name + " shows five lines")
                for (var k = 0; k < lines.length; ++k) {
                    if (!Fit.within(Fit.box(lines[k]), inner))
                        problems.push(name + ": line \"" + lines[k].text + "\" " + Fit.show(Fit.box(lines[k]))
                                      + " is not inside the border " + Fit.show(inner))
                }
            }
            boxes[0].value = 0
            verify(problems.length === 0, problems.length + " problems:\n" + problems.join("\n"))
        }

        // Maximised, the display page shows the "Display Selection" panel (its lists and
        // buttons) beside the grid without scrolling across: on a narrow screen the grid's
        // controls take two rows.
        function test_displaySelectionInViewAcross() {
            resize(Screen.desktopAvailableWidth, Screen.desktopAvailableHeight, true)
            shell.openPage(0)
            var pageItem = displayPage()
            waitForRendering(win.contentItem)
            var pageArea = Fit.box(pageItem)
            var problems = []
            var shown = [Fit.findText(pageItem, "Display Selection"), Fit.find(pageItem, Fit.isComboBox),
                         Fit.findButton(pageItem, "Delete Display"), Fit.findButton(pageItem, "Generate New Layout"),
                         Fit.findText(pageItem, "Video Wall Display Configuration"), Fit.findButton(pageItem, "Confirm")]
            for (var i = 0; i < shown.length; ++i) {
                verify(shown[i] !== null)
                var views = Fit.flickables(shown[i])
                for (var v = 0; v < views.length; ++v)
                    views[v].contentX = 0
            }
            waitForRendering(win.contentItem)
            for (var k = 0; k < shown.length; ++k) {
                var b = Fit.box(shown[k])
                if (b.x < pageArea.x - Fit.slack || b.x + b.width > pageArea.x + pageArea.width + Fit.slack)
                    problems.push(Fit.describe(shown[k]) + " " + Fit.show(b) + " is not in view across " + Fit.show(pageArea))
            }
            verify(problems.length === 0, problems.length + " problems:\n" + problems.join("\n"))
        }

        function test_windowFitsTheScreen() {
            verify(win.minimumWidth <= Screen.desktopAvailableWidth,
                   win.minimumWidth + " wide on a screen of " + Screen.desktopAvailableWidth)
            verify(win.minimumHeight <= Screen.desktopAvailableHeight,
                   win.minimumHeight + " high on a screen of " + Screen.desktopAvailableHeight)
            verify(win.minimumWidth >= Math.min(1436, Screen.desktopAvailableWidth - 64))
            verify(win.minimumHeight >= Math.min(840, Screen.desktopAvailableHeight - 64))
        }

        // The application makes the interface before its window and hands it over: the
        // window holds that one, fills itself with it and makes none of its own.
        function test_aGivenInterfaceFillsTheWindow() {
            var given = Qt.createQmlObject("import QtQuick 2.12; Item {}", scene)
            var component = Qt.createComponent("qrc:/main.qml")
            var other = component.createObject(null, { lumetra: given })
            verify(other !== null, component.errorString())
            try {
                compare(other.lumetra, given)
                compare(given.parent, other.contentItem)
                compare(given.width, other.contentItem.width)
                compare(given.height, other.contentItem.height)
                compare(other.contentItem.children.length, 1)
            } finally {
                other.destroy()
                given.destroy()
            }
        }

        function test_controlsFit_data() {
            var sizes = [
                { tag: "minimum", width: 0, height: 0, expanded: true },
                { tag: "minimum, panel collapsed", width: 0, height: 0, expanded: false },
                { tag: "1366x768", width: 1366, height: 768, expanded: true },
                { tag: "1440x900", width: 1440, height: 900, expanded: true },
                { tag: "1600x900", width: 1600, height: 900, expanded: true },
                { tag: "1920x1080", width: 1920, height: 1080, expanded: true }
            ]
            // Maximised, as the application starts, on a screen of a size not listed (a
            // scaled screen: 1536 x 864 at 125 % of 1920 x 1080, 1093 x 614 at 125 % of
            // 1366 x 768, 1280 x 720 at 150 % of 1920 x 1080), and with the panel collapsed.
            var screen = { width: Screen.desktopAvailableWidth, height: Screen.desktopAvailableHeight }
            var listed = sizes.some(function(size) { return size.width === screen.width && size.height === screen.height })
            if (!listed)
                sizes.push({ tag: "maximised", width: screen.width, height: screen.height, expanded: true })
            sizes.push({ tag: "maximised, panel collapsed", width: screen.width, height: screen.height, expanded: false })
            var rows = []
            for (var s = 0; s < sizes.length; ++s) {
                for (var p = 0; p < pages.length; ++p) {
                    var row = JSON.parse(JSON.stringify(sizes[s]))
                    row.tag = pages[p].title + " at " + sizes[s].tag
                    row.page = pages[p]
                    rows.push(row)
                }
            }
            return rows
        }

        function test_controlsFit(data) {
            if (data.width > Screen.width || data.height > Screen.height)
                skip("the test display is smaller than " + data.width + "x" + data.height)
            resize(data.width, data.height, data.expanded)
            shell.openPage(data.page.index)
            var pageItem = page(data.page.title)
            verify(pageItem !== null, "page " + data.page.title)
            waitForRendering(win.contentItem)

            var windowArea = { x: 0, y: 0, width: win.width, height: win.height }
            var pageArea = Fit.box(pageItem)
            var problems = []
            if (!Fit.within(pageArea, windowArea))
                problems.push("the page " + Fit.show(pageArea) + " is larger than the window")

            var frame = frameControls(pageItem)
            // The brand logo stays legible: its lettering is about a third of its height.
            var logo = Fit.find(frame.topBar, Fit.isImage)
            if (logo.height < 30 - Fit.slack)
                problems.push("the logo " + Fit.show(Fit.box(logo)) + " is less than 30 high")
            var controls = Fit.controls(pageItem, function(item) { return item === frame.topBar })
            var all = frame.list.concat(controls)
            var names = all.map(Fit.describe)

            for (var r = 0; r < data.page.required.length; ++r) {
                if (names.indexOf("\"" + data.page.required[r] + "\"") < 0
                        && names.indexOf("[" + data.page.required[r] + "]") < 0)
                    problems.push("no control shows \"" + data.page.required[r] + "\"")
            }
            var whole = data.page.whole || []
            for (var w = 0; w < whole.length; ++w) {
                var shownText = Fit.findText(pageItem, whole[w])
                if (shownText === null || shownText.truncated)
                    problems.push("\"" + whole[w] + "\" is not shown whole")
            }
            for (var i = 0; i < all.length; ++i) {
                var cannot = Fit.reveal(all[i])
                if (cannot !== "") {
                    problems.push(names[i] + " " + cannot)
                    continue
                }
                var area = i < frame.list.length ? windowArea : pageArea
                problems = problems.concat(Fit.problemsInSight(all[i], area).map(function(text) {
                    return names[i] + " " + text }))
                problems = problems.concat(Fit.textProblems(all[i], names[i]))
                if (i >= frame.list.length)
                    problems = problems.concat(Fit.boxProblems(all[i], names[i], pageItem))
            }
            problems = problems.concat(Fit.overlaps(all, names))
            verify(problems.length === 0, problems.length + " problems:\n" + problems.join("\n"))
        }
    }
}
