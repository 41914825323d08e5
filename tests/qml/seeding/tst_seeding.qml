import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

// What the catalogue panel does at its start with a catalogue that is empty, damaged,
// refuses the seed half-way, or has no folder: seed it, leave it alone, and tell the user
// which file or folder, and why.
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
        name: "Seeding"
        when: windowShown

        function startPanel() {
            var panel = createTemporaryObject(panelComponent, scene)
            verify(panel !== null)
            return panel
        }

        function init() {
            scene.messages = []
        }

        function test_emptyCatalogueIsSeededSilently() {
            CATALOGUE.start("empty")
            var panel = startPanel()
            compare(SDATABASE.getMonitorCount(), 588)
            compare(panel.manufacturer, "LG")
            compare(panel.model, "55VM5B")
            compare(scene.messages, [])
        }

        function test_damagedCatalogueIsNotSeededAndNamed() {
            CATALOGUE.start("damaged")
            startPanel()
            compare(SDATABASE.getMonitorCount(), -1)
            compare(scene.messages.length, 1)
            verify(CATALOGUE_FILE.length > 0)
            compare(scene.messages[0], "The display catalogue " + CATALOGUE_FILE + " is damaged. Nothing was "
                    + "written to it; replace it with a copy that works, or remove it to start again with the "
                    + "built-in models.")
            verify(CATALOGUE.damagedFileUnchanged())

            // Nor at the next start.
            startPanel()
            compare(scene.messages.length, 2)
            verify(CATALOGUE.damagedFileUnchanged())
        }

        function test_failedSeedKeepsNothingIsToldAndSeedsAtTheNextStart() {
            CATALOGUE.start("refusing")
            var panel = startPanel()
            compare(SDATABASE.getMonitorCount(), 0)
            compare(SDATABASE.getMonitorManufacturer(), [])
            compare(panel.comManufacturer.count, 0)
            compare(scene.messages, ["The built-in display models could not be stored in the catalogue "
                                     + CATALOGUE_FILE + ". Nothing was stored; they are stored at the next start. "
                                     + "Check that the disk has free space and that its folder can be written."])

            CATALOGUE.acceptInserts()
            panel = startPanel()
            compare(SDATABASE.getMonitorCount(), 588)
            compare(panel.manufacturer, "LG")
            compare(scene.messages.length, 1)
        }

        // A program folder that cannot hold Datas (a system-wide install, say).
        function test_folderThatCannotBeMadeIsNamedWithTheReason_data() {
            return [
                { tag: "a file in its place", kind: "blocked", reason: "the file %1/Datas is in the way" },
                { tag: "read-only program folder", kind: "read-only", reason: "Read-only file system" }
            ]
        }

        function test_folderThatCannotBeMadeIsNamedWithTheReason(row) {
            var problem = CATALOGUE.start(row.kind)
            if (problem !== "")
                skip("no read-only program folder here (" + problem + ")")
            var panel = startPanel()
            var folder = CATALOGUE.applicationFolder() + "/Datas"
            compare(scene.messages, ["The display catalogue " + CATALOGUE_FILE + " cannot be kept: the folder "
                                     + folder + " cannot be created ("
                                     + row.reason.replace("%1", CATALOGUE.applicationFolder())
                                     + "). The built-in display models are missing, and display models you add "
                                     + "are not stored. Let Lumetra write to that folder, or move what is in its "
                                     + "way, then start Lumetra again."])
            compare(panel.comManufacturer.count, 0)
            compare(panel.comModel.count, 0)
            compare(SDATABASE.getMonitorCount(), 0)
        }
    }
}
