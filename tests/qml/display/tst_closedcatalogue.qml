import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "finders.js" as Finders

// A catalogue that could not be opened (its folder cannot be created): the panel and
// the page start, stay usable and throw nothing; the lists stay empty, and the user is
// told which folder and why.
Item {
    id: scene
    width: 1440
    height: 900

    property var pagesOpened: []
    function openPage(index) { pagesOpened.push(index) }
    // The root's message window, as the panel reaches it by name.
    property var messages: []
    function showMessage(text, width, height) { messages.push(text) }
    function displayProp(obj) { }
    function getResolutionText(currentResolution) { return "1920x1080P" }
    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }
    QtObject {
        id: pageInputSetting
        property var layouts: []
        function createLumetra(layout) { layouts.push(layout) }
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
        name: "ClosedCatalogue"
        when: windowShown

        function initTestCase() {
            CATALOGUE.closeCatalogue()
        }

        function test_pageWorksOnAClosedCatalogue() {
            compare(SDATABASE.getMonitorCount(), 0)
            var page = createTemporaryObject(pageComponent, scene)
            verify(page !== null)
            var panel = Finders.find(page, function(o) { return o.comManufacturer !== undefined })
            compare(panel.comManufacturer.count, 0)
            compare(panel.comModel.count, 0)
            compare(panel.manufacturer, "")
            compare(panel.displayAreaWidth, "")
            var reason = "the folder " + CATALOGUE.folder + "/blocker/Datas cannot be created (the file "
                    + CATALOGUE.folder + "/blocker is in the way)"
            compare(scene.messages, ["The display catalogue " + CATALOGUE_FILE + " cannot be kept: " + reason
                                     + ". The built-in display models are missing, and display models you add are "
                                     + "not stored. Let Lumetra write to that folder, or move what is in its way, "
                                     + "then start Lumetra again."])

            page.initData({ rows: 1, cols: 2 })
            compare(page.vwcells.length, 2)
            var cell = page.vwcells[0].get()
            compare([cell.manufacturer, cell.model, cell.displayAreaWidth, cell.bezelTop], ["", "", 0, 0])

            mouseClick(Finders.button(panel, "New Display"))
            var edit = Finders.find(panel, function(o) { return o.manufacturerOrg !== undefined })
            tryCompare(edit, "visible", true)
            var fields = Finders.textFields(edit.contentItem)
            fields[0].text = "Maker"
            fields[1].text = "Model"
            mouseClick(Finders.button(edit.contentItem, "OK"))
            compare(panel.comManufacturer.count, 0, "nothing is stored")
            compare(scene.messages[1], "The display model Maker Model could not be added to the catalogue "
                    + CATALOGUE_FILE + ": " + reason + ". What you typed is still in the dialog.")
            compare([fields[0].text, fields[1].text], ["Maker", "Model"])
            verify(edit.visible, "the dialog stays open")
            mouseClick(Finders.button(edit.contentItem, "Cancel"))
            tryCompare(edit, "visible", false)

            mouseClick(Finders.find(page, function(o) { return o.text === "Generate New Layout" }))
            compare(pageInputSetting.layouts.length, 1)
            compare(pageInputSetting.layouts[0].monitors[1].displayAreaWidth, 0)
        }
    }
}
