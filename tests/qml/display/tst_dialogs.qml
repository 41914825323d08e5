import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "finders.js" as Finders
import "../fit/fitcheck.js" as Fit

// The display setup page makes its dialogs at their first opening, not with the page, and
// keeps each one from then on.
Item {
    id: scene
    width: 1440
    height: 900

    // What the page reaches of the main window by name.
    function openPage(index) { }
    function displayProp(obj) { }
    function getResolutionText(currentResolution) { return "1920x1080P" }
    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }
    QtObject {
        id: pageInputSetting
        function createLumetra(layout) { }
    }

    Component {
        id: pageComponent
        OutputSetting {
            width: scene.width
            height: scene.height
        }
    }

    // The main window's wall size dialog, which the design page opens.
    Component {
        id: wallSizeComponent
        SWallSizeSetting {
            width: scene.width
            height: scene.height
        }
    }

    TestCase {
        id: testCase
        name: "DisplaySetupDialogs"
        when: windowShown

        property var page: null

        function init() {
            page = createTemporaryObject(pageComponent, scene)
            verify(page !== null)
        }

        function cleanup() {
            page = null
        }

        // The message dialogs of the page (a file dialog has no standard buttons).
        function dialogs(title) {
            return Finders.findAll(page, function(o) {
                return o.standardButtons !== undefined && o.modality !== undefined
                        && (title === undefined || o.title === title)
            })
        }

        function helpButton() {
            return Finders.find(page, function(o) {
                return o.isPressed !== undefined && Finders.find(o, function(image) {
                    return String(image.source).indexOf("HelpOpen.png") >= 0 }) !== null
            })
        }

        function press(caption) {
            var button = caption === "help" ? helpButton() : Finders.button(page, caption)
            verify(button !== null, "button " + caption)
            mouseClick(button)
        }

        function test_theBuiltPageHoldsNoDialog() {
            compare(dialogs().map(function(d) { return d.title }), [])
        }

        function test_firstPressMakesAndOpensTheDialog_data() {
            return [
                { tag: "New Project", button: "New Project", title: "New Project" },
                { tag: "New Display", button: "New Display", title: "New Display" },
                { tag: "Modify Display", button: "Modify Display", title: "Modify Display" },
                { tag: "Delete Display", button: "Delete Display", title: "Delete Display" },
                { tag: "bezel help", button: "help", title: "Info" }
            ]
        }

        function test_firstPressMakesAndOpensTheDialog(row) {
            press(row.button)
            var made = dialogs(row.title)
            compare(made.length, 1)
            var dialog = made[0]
            tryCompare(dialog, "visible", true)
            compare(dialogs().length, 1, "only the dialog asked for is made")
            dialog.close()
            tryCompare(dialog, "visible", false)

            press(row.button)
            tryCompare(dialog, "visible", true)
            compare(dialogs(), [dialog], "the second press opens the same dialog")
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        // Every dialog is as large as its content at any font size: its fields, texts and
        // buttons lie inside its window, none covers another and every text is whole.
        function test_dialogHoldsItsContentWhole_data() {
            return [
                { tag: "New Project", button: "New Project", title: "New Project", buttons: ["OK", "Cancel"] },
                { tag: "New Display", button: "New Display", title: "New Display", buttons: ["OK", "Cancel"] },
                { tag: "Modify Display", button: "Modify Display", title: "Modify Display", buttons: ["OK", "Cancel"] },
                { tag: "Delete Display", button: "Delete Display", title: "Delete Display", type: 1,
                  buttons: ["OK", "Cancel"], text: "Are you sure you want to delete this Display?" },
                { tag: "Delete Display, protected model", button: "Delete Display", title: "Delete Display", type: 2,
                  buttons: ["OK", "Cancel"], text: "This Display can not be deleted." }
            ]
        }

        function test_dialogHoldsItsContentWhole(row) {
            press(row.button)
            var dialog = dialogs(row.title)[0]
            tryCompare(dialog, "visible", true)
            if (row.type !== undefined)
                dialog.setType(row.type)
            var content = dialog.contentItem
            var window = content.Window.window
            verify(window !== null, "the dialog has a window")
            waitForRendering(content)
            var area = { x: 0, y: 0, width: window.width, height: window.height }
            var controls = Fit.controls(content, null)
            var names = controls.map(Fit.describe)
            var problems = []
            var expected = row.text !== undefined ? row.buttons.concat([row.text]) : row.buttons
            for (var e = 0; e < expected.length; ++e) {
                if (names.indexOf("[" + expected[e] + "]") < 0 && names.indexOf("\"" + expected[e] + "\"") < 0)
                    problems.push("no control shows \"" + expected[e] + "\"")
            }
            for (var i = 0; i < controls.length; ++i) {
                var b = Fit.box(controls[i])
                if (!Fit.within(b, area))
                    problems.push(names[i] + " " + Fit.show(b) + " lies outside the dialog " + Fit.show(area))
                problems = problems.concat(Fit.textProblems(controls[i], names[i]))
                problems = problems.concat(Fit.boxProblems(controls[i], names[i], content))
            }
            problems = problems.concat(Fit.overlaps(controls, names))
            dialog.close()
            tryCompare(dialog, "visible", false)
            verify(problems.length === 0, problems.length + " problems:\n" + problems.join("\n"))
        }

        // The same for the wall size dialog, a frame over the window: its labels, fields
        // and buttons lie inside the frame.
        function test_wallSizeDialogHoldsItsContentWhole() {
            var dialog = createTemporaryObject(wallSizeComponent, scene)
            verify(dialog !== null)
            dialog.set(37, 37)
            dialog.open()
            waitForRendering(dialog)
            var frame = Fit.find(dialog, function(item) {
                return item.width === dialog.contentWidth && item.height === dialog.contentHeight })
            verify(frame !== null, "the dialog's frame")
            var area = Fit.box(frame)
            var controls = Fit.controls(dialog, null)
            var names = controls.map(Fit.describe)
            var problems = []
            var expected = ["\"Width\"", "\"Height\"", "\"Meters\"", "\"37\"", "\"OK\"", "\"Cancel\""]
            for (var e = 0; e < expected.length; ++e) {
                if (names.indexOf(expected[e]) < 0)
                    problems.push("no control shows " + expected[e])
            }
            for (var i = 0; i < controls.length; ++i) {
                var b = Fit.box(controls[i])
                if (!Fit.within(b, area))
                    problems.push(names[i] + " " + Fit.show(b) + " lies outside the dialog " + Fit.show(area))
                problems = problems.concat(Fit.textProblems(controls[i], names[i]))
            }
            problems = problems.concat(Fit.overlaps(controls, names))
            verify(problems.length === 0, problems.length + " problems:\n" + problems.join("\n"))
        }

        function test_bezelHelpShowsItsPictureOnlyWhileOpen() {
            press("help")
            var help = dialogs("Info")[0]
            tryCompare(help, "visible", true)
            var picture = Finders.find(help.contentItem, function(o) { return o.sourceSize !== undefined })
            verify(picture !== null)
            compare(String(picture.source), "qrc:/imagesv2/bezelHelp.png")
            tryCompare(picture, "status", Image.Ready)
            compare(picture.sourceSize.width, 500)
            help.close()
            tryCompare(help, "visible", false)
            compare(String(picture.source), "")
        }
    }
}
