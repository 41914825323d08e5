import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "finders.js" as Finders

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
