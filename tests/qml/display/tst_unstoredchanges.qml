import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "finders.js" as Finders

// A catalogue that takes no change (a read-only catalogue, or one on a full disk): New
// Display, Modify Display and Delete Display tell the user why, keep what was typed, and
// show the catalogue as it is.
Item {
    id: scene
    width: 600
    height: 900

    // The root's message window, as the panel reaches it by name.
    property var messages: []
    function showMessage(text, width, height) { messages.push(text) }
    function displayProp(obj) { }
    QtObject {
        id: pageBezelHelp
        function open() { }
    }
    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }

    Component {
        id: panelComponent
        SMonitorSetSingle { width: 374 }
    }

    TestCase {
        id: testCase
        name: "UnstoredChanges"
        when: windowShown

        property var panel: null

        function initTestCase() {
            // Seeded while the catalogue still takes changes.
            var seeding = createTemporaryObject(panelComponent, scene)
            compare(SDATABASE.getMonitorCount(), 588)
            seeding.destroy()
        }

        function init() {
            scene.messages = []
            panel = createTemporaryObject(panelComponent, scene)
            panel.initData("Christie", "FHD461-X")
            compare(panel.model, "FHD461-X")
        }

        function cleanup() {
            var edit = dialog(true)
            if (edit)
                edit.close()
            panel = null
            CATALOGUE.releaseCatalogue()
        }

        function restrict(row) {
            var problem = CATALOGUE.restrictCatalogue(row.kind)
            if (problem !== "")
                skip("the catalogue cannot be made " + row.kind + " here (" + problem + ")")
        }

        function rows() {
            return [
                { tag: "read-only catalogue", kind: "read-only", reason: "attempt to write a readonly database" },
                { tag: "full disk", kind: "full", reason: "database or disk is full" }
            ]
        }

        function dialog(isNew) {
            return Finders.find(panel, function(object) {
                return object.dialogType !== undefined && (object.manufacturerOrg !== undefined) === isNew
            })
        }

        function press(root, caption) {
            var button = Finders.button(root, caption)
            verify(button !== null, "button " + caption)
            mouseClick(button)
        }

        function typed(edit) {
            return Finders.textFields(edit.contentItem).map(function(f) { return f.text })
        }

        function fields() {
            return [panel.manufacturer, panel.model, panel.displayAreaWidth, panel.displayAreaHeight,
                    panel.bezelTop, panel.bezelBottom, panel.bezelLeft, panel.bezelRight]
        }

        readonly property var christie: ["Christie", "FHD461-X", "1017.6", "572.4", "3.7", "2.3", "3.8", "2.4"]

        function test_newDisplayNotStored_data() { return rows() }

        function test_newDisplayNotStored(row) {
            restrict(row)
            press(panel, "New Display")
            var edit = dialog(true)
            tryCompare(edit, "visible", true)
            var entry = ["lg", "Wall's End 55", "1209.6", "680.4", "1", "2", "3", "4"]
            var list = Finders.textFields(edit.contentItem)
            for (var i = 0; i < entry.length; ++i)
                list[i].text = entry[i]
            press(edit.contentItem, "OK")

            compare(scene.messages, ["The display model lg Wall's End 55 could not be added to the catalogue "
                                     + CATALOGUE_FILE + ": " + row.reason + ". What you typed is still in the dialog."])
            wait(50)
            verify(edit.visible, "the dialog stays open")
            compare(typed(edit), entry)
            compare(fields(), christie)
            verify(panel.comManufacturer.model.indexOf("lg") < 0)
            compare(SDATABASE.getMonitorCount(), 588)

            press(edit.contentItem, "Cancel")
            tryCompare(edit, "visible", false)
            compare(scene.messages.length, 1)
        }

        function test_modifyDisplayNotStored_data() { return rows() }

        function test_modifyDisplayNotStored(row) {
            restrict(row)
            press(panel, "Modify Display")
            var edit = dialog(true)
            tryCompare(edit, "visible", true)
            var list = Finders.textFields(edit.contentItem)
            list[1].text = "FHD461-X old"
            list[4].text = "4.25"
            press(edit.contentItem, "OK")

            compare(scene.messages, ["The display model Christie FHD461-X could not be changed in the catalogue "
                                     + CATALOGUE_FILE + ": " + row.reason
                                     + ". Nothing was changed; what you typed is still in the dialog."])
            wait(50)
            verify(edit.visible, "the dialog stays open")
            compare(typed(edit), ["Christie", "FHD461-X old", "1017.6", "572.4", "4.25", "2.3", "3.8", "2.4"])
            compare(fields(), christie)
            compare(SDATABASE.getMonitor("Christie", "FHD461-X"),
                    ["Christie", "FHD461-X", "3.7", "2.3", "3.8", "2.4", "1017.6", "572.4"])
        }

        function test_deleteDisplayNotStored_data() { return rows() }

        function test_deleteDisplayNotStored(row) {
            restrict(row)
            press(panel, "Delete Display")
            var ask = dialog(false)
            tryCompare(ask, "visible", true)
            press(ask.contentItem, "OK")
            tryCompare(ask, "visible", false)

            compare(scene.messages, ["The display model Christie FHD461-X could not be deleted from the catalogue "
                                     + CATALOGUE_FILE + ": " + row.reason + ". Nothing was deleted."])
            compare(fields(), christie)
            verify(panel.comModel.model.indexOf("FHD461-X") >= 0)
            compare(SDATABASE.getMonitorCount(), 588)
        }
    }
}
