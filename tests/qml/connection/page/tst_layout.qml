import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2

// The connection page at the window sizes of the screens installers use, with processors
// listed and a row's outputs shown: every control lies in the window or in a scroll area
// that reaches it, no control covers another, and every text fits its box or is elided
// on purpose.
ConnectionScene {
    id: scene

    TestCase {
        id: testCase
        name: "ConnectionLayout"
        when: windowShown

        property var dialog: null
        property var navigation: null

        function item(name, row) {
            return scene.item(name, row)
        }

        // Geometry ---------------------------------------------------------------------

        function boxOf(target) {
            var corner = target.mapToItem(null, 0, 0)
            return { x: corner.x, y: corner.y, width: target.width, height: target.height }
        }

        function intersection(a, b) {
            var x = Math.max(a.x, b.x)
            var y = Math.max(a.y, b.y)
            return { x: x, y: y,
                     width: Math.max(0, Math.min(a.x + a.width, b.x + b.width) - x),
                     height: Math.max(0, Math.min(a.y + a.height, b.y + b.height) - y) }
        }

        function contains(outer, inner) {
            return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5
                    && inner.x + inner.width <= outer.x + outer.width + 0.5
                    && inner.y + inner.height <= outer.y + outer.height + 0.5
        }

        function text(box) {
            return Math.round(box.x) + "," + Math.round(box.y) + " " + Math.round(box.width) + "x" + Math.round(box.height)
        }

        function isAncestor(older, younger) {
            for (var p = younger.parent; p; p = p.parent) {
                if (p === older)
                    return true
            }
            return false
        }

        // The part of the box that the clipping items around it leave to be seen.
        function shownBox(target) {
            var box = boxOf(target)
            for (var p = target.parent; p; p = p.parent) {
                if (p.clip)
                    box = intersection(box, boxOf(p))
            }
            return box
        }

        function isFlickable(candidate) {
            return candidate.flick !== undefined && candidate.contentItem !== undefined
        }

        // Where `target` must lie: inside the nearest box around it, inside the content of
        // the scroll area that holds it (so scrolling reaches it), else inside the window.
        function roomOf(target, top) {
            for (var p = target.parent; p && p !== top; p = p.parent) {
                if (isFlickable(p)) {
                    var corner = p.contentItem.mapToItem(null, 0, 0)
                    return { item: p, box: { x: corner.x, y: corner.y, width: Math.max(p.contentWidth, p.width),
                                             height: Math.max(p.contentHeight, p.height) } }
                }
                if (p.clip || isControl(p) || isBox(p))
                    return { item: p, box: boxOf(p) }
            }
            return { item: top, box: top === null ? { x: 0, y: 0, width: scene.width, height: scene.height } : boxOf(top) }
        }

        // What counts as a control ---------------------------------------------------------

        function isText(candidate) {
            return candidate.elide !== undefined && candidate.lineCount !== undefined
                    && candidate.contentWidth !== undefined
        }

        function isMouseArea(candidate) {
            return candidate.acceptedButtons !== undefined && candidate.drag !== undefined
        }

        // A coloured box that shows a value: a Rectangle holding a text.
        function isBox(candidate) {
            if (candidate.border === undefined || candidate.radius === undefined || candidate.color === undefined)
                return false
            for (var i = 0; i < candidate.children.length; ++i) {
                if (isText(candidate.children[i]))
                    return true
            }
            return false
        }

        function isControl(candidate) {
            if (candidate.objectName === "helpOverlay")
                return false // the layer that takes the clicks while the help is open
            if (candidate.clickedMenu !== undefined || candidate.validator !== undefined
                    || candidate.currentText !== undefined || candidate.objectName === "page_Log"
                    || /Panel$/.test(candidate.objectName))
                return true
            for (var i = 0; i < candidate.children.length; ++i) {
                if (isMouseArea(candidate.children[i]))
                    return true
            }
            return false
        }

        function isScrollBar(candidate) {
            return candidate.policy !== undefined && candidate.position !== undefined
        }

        // Waits until every item under `top` has been laid out, the innermost first.
        function polished(top) {
            for (var i = 0; i < top.children.length; ++i)
                polished(top.children[i])
            waitForItemPolished(top)
        }

        // The controls, value boxes and texts under `top` that are shown; a text field, a
        // combo box and the System Log count as one control each.
        function shownControls(top) {
            polished(top)
            var found = []
            var walk = function (candidate) {
                if (!candidate.visible || candidate.opacity === 0 || isScrollBar(candidate))
                    return
                if (isText(candidate)) {
                    if (candidate.text !== "")
                        found.push(candidate)
                    return
                }
                if (isControl(candidate) || isBox(candidate))
                    found.push(candidate)
                if (candidate.validator !== undefined || candidate.currentText !== undefined
                        || candidate.objectName === "page_Log")
                    return
                for (var i = 0; i < candidate.children.length; ++i)
                    walk(candidate.children[i])
            }
            walk(top)
            return found
        }

        function describe(target) {
            return (target.objectName !== "" ? target.objectName : String(target).split("(")[0])
                    + (target.text !== undefined && typeof target.text === "string" ? " '" + target.text + "'" : "")
        }

        // Every shown control of `top` is reachable, covers no other, and its text fits.
        // `top` null means the whole window.
        function checkLayout(top, controls) {
            var problems = []
            for (var i = 0; i < controls.length; ++i) {
                var control = controls[i]
                var room = roomOf(control, top)
                if (!contains(room.box, boxOf(control)))
                    problems.push(describe(control) + " at " + text(boxOf(control)) + " outside "
                                  + describe(room.item || scene) + " " + text(room.box))
                if (isText(control)) {
                    var fits = control.contentWidth <= control.width + 0.5 && control.contentHeight <= control.height + 0.5
                    var elided = control.elide !== Text.ElideNone && control.truncated
                    if (!fits && !elided)
                        problems.push(describe(control) + " needs " + Math.ceil(control.contentWidth) + "x"
                                      + Math.ceil(control.contentHeight) + " in " + text(boxOf(control)))
                }
                for (var j = i + 1; j < controls.length; ++j) {
                    var other = controls[j]
                    if (isAncestor(control, other) || isAncestor(other, control))
                        continue
                    var common = intersection(shownBox(control), shownBox(other))
                    if (common.width > 0.5 && common.height > 0.5)
                        problems.push(describe(control) + " " + text(shownBox(control)) + " overlaps "
                                      + describe(other) + " " + text(shownBox(other)))
                }
            }
            return problems
        }

        // Scenes --------------------------------------------------------------------------

        // Waits until the device list has laid out its rows, the EDID areas included.
        function settle() {
            for (var row = 1; row <= 10; ++row)
                waitForItemPolished(item("deviceRow" + row))
            waitForItemPolished(item("deviceRow1").parent)
        }

        function resize(width, height, collapsed) {
            navigation.isExpanded = !collapsed
            scene.width = width
            scene.height = height
            tryCompare(scene.Window.window, "width", width)
            tryCompare(scene.Window.window, "height", height)
            settle()
        }

        // Ten processors, a wall of 144 screens, "Link to Screen", then the second
        // processor's nine outputs shown with the widest screen numbers.
        function listTenAndShowNineOutputs() {
            var entries = []
            for (var n = 1; n <= 10; ++n)
                entries.push(n + "," + (n % 2 ? "CAP4" : "CAP9"))
            scene.design.screens = scene.designOf(144)
            page().setDevicelist(entries)
            page().autoLinkToScreen()
            for (var k = 0; k < 9; ++k)
                page().outputmode[1].setProperty(k, "screen", String(136 + k))
            item("deviceList").currentSelect = 2
            settle()
            waitForItemPolished(scene.find(item("outputPanel"), function (candidate) { return candidate.itemAtIndex !== undefined }))
        }

        function page() {
            return scene.page
        }

        function initTestCase() {
            navigation = scene.find(scene.lumetra, function (candidate) { return candidate.isExpanded !== undefined })
            verify(navigation, "the navigation panel")
            for (var i = 0; i < page().data.length; ++i) {
                // The dialog is made at the first edit; made here, the test holds it throughout.
                if (String(page().data[i].source).endsWith("SDeviceOutput.qml"))
                    dialog = page().data[i].get()
            }
            verify(dialog, "the output dialog")
        }

        function cleanup() {
            if (item("btn_open").isOpen)
                item("btn_open").isOpen = false
            item("deviceList").currentSelect = 0
            page().initDeviceList()
            page().deviceCount = 0
            navigation.isExpanded = true
            item("page_Log").height = 170
            scene.width = 1920
            scene.height = 1050
        }

        // Window sizes: the screens' full sizes, maximised under a window manager (title
        // bar and a panel taken), the smallest window and a window smaller than that.
        function sizes() {
            return [
                { tag: "1280x680", width: 1280, height: 680 },
                { tag: "1366x705 maximised on a 1366x768 screen", width: 1366, height: 705 },
                { tag: "1366x705 navigation collapsed", width: 1366, height: 705, collapsed: true },
                { tag: "1366x768", width: 1366, height: 768 },
                { tag: "1436x840 smallest window", width: 1436, height: 840 },
                { tag: "1440x900", width: 1440, height: 900 },
                { tag: "1600x870 maximised on a 1600x900 screen", width: 1600, height: 870 },
                { tag: "1600x900", width: 1600, height: 900 },
                { tag: "1920x1050 maximised on a full-HD screen", width: 1920, height: 1050 },
                { tag: "1920x1080", width: 1920, height: 1080 },
            ]
        }

        function test_pageFitsTheWindow_data() {
            return sizes().concat([
                { tag: "1366x768 System Log dragged up", width: 1366, height: 768, logHeight: 420 },
                { tag: "1920x1050 System Log dragged down", width: 1920, height: 1050, logHeight: 93 },
            ])
        }

        function test_pageFitsTheWindow(row) {
            resize(row.width, row.height, row.collapsed)
            if (row.logHeight !== undefined)
                item("page_Log").height = row.logHeight
            listTenAndShowNineOutputs()
            // A list of ten rows taller than its room ends 20 px above the System Log: the
            // content's height less 190 px while the log has its first height.
            var list = item("deviceList")
            if (list.contentObject.height + 11 > list.height)
                compare(list.height, page().height * 0.85 - item("page_Log").height - 20)
            compare(item("page_Log").height, row.logHeight === undefined ? 170 : row.logHeight)
            var controls = shownControls(page())
            verify(controls.length > 60, "found the page's controls: " + controls.length)
            var expected = ["chooseNET", "chooseCOM", "searchNET", "searchCOM", "ipAddress", "subNet", "router",
                            "markDHCP", "markStatic", "applyChanges", "outputPanel", "page_Log", "btn_open",
                            "linkToScreen", "applyToAll"]
            for (var i = 0; i < expected.length; ++i)
                verify(controls.indexOf(item(expected[i])) >= 0, expected[i] + " is among the shown controls")
            verify(controls.indexOf(item("edidCAP9", 2)) >= 0, "the EDID choice is among the shown controls")
            var problems = checkLayout(null, controls)
            compare(problems, [], problems.join("\n"))
        }

        // As the page first shows, before a search and without scrolling, on a 1366 x 768
        // screen: both connection columns are whole in view across, and on the whole screen
        // their choice boxes, search buttons, fields and status boxes are in view.
        function test_bothColumnsAreWholeInTheDefaultView_data() {
            return [
                { tag: "1366x705 maximised on a 1366x768 screen", width: 1366, height: 705 },
                { tag: "1350x720 the smallest window there", width: 1350, height: 720 },
                { tag: "1366x768", width: 1366, height: 768, whole: true },
            ]
        }

        function test_bothColumnsAreWholeInTheDefaultView(row) {
            resize(row.width, row.height)
            var view = item("connectionView")
            compare(view.contentX, 0)
            compare(view.contentY, 0)
            polished(view)
            var seen = boxOf(view)
            var problems = []
            var controls = ["panelNET", "panelCOM", "chooseNET", "chooseCOM", "searchNET", "searchCOM",
                            "ipAddress", "subNet", "router", "statusNET", "statusCOM", "commPort"]
            for (var i = 0; i < controls.length; ++i) {
                var box = boxOf(item(controls[i]))
                if (box.x < seen.x - 0.5 || box.x + box.width > seen.x + seen.width + 0.5)
                    problems.push(controls[i] + " " + text(box) + " is cut across by the view " + text(seen))
                else if (row.whole && !/^panel/.test(controls[i]) && !contains(seen, box))
                    problems.push(controls[i] + " " + text(box) + " is not whole in the view " + text(seen))
            }
            compare(problems, [], problems.join("\n"))
        }

        // Every address the fields take is shown whole, the widest too: no digit is
        // scrolled out of view, and the field stays clear of the status box beside it.
        function test_addressFieldsShowTheWidestAddressWhole_data() {
            return [
                { tag: "IP Addr", name: "ipAddress" },
                { tag: "Subnet", name: "subNet" },
                { tag: "Router", name: "router" },
            ]
        }

        function test_addressFieldsShowTheWidestAddressWhole(row) {
            var field = item(row.name)
            var before = field.text
            field.text = "255.255.255.255"
            try {
                compare(field.acceptableInput, true)
                var input = scene.find(field, function (candidate) { return candidate.cursorPosition !== undefined
                                                                            && candidate.contentWidth !== undefined })
                waitForItemPolished(input)
                verify(input.contentWidth <= input.width + 0.5, "\"" + field.text + "\" needs "
                       + Math.ceil(input.contentWidth) + " in " + input.width)
                var problems = checkLayout(null, [field, item("statusNET").parent])
                compare(problems, [], problems.join("\n"))
            } finally {
                field.text = before
            }
        }

        function test_openHelpFitsTheWindow_data() {
            return sizes()
        }

        function test_openHelpFitsTheWindow(row) {
            resize(row.width, row.height, row.collapsed)
            item("btn_open").isOpen = true
            wait(0)
            var help = item("helpOverlay").parent
            var controls = shownControls(help)
            var problems = checkLayout(null, controls)
            compare(problems, [], problems.join("\n"))
        }

        // "Link to Screen" and selecting a row open an EDID area under that row; the two
        // buttons under the rows stay where the user pressed.
        function test_buttonsStayWhereTheyWerePressed_data() {
            return [
                { tag: "four and nine outputs", entries: ["1,CAP4", "2,CAP9"] },
                { tag: "first of another type", entries: ["1,CAPX", "2,CAP4"] },
            ]
        }

        function test_buttonsStayWhereTheyWerePressed(row) {
            scene.design.screens = scene.designOf(3)
            page().setDevicelist(row.entries)
            settle()
            var link = item("linkToScreen")
            var apply = item("applyToAll")
            var before = [text(boxOf(link)), text(boxOf(apply))]
            mouseClick(link)
            compare(item("deviceList").currentSelect, 1)
            settle()
            compare([text(boxOf(link)), text(boxOf(apply))], before)
            mouseClick(item("deviceRow2").children[0])
            settle()
            compare([text(boxOf(link)), text(boxOf(apply))], before)
            mouseClick(item("deviceRow2").children[0])
            settle()
            compare([text(boxOf(link)), text(boxOf(apply))], before)
        }

        // The EDID face elides a preset name that is wider than it, and keeps the whole
        // name as its text.
        function test_edidFaceElidesLongPresets_data() {
            return [
                { tag: "CAP4", row: 1, name: "edidCAP4", entry: 0, text: "Bypass(Follow Output 1)" },
                { tag: "CAP9", row: 2, name: "edidCAP9", entry: 1, text: "4K60HZ_2CH_HDR_DLVS" },
            ]
        }

        function test_edidFaceElidesLongPresets(row) {
            page().setDevicelist(["1,CAP4", "2,CAP9"])
            item("deviceList").currentSelect = row.row
            var face = item(row.name, row.row)
            face.text = face.menuText[row.entry]
            settle()
            var label = scene.find(face, function (candidate) { return isText(candidate) && candidate.text === row.text })
            verify(label, "the face shows the preset")
            var problems = checkLayout(face, shownControls(face).filter(function (c) { return c !== face }))
            compare(problems, [], problems.join("\n"))
            compare(face.text, row.text)
        }

        function test_outputDialogFits() {
            scene.design.screens = scene.designOf(144)
            page().setDevicelist(["10,CAP9"])
            item("deviceList").currentSelect = 1
            page().outputmode[0].setProperty(8, "screen", "144")
            settle()
            var view = scene.find(item("outputPanel"), function (candidate) { return candidate.itemAtIndex !== undefined })
            waitForItemPolished(view)
            mouseClick(view.itemAtIndex(8))
            tryCompare(dialog, "visible", true)
            waitForRendering(dialog.contentItem)
            var content = dialog.contentItem
            var controls = shownControls(content).filter(function (c) { return c !== content })
            var problems = checkLayout(content, controls)
            dialog.close()
            tryCompare(dialog, "visible", false)
            compare(problems, [], problems.join("\n"))
        }
    }
}
