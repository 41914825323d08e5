import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "qrc:/contentv3/geometry.js" as Geometry

// The wall canvas paired with the input-cropping canvas, the wall size dialog, and
// stand-ins for the device list and the layout controller.
Item {
    id: scene
    width: 1600
    height: 900

    property var leakedKeys: []

    Keys.onPressed: leakedKeys.push(event.key)

    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }

    // Stand-in for the device list: records which screen it was told to mark.
    QtObject {
        id: deviceList
        property var marked: []
        function reSelectedByUnique(indexUnique) { marked.push(indexUnique) }
    }

    // Stand-in for the layout controller: turns the screen and its crop rectangle, as
    // the real one does, and records the calls.
    QtObject {
        id: layoutController
        property var calls: []
        property var pairs: []
        function setRotation(indexUnique, rotation) {
            calls.push("setRotation " + indexUnique + " " + rotation)
            for (var i = 0; i < pairs.length; ++i) {
                if (pairs[i].screen.indexUnique === indexUnique) {
                    pairs[i].screen.currentRotation = rotation
                    pairs[i].crop.currentRotation = rotation
                }
            }
        }
        function syncLtoR() { calls.push("syncLtoR") }
    }

    InputSettingContent {
        id: content
        anchors.fill: parent
        pageDL: deviceList
        pageDLC: layoutController
    }

    // A wall alone in a view of 700 x 500.
    PagePhysicalRegion {
        id: smallWall
        width: 700 + 6
        height: 500 + 64
        visible: false
    }

    SWallSizeSetting {
        id: pageWallSizeSetting
        anchors.fill: parent
        onClickedOK: content.outpagePR.reScaleWallSize(arg)
    }

    SignalSpy {
        id: okSpy
        target: pageWallSizeSetting
        signalName: "clickedOK"
    }

    SignalSpy {
        id: cancelSpy
        target: pageWallSizeSetting
        signalName: "clickedCancel"
    }

    TestCase {
        id: testCase
        name: "WallCanvas"
        when: windowShown

        property var created: []

        readonly property Item wall: content.outpagePR
        readonly property Item input: content.outpageCR
        readonly property Item bar: content.outpagePR.view.bar

        function initTestCase() {
            tryCompare(wall.bgImageDisplay, "status", Image.Ready)
            tryCompare(input.bgImageDisplay, "status", Image.Ready)
        }

        function init() {
            wall.setWallWidthHeight(4, 3)
            wall.view.zoomFull(0.25)
            wall.currentIndex = 0
            deviceList.marked = []
            layoutController.calls = []
            layoutController.pairs = []
            pageWallSizeSetting.visible = false
            okSpy.clear()
            scene.leakedKeys = []
        }

        function cleanup() {
            for (var i = 0; i < created.length; ++i)
                created[i].destroy()
            created = []
            wall.contextMenu.close()
            wait(0)
        }

        // A screen of an LG 55VM5B with its crop rectangle; number n.
        function screen(n, arg) {
            var crop = input.createArea({ width: 960, height: 540, x: 0, y: 0, index: n - 1, deviceIndex: 1, currentRotation: 0 })
            crop.indexUnique = n
            var a = { width: 1308, height: 737, x: 100, y: 100, bezelTop: 0.972, bezelBottom: 0.972,
                      bezelLeft: 0.972, bezelRight: 0.972, areaCR: crop, index: n - 1, deviceIndex: 1,
                      manufacturer: "LG", model: "55VM5B", outputResoluton: 3, currentRotation: 0 }
            for (var key in arg)
                a[key] = arg[key]
            var s = wall.createArea(a)
            verify(s)
            s.indexUnique = n
            created.push(s, crop)
            layoutController.pairs.push({ screen: s, crop: crop })
            return s
        }

        function rows(list) {
            var out = []
            for (var i = 0; i < list.length; ++i)
                out.push(String(list[i]))
            return out
        }

        // --- the canvas -----------------------------------------------------------

        function test_wallIsDrawnToScale() {
            compare(wall.bgImageDisplay.width, 4320)
            compare(wall.bgImageDisplay.height, 3240)
            compare(bar.outSize, "4x3㎡")
            compare(wall.getWallWidthHeight(), [4, 3])
            verify(!bar.keepAspectRatioBox.visible)
            wall.setWallWidthHeight(5, 4)
            compare(wall.bgImageDisplay.width, 5400)
            compare(wall.bgImageDisplay.height, 4320)
            compare(bar.outSize, "5x4㎡")
            compare(wall.view.rectangleLayer.width, 5400)
        }

        function test_wallTextureFitsItsView() {
            tryCompare(smallWall.bgImageDisplay, "status", Image.Ready)
            compare(smallWall.view.flickable.width, 700)
            compare(smallWall.view.flickable.height, 500)
            compare(smallWall.view.zoom, 0.15)
            verify(smallWall.view.fitToScreenActive)
        }

        // A zoom chosen from the zoom menu keeps the wall (the middle of its screens, or
        // of the canvas without screens) in view where it was; a view scrolled away from
        // the wall keeps its own middle.
        function test_menuZoomKeepsTheWallInView_data() {
            return [
                { tag: "25%", entry: 3 },
                { tag: "50%", entry: 4 },
                { tag: "75%", entry: 5 },
                { tag: "100%", entry: 6 },
                { tag: "Fit to Width", entry: 1 },
                { tag: "50% without screens", entry: 4, empty: true },
                { tag: "50% from a view scrolled to a corner", entry: 4, corner: true },
            ]
        }

        function test_menuZoomKeepsTheWallInView(data) {
            // Three screens side by side in the middle of the wall, as "Centered" leaves them.
            var middle = Qt.point(2160, 1620)
            if (!data.empty) {
                for (var n = 1; n <= 3; ++n)
                    screen(n, { x: middle.x - 1.5 * 1308 + (n - 1) * 1308, y: middle.y - 737 / 2 })
            }
            var view = wall.view
            var flickable = view.flickable
            var layer = view.rectangleLayer
            bar.clickedFitToSize()
            var seen = layer.mapToItem(flickable, middle.x, middle.y)
            if (data.corner) {
                view.zoomFull(1)
                flickable.contentX = 0
                flickable.contentY = 0
                seen = Qt.point(flickable.width / 2, flickable.height / 2)
                middle = flickable.mapToItem(layer, seen.x, seen.y)
            }
            mouseClick(bar.zoomMenu)
            var menu = null
            for (var i = 0; i < bar.zoomMenu.data.length; ++i) {
                if (bar.zoomMenu.data[i].insertAction !== undefined)
                    menu = bar.zoomMenu.data[i]
            }
            tryCompare(menu, "opened", true)
            mouseClick(menu.itemAt(data.entry))
            tryCompare(menu, "opened", false)
            var now = layer.mapToItem(flickable, middle.x, middle.y)
            verify(now.x >= 0 && now.y >= 0 && now.x <= flickable.width && now.y <= flickable.height,
                   "the wall's middle at " + now + " in a view of " + flickable.width + "x" + flickable.height)
            // Across and down, where the view scrolls, the wall's middle stays where it was seen.
            if (!data.corner && flickable.contentWidth > flickable.width)
                fuzzyCompare(now.x, seen.x, 1)
            if (!data.corner && flickable.contentHeight > flickable.height)
                fuzzyCompare(now.y, seen.y, 1)
        }

        function test_fitBelowTheSliderRangeSettlesOnItsBottom() {
            tryCompare(smallWall.bgImageDisplay, "status", Image.Ready)
            smallWall.setWallWidthHeight(37, 37)
            smallWall.initPage()
            compare(smallWall.view.zoom, 0.05)
            verify(smallWall.view.fitToScreenActive)
            smallWall.setWallWidthHeight(4, 3)
            smallWall.initPage()
            compare(smallWall.view.zoom, 0.15)
        }

        function test_createAreaTakesItsRecord() {
            wall.currentIndex = 6
            var s = screen(3, { x: 40, y: 50, bezelTop: 2, bezelBottom: 5, bezelLeft: 3, bezelRight: 4,
                                outputResoluton: 1, currentRotation: 180 })
            compare([s.x, s.y, s.width, s.height], [40, 50, 1308, 737])
            compare([s.bezelTop, s.bezelBottom, s.bezelLeft, s.bezelRight], [2, 5, 3, 4])
            compare([s.index, s.deviceIndex, s.outputResoluton, s.currentRotation], [2, 1, 1, 180])
            compare([s.manufacturer, s.model], ["LG", "55VM5B"])
            compare(s.areaImageSource, input.bgImageDisplay)
            compare(s.source, input.sourcePath)
            compare(s.borderWidth, 3)
            verify(s.isLoaded)
            verify(s.activeFocus)
            compare(s.z, 1)
            compare(s.currentIndex, 6)
            wall.currentIndex = 3
            compare(s.currentIndex, 3)
            compare(String(s.border.color), "#ff0000")
        }

        function test_setPointPlacesWithoutScaling() {
            var s = screen(1)
            s.setPoint("100.200.1060.740")
            compare([s.x, s.y, s.width, s.height], [100, 200, 960, 540])
            s.setPoint("1.2.3")
            compare([s.x, s.y, s.width, s.height], [100, 200, 960, 540])
        }

        // --- keep inside --------------------------------------------------------------

        function test_keepInside_data() {
            return [
                { tag: "left of the wall", set: { x: -50 }, at: [0, 100] },
                { tag: "past the right edge", set: { x: 4000 }, at: [4320 - 1308, 100] },
                { tag: "above the wall", set: { y: -1 }, at: [100, 0] },
                { tag: "past the bottom edge", set: { y: 3000 }, at: [100, 3240 - 737] },
                { tag: "inside", set: { x: 2000, y: 1500 }, at: [2000, 1500] }
            ]
        }

        function test_keepInside(data) {
            var s = screen(1)
            for (var key in data.set)
                s[key] = data.set[key]
            compare([s.x, s.y], data.at)
        }

        function test_creationIsNotChecked() {
            var s = screen(1, { x: -40, y: 9000 })
            compare([s.x, s.y], [-40, 9000])
        }

        function test_shrinkingTheWallLeavesTheScreenUntilItMoves() {
            var s = screen(1, { x: 3000, y: 2000 })
            verify(wall.reScaleWallSize({ width: "2", height: "2" }))
            compare([s.x, s.y], [3000, 2000])
            keyClick(Qt.Key_Left)
            compare([s.x, s.y], [2160 - 1308, 2160 - 737])
        }

        function test_screenLargerThanTheWallRestsOnItsNearEdges() {
            var s = screen(1, { x: 500, y: 300 })
            wall.setWallWidthHeight(1, 1)
            keyClick(Qt.Key_Up)
            compare([s.x, s.y], [0, 299])
            s.x = 200
            compare(s.x, 0)
            // x and y are placed before the new size, which alone runs no check.
            s.setPoint("10.10.1400.1200")
            compare([s.x, s.y, s.width, s.height], [0, 10, 1390, 1190])
            keyClick(Qt.Key_Up)
            compare([s.x, s.y], [0, 0])
        }

        // --- mouse and keys -----------------------------------------------------------

        function test_clickSelectsAndFocuses() {
            var a = screen(1, { x: 0 })
            var b = screen(2, { x: 2000 })
            verify(b.activeFocus)
            mouseClick(a, 600, 300)
            compare(wall.currentIndex, 1)
            verify(a.activeFocus)
            compare(a.z, 1)
            compare(b.z, 0)
            compare(String(a.border.color), "#ff0000")
            compare(String(b.border.color), "#000000")
        }

        function test_dragStopsAtTheRightEdgeWithoutSelecting() {
            var a = screen(1, { x: 100, y: 100 })
            var b = screen(2, { x: 100, y: 2000 })
            var layer = wall.view.rectangleLayer
            mousePress(layer, 700, 400)
            for (var i = 1; i <= 10; ++i)
                mouseMove(layer, 700 + i * 400, 400)
            mouseRelease(layer, 4700, 400)
            compare(a.x, 4320 - 1308)
            compare(a.y, 100)
            compare(wall.currentIndex, 0)
            verify(b.activeFocus)
        }

        function test_dragWithTheRightButtonMovesWithoutAMenu() {
            var a = screen(1, { x: 100, y: 100 })
            mousePress(a, 600, 300, Qt.RightButton)
            for (var i = 1; i <= 4; ++i)
                mouseMove(a, 600 + i * 40, 300, -1, Qt.RightButton)
            mouseRelease(a, 760, 300, Qt.RightButton)
            verify(a.x > 100)
            verify(!a.menu.visible)
        }

        function test_arrowKeys() {
            var s = screen(1, { x: 0, y: 0 })
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Up)
            compare([s.x, s.y], [0, 0])
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down)
            compare([s.x, s.y], [1, 1])
            s.x = 4320 - 1308
            s.y = 3240 - 737
            keyClick(Qt.Key_Right)
            keyClick(Qt.Key_Down)
            compare([s.x, s.y], [4320 - 1308, 3240 - 737])
            compare(scene.leakedKeys, [])
        }

        // --- picture area -------------------------------------------------------------

        function test_pictureAreaShowsTheCropLive() {
            var s = screen(1)
            var crop = s.areaSelected
            compare([s.pictureArea.x, s.pictureArea.y], [0.972, 0.972])
            fuzzyCompare(s.pictureArea.width, 1308 - 2 * 0.972, 1e-9)
            var w = s.pictureArea.width
            var h = s.pictureArea.height
            fuzzyCompare(s.picture.width, w * 2, 1e-9)
            fuzzyCompare(s.picture.height, h * 2, 1e-9)
            compare([s.picture.x, s.picture.y], [0, 0])
            crop.x = 960
            crop.y = 540
            fuzzyCompare(s.picture.x, -w, 1e-9)
            fuzzyCompare(s.picture.y, -h, 1e-9)
            compare(String(s.picture.source), "qrc:/imagesv2/Geometry 178 HD.jpg")
        }

        function test_turnedScreenKeepsItsPictureUpright() {
            var s = screen(1, { bezelTop: 20, bezelBottom: 4 })
            s.currentRotation = 180
            compare(s.rotation, 180)
            compare(s.pictureArea.rotation, -180)
            compare([s.x, s.y, s.width, s.height], [100, 100, 1308, 737])
            // The picture's top-left corner lies the bottom bezel below the screen's top
            // edge, and the picture runs left to right.
            var layer = wall.view.rectangleLayer
            var topLeft = s.pictureArea.mapToItem(layer, 0, 0)
            fuzzyCompare(topLeft.x, 100 + 0.972, 1e-6)
            fuzzyCompare(topLeft.y, 100 + 4, 1e-6)
            var topRight = s.pictureArea.mapToItem(layer, s.pictureArea.width, 0)
            fuzzyCompare(topRight.x, 100 + 1308 - 0.972, 1e-6)
            fuzzyCompare(topRight.y, 100 + 4, 1e-6)
        }

        // --- drawing ------------------------------------------------------------------

        // Twelve screens side by side, three to a row, then the change; the screens whose
        // drawings meet no other's draw their bezels beneath all screens, and the wall
        // looks the same to the pixel as with every bezel drawn in its own screen.
        function test_bezelsBeneathLookAsDrawnInTheirScreens_data() {
            var wide = "a model name so long that at twenty points it runs past both sides of its screen, "
                     + "though not as far as the middle of the screens beside it"
            return [
                { tag: "side by side", change: function (s) {}, beneath: 12 },
                { tag: "one moved over another", change: function (s) { s[1].x = 700 }, beneath: 10 },
                { tag: "moved over and back", change: function (s) { s[1].x = 700; s[1].x = 100 + 1308 }, beneath: 12 },
                { tag: "over another, then hidden", change: function (s) { s[1].x = 700; s[1].visible = false }, beneath: 11 },
                { tag: "turned", change: function (s) { s[4].currentRotation = 180 }, beneath: 11 },
                { tag: "model name wider than its screen", change: function (s) { s[4].model = wide }, beneath: 9 },
            ]
        }

        function test_bezelsBeneathLookAsDrawnInTheirScreens(data) {
            var screens = []
            for (var n = 1; n <= 12; ++n)
                screens.push(screen(n, { x: 100 + ((n - 1) % 3) * 1308, y: 100 + Math.floor((n - 1) / 3) * 737 }))
            data.change(screens)
            wall.view.zoomFull(0.15)
            var under = wall.view.underLayer
            var beneath = 0
            for (var i = 0; i < under.children.length; ++i)
                beneath += under.children[i].visible ? 1 : 0
            compare(beneath, data.beneath)

            var view = wall.view.flickable
            waitForRendering(view)
            var together = grabImage(view)
            wall.bezelsBeneath = false
            compare(under.children.length, 0)
            waitForRendering(view)
            var apart = grabImage(view)
            wall.bezelsBeneath = true
            verify(sameButForRounding(together, apart), "the wall looks different with its bezels beneath")
        }

        // Whether two grabs of one size are equal, but for pixels that differ by up to two
        // levels in a colour channel: a part drawn in another batch is placed from other,
        // equal sums, and the pixels on its edges may round the other way. A bezel over a
        // picture, or a part missing, differs by far more.
        function sameButForRounding(a, b) {
            if (a.equals(b))
                return true
            if (a.width !== b.width || a.height !== b.height)
                return false
            var level = 2.5 / 255
            for (var y = 0; y < a.height; ++y) {
                for (var x = 0; x < a.width; ++x) {
                    var p = a.pixel(x, y)
                    var q = b.pixel(x, y)
                    if (Math.abs(p.r - q.r) > level || Math.abs(p.g - q.g) > level || Math.abs(p.b - q.b) > level)
                        return false
                }
            }
            return true
        }

        // --- menus and the wall size dialog ------------------------------------------

        function test_screenMenuTurnsTheScreen() {
            var s = screen(6)
            mouseClick(s, 600, 300, Qt.RightButton)
            compare(wall.currentIndex, 6)
            tryCompare(s.menu, "opened", true)
            compare(s.menu.count, 3)
            compare(s.menu.itemAt(0).text, "No Rotation")
            compare(s.menu.itemAt(1).text, "180°")
            compare(s.menu.itemAt(2).text, "Wall Size Setting")
            mouseClick(s.menu.itemAt(1))
            compare(s.currentRotation, 180)
            compare(rows(layoutController.calls), ["setRotation 6 180", "syncLtoR"])
            compare(s.areaSelected.positionText, "0.0.960.540.180")
        }

        function test_noRotationOnAnUprightScreenStillSyncs() {
            var s = screen(2)
            mouseClick(s, 600, 300, Qt.RightButton)
            tryCompare(s.menu, "opened", true)
            mouseClick(s.menu.itemAt(0))
            compare(s.currentRotation, 0)
            compare(rows(layoutController.calls), ["setRotation 2 0", "syncLtoR"])
        }

        function test_wallSizeDialog() {
            // Opened from a menu before anything was entered, it shows empty fields.
            var s = screen(1)
            mouseClick(s, 600, 300, Qt.RightButton)
            tryCompare(s.menu, "opened", true)
            mouseClick(s.menu.itemAt(2))
            verify(pageWallSizeSetting.visible)
            compare(pageWallSizeSetting.widthField.text, "")
            compare(pageWallSizeSetting.heightField.text, "")
            verify(!pageWallSizeSetting.okButton.enabled)
            mouseClick(pageWallSizeSetting.cancelButton)
            verify(!pageWallSizeSetting.visible)
            compare(cancelSpy.count, 1)

            // A double click on the size box shows the current size.
            mouseDoubleClickSequence(bar.sizeBox)
            verify(pageWallSizeSetting.visible)
            compare(pageWallSizeSetting.widthField.text, "4")
            compare(pageWallSizeSetting.heightField.text, "3")

            // Typed into the fields, OK resizes the wall.
            var field = pageWallSizeSetting.widthField
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_6)
            pageWallSizeSetting.heightField.text = "5"
            mouseClick(pageWallSizeSetting.okButton)
            verify(!pageWallSizeSetting.visible)
            compare(okSpy.count, 1)
            compare(okSpy.signalArguments[0][0].width, "6")
            compare(okSpy.signalArguments[0][0].height, "5")
            compare(wall.getWallWidthHeight(), [6, 5])
            compare(bar.outSize, "6x5㎡")
            compare([s.x, s.y, s.width, s.height], [100, 100, 1308, 737])

            // The canvas's context menu shows what the dialog held last.
            mouseClick(wall.view.rectangleLayer, 3000, 2500, Qt.RightButton)
            tryCompare(wall.contextMenu, "opened", true)
            compare(wall.contextMenu.count, 1)
            compare(wall.contextMenu.itemAt(0).text, "Wall Size Setting")
            mouseClick(wall.contextMenu.itemAt(0))
            verify(pageWallSizeSetting.visible)
            compare(pageWallSizeSetting.widthField.text, "6")
            compare(pageWallSizeSetting.heightField.text, "5")
        }

        // The dialog holds the keyboard over the design page: Tab goes round its fields and
        // buttons only, so that Space and the arrows reach nothing behind it (the zoom of
        // either canvas, "Keep Aspect Ratio"); Enter is OK where both fields are whole
        // metres, Escape is Cancel, and the focus goes back to where it was.
        function test_wallSizeDialogHoldsTheKeyboard() {
            // The menu of the test before may still be closing; it would take Escape.
            tryCompare(wall.contextMenu, "visible", false)
            var s = screen(1)
            mouseClick(s, 600, 300)
            verify(s.activeFocus)
            var inputBar = input.view.bar
            var zooms = [bar.value, inputBar.value]
            var cancels = cancelSpy.count
            mouseDoubleClickSequence(bar.sizeBox)
            verify(pageWallSizeSetting.visible)
            var dialog = pageWallSizeSetting
            verify(dialog.widthField.activeFocus, "the first field has the focus")
            var inside = [dialog.widthField, dialog.heightField, dialog.okButton, dialog.cancelButton]
            var owners = []
            for (var i = 0; i < 9; ++i) {
                keyClick(Qt.Key_Tab)
                var owner = inside.filter(function (c) { return c.activeFocus })[0]
                verify(owner !== undefined, "Tab " + (i + 1) + " stays in the dialog: " + scene.Window.activeFocusItem)
                owners.push(inside.indexOf(owner))
                if (owner === dialog.widthField || owner === dialog.heightField) {
                    keyClick(Qt.Key_Space)
                    keyClick(Qt.Key_Right)
                    keyClick(Qt.Key_Up)
                    keyClick(Qt.Key_Backspace)
                }
            }
            compare(owners, [1, 2, 3, 0, 1, 2, 3, 0, 1])
            compare([bar.value, inputBar.value], zooms, "no zoom moved")
            verify(inputBar.keepAspectRatio, "Keep Aspect Ratio still ticked")
            verify(dialog.visible)

            // Enter with a field that is no whole number of metres does nothing; it shows red.
            dialog.widthField.forceActiveFocus()
            dialog.widthField.selectAll()
            keyClick(Qt.Key_5)
            keyClick(Qt.Key_7)
            dialog.heightField.forceActiveFocus()
            dialog.heightField.selectAll()
            keyClick(Qt.Key_3)
            compare(dialog.widthField.colorText, "red")
            keyClick(Qt.Key_Return)
            verify(dialog.visible)
            compare(okSpy.count, 0)
            dialog.widthField.forceActiveFocus()
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Return)
            verify(!dialog.visible)
            compare(okSpy.count, 1)
            compare(wall.getWallWidthHeight(), [5, 3])
            verify(s.activeFocus, "the screen has the focus again")

            mouseDoubleClickSequence(bar.sizeBox)
            verify(dialog.visible)
            keyClick(Qt.Key_Escape)
            verify(!dialog.visible)
            compare(cancelSpy.count, cancels + 1)
            compare(okSpy.count, 1)
            verify(s.activeFocus)
            compare(scene.leakedKeys, [], "no key went past the dialog")
        }

        // What is typed stands as typed: a keystroke that makes it no whole number of
        // metres shows it in red rather than being dropped ("370" is not 37).
        function test_wallSizeFieldsShowWhatWasTyped_data() {
            return [
                { tag: "past the range", typed: "370" },
                { tag: "a fraction", typed: "3.5" },
                { tag: "a sign", typed: "-3" }
            ]
        }

        function test_wallSizeFieldsShowWhatWasTyped(row) {
            tryCompare(wall.contextMenu, "visible", false)
            pageWallSizeSetting.set("4", "3")
            pageWallSizeSetting.open()
            var field = pageWallSizeSetting.widthField
            verify(field.activeFocus)
            field.selectAll()
            for (var i = 0; i < row.typed.length; ++i)
                keyClick(row.typed[i])
            compare(field.text, row.typed)
            compare(field.colorText, "red")
            verify(!pageWallSizeSetting.okButton.enabled)
            keyClick(Qt.Key_Return)
            verify(pageWallSizeSetting.visible)
            compare(okSpy.count, 0)
            keyClick(Qt.Key_Escape)
            verify(!pageWallSizeSetting.visible)
        }

        function test_wallSizeOutsideWholeMetresIsRefused_data() {
            return [
                { tag: "zero", width: "0", height: "3" },
                { tag: "above 37", width: "4", height: "38" },
                { tag: "empty", width: "", height: "3" },
                { tag: "fraction", width: "4.5", height: "3" },
                { tag: "negative", width: "-2", height: "3" }
            ]
        }

        function test_wallSizeOutsideWholeMetresIsRefused(data) {
            pageWallSizeSetting.set(data.width, data.height)
            pageWallSizeSetting.open()
            verify(!pageWallSizeSetting.okButton.enabled)
            mouseClick(pageWallSizeSetting.okButton)
            verify(pageWallSizeSetting.visible)
            pageWallSizeSetting.accept()
            verify(pageWallSizeSetting.visible)
            compare(okSpy.count, 0)
            compare(wall.getWallWidthHeight(), [4, 3])

            compare(wall.reScaleWallSize({ width: data.width, height: data.height }), false)
            compare(wall.getWallWidthHeight(), [4, 3])
            var bad = Geometry.wallMetres(data.width) === null ? pageWallSizeSetting.widthField : pageWallSizeSetting.heightField
            compare(bad.colorText, bad.text === "" ? "black" : "red")
        }

        function test_wallSizeBoundsAreTaken() {
            verify(wall.reScaleWallSize({ width: "1", height: "37" }))
            compare(wall.getWallWidthHeight(), [1, 37])
        }

        function test_rightClickOnAScreenOpensNoCanvasMenu() {
            var s = screen(1)
            mouseClick(s, 600, 300, Qt.RightButton)
            tryCompare(s.menu, "opened", true)
            verify(!wall.contextMenu.opened)
            s.menu.close()
        }

        // --- pairing ------------------------------------------------------------------

        function test_selectionIsMirroredBetweenTheCanvases() {
            wall.currentIndex = 5
            compare(input.currentIndex, 5)
            compare(rows(deviceList.marked), ["5"])
            input.currentIndex = 7
            compare(wall.currentIndex, 7)
            compare(rows(deviceList.marked), ["5", "7"])
        }

        function test_pressOnACropRectangleSelectsOnBoth() {
            var s = screen(4)
            mouseClick(s.areaSelected, 100, 100)
            compare(input.currentIndex, 4)
            compare(wall.currentIndex, 4)
            compare(String(s.border.color), "#ff0000")
            compare(rows(deviceList.marked), ["4"])
        }

        function test_sourcePathFollowsTheInput() {
            content.setSourcePath("../imagesv2/PD Family.jpg")
            compare(input.sourcePath, "../imagesv2/PD Family.jpg")
            compare(wall.sourcePath, "../imagesv2/PD Family.jpg")
            var s = screen(1)
            compare(String(s.picture.source), "qrc:/imagesv2/PD Family.jpg")
            tryCompare(input.bgImageDisplay, "status", Image.Ready)
            content.setSourcePath("../imagesv2/Geometry 178 HD.jpg")
        }

        function test_canvasesShareTheWidth() {
            verify(content.widthPR + content.widthCR <= content.width)
            verify(Math.abs(content.widthPR - content.width / 2) < 10, "wall canvas " + content.widthPR)
        }

        // --- the crop canvas drawn from a texture while the wall is worked on ----------

        // Where the pointer goes, in order, and whether the crop canvas is then cached.
        function test_cropCanvasIsCachedWhileTheWallIsWorkedOn_data() {
            return [
                { tag: "pointer over the wall", steps: ["move wall"], cached: true },
                { tag: "pointer over the crop canvas", steps: ["move wall", "move input"], cached: false },
                { tag: "wheel over the wall", steps: ["move input", "wheel wall"], cached: true },
                { tag: "press on the wall dragged over the crop canvas",
                  steps: ["move wall", "press wall", "move input"], cached: true },
                { tag: "and released there", steps: ["move wall", "press wall", "move input", "release input"],
                  cached: false },
                { tag: "press on the crop canvas dragged over the wall",
                  steps: ["move input", "press input", "move wall"], cached: false },
            ]
        }

        function test_cropCanvasIsCachedWhileTheWallIsWorkedOn(data) {
            var places = { wall: wall, input: input }
            var held = null
            for (var i = 0; i < data.steps.length; ++i) {
                var step = data.steps[i].split(" ")
                var item = places[step[1]]
                var x = item.width / 2, y = item.height / 2
                if (step[0] === "move") {
                    mouseMove(item, x, y, -1, held ? Qt.LeftButton : Qt.NoButton)
                } else if (step[0] === "press") {
                    mousePress(item, x, y)
                    held = item
                } else if (step[0] === "release") {
                    mouseRelease(item, x, y)
                    held = null
                } else {
                    mouseWheel(item, x, y, 0, 120)
                }
            }
            var cached = input.cached
            var layered = input.view.drawnFromTexture
            // The wall itself is never cached: its pictures follow the crop rectangles.
            var wallLayered = wall.view.drawnFromTexture
            if (held)
                mouseRelease(held, held.width / 2, held.height / 2)
            mouseMove(input, 10, 10)
            compare(cached, data.cached)
            // Only at a scale of 100 % does the texture show the view pixel for pixel.
            compare(layered, data.cached && Screen.devicePixelRatio === 1)
            verify(!wallLayered)
        }

        // The share of pixels of the crop canvas's view that differ between two pictures
        // of it by more than the rounding of blending in a texture (a few levels).
        function changedShare(before, after, view) {
            var changed = 0, count = 0
            for (var y = 0; y < view.height; y += 2) {
                for (var x = 0; x < view.width; x += 2) {
                    var a = before.pixel(x, y), b = after.pixel(x, y)
                    if (Math.abs(a.r - b.r) > 8 / 255 || Math.abs(a.g - b.g) > 8 / 255 || Math.abs(a.b - b.b) > 8 / 255)
                        ++changed
                    ++count
                }
            }
            return changed / count
        }

        // Cached, the crop canvas shows what it shows drawn directly, also after one of its
        // rectangles has moved.
        function test_cachedCropCanvasLooksAsDrawn() {
            for (var n = 1; n <= 12; ++n) {
                screen(n, { x: 100 + ((n - 1) % 4) * 1330, y: 100 + Math.floor((n - 1) / 4) * 760 })
                layoutController.pairs[n - 1].crop.setPoint(((n - 1) % 4) * 480 + "." + Math.floor((n - 1) / 3) * 270 + "."
                                  + (((n - 1) % 4) * 480 + 500) + "." + (Math.floor((n - 1) / 3) * 270 + 300))
            }
            var view = input.view.flickable
            mouseMove(input, 10, 10)
            waitForRendering(view)
            var drawn = grabImage(view)
            mouseMove(wall, wall.width / 2, wall.height / 2)
            verify(input.cached)
            verify(input.view.drawnFromTexture === (Screen.devicePixelRatio === 1))
            waitForRendering(view)
            var cached = grabImage(view)
            verify(changedShare(drawn, cached, view) < 0.002, "cached and drawn differ")

            created[1].setPoint("100.100.700.400")
            waitForRendering(view)
            cached = grabImage(view)
            verify(changedShare(drawn, cached, view) > 0.002, "the moved rectangle does not show")
            mouseMove(input, 10, 10)
            verify(!input.cached)
            waitForRendering(view)
            drawn = grabImage(view)
            verify(changedShare(drawn, cached, view) < 0.002, "cached and drawn differ after a move")
        }

        // While a crop rectangle is dragged, the rest of its canvas is drawn from a texture
        // and the rectangle over it: the picture is the one drawn directly once released.
        // A zoom by the wheel, a focus that moves or a rectangle deleted in the middle of a
        // drag leave the canvas drawn directly until the drag ends.
        function test_draggedCropRectangleLooksAsDrawn() {
            for (var n = 1; n <= 12; ++n) {
                screen(n, { x: 100 + ((n - 1) % 4) * 1330, y: 100 + Math.floor((n - 1) / 4) * 760 })
                layoutController.pairs[n - 1].crop.setPoint(((n - 1) % 4) * 480 + "." + Math.floor((n - 1) / 3) * 270 + "."
                                  + (((n - 1) % 4) * 480 + 500) + "." + (Math.floor((n - 1) / 3) * 270 + 300))
            }
            var view = input.view.flickable
            var crop = layoutController.pairs[5].crop
            var at = crop.mapToItem(input, crop.width / 2, crop.height / 2)
            mouseMove(input, at.x, at.y)
            waitForRendering(view)
            var before = grabImage(view)

            mousePress(input, at.x, at.y)
            mouseMove(input, at.x + 20, at.y + 10, -1, Qt.LeftButton)
            mouseMove(input, at.x + 60, at.y + 40, -1, Qt.LeftButton)
            verify(crop.dragging)
            compare(input.view.drawnFromTexture, Screen.devicePixelRatio === 1)
            waitForRendering(view)
            var dragged = grabImage(view)
            verify(changedShare(before, dragged, view) > 0.002, "the dragged rectangle does not move")
            mouseRelease(input, at.x + 60, at.y + 40)
            verify(!crop.dragging)
            verify(!input.view.drawnFromTexture)
            waitForRendering(view)
            var drawn = grabImage(view)
            verify(changedShare(drawn, dragged, view) < 0.002, "dragged and drawn differ")
            verify(crop.activeFocus)

            at = crop.mapToItem(input, crop.width / 2, crop.height / 2)
            mousePress(input, at.x, at.y)
            mouseMove(input, at.x + 20, at.y + 10, -1, Qt.LeftButton)
            compare(input.view.drawnFromTexture, Screen.devicePixelRatio === 1)
            mouseWheel(input, at.x + 20, at.y + 10, 0, 120, Qt.LeftButton)
            verify(!input.view.drawnFromTexture, "drawn from a texture after a zoom")
            mouseMove(input, at.x + 40, at.y + 20, -1, Qt.LeftButton)
            waitForRendering(view)
            var zoomed = grabImage(view)
            mouseRelease(input, at.x + 40, at.y + 20)
            waitForRendering(view)
            drawn = grabImage(view)
            verify(changedShare(drawn, dragged, view) > 0.002, "the wheel did not zoom")
            verify(changedShare(drawn, zoomed, view) < 0.002, "dragged and drawn differ after a zoom")

            // The focus moves on in the middle of a drag: the rectangle it reaches comes to
            // the top, over the one beside it.
            layoutController.pairs[6].crop.setPoint("1200.540.1700.840")
            at = crop.mapToItem(input, crop.width / 2, crop.height / 2)
            mousePress(input, at.x, at.y)
            mouseMove(input, at.x + 20, at.y + 10, -1, Qt.LeftButton)
            compare(input.view.drawnFromTexture, Screen.devicePixelRatio === 1)
            waitForRendering(view)
            layoutController.pairs[6].crop.forceActiveFocus()
            verify(!input.view.drawnFromTexture, "drawn from a texture after the focus moved")
            waitForRendering(view)
            var refocused = grabImage(view)
            mouseRelease(input, at.x + 20, at.y + 10)
            waitForRendering(view)
            drawn = grabImage(view)
            verify(changedShare(drawn, refocused, view) < 0.002, "dragged and drawn differ after the focus moved")

            crop.forceActiveFocus()
            at = crop.mapToItem(input, crop.width / 2, crop.height / 2)
            mousePress(input, at.x, at.y)
            mouseMove(input, at.x + 20, at.y + 10, -1, Qt.LeftButton)
            created.splice(created.indexOf(crop), 1)
            crop.destroy()
            wait(0)
            verify(!input.view.drawnFromTexture)
            mouseRelease(input, at.x + 20, at.y + 10)
        }
    }
}
