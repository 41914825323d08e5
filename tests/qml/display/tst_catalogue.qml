import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "finders.js" as Finders

// The catalogue panel against the real catalogue on a temporary folder: seeding, the
// maker and model lists with their fallbacks, the user's picks, and the new, modify and
// delete dialogs with the protected model.
Item {
    id: scene
    width: 600
    height: 900

    // What the panel reaches of its surroundings by name.
    property var shownProps: []
    function displayProp(obj) { shownProps.push(JSON.stringify(obj)) }
    QtObject {
        id: pageBezelHelp
        property int opened: 0
        function open() { opened += 1 }
    }
    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }

    Component {
        id: panelComponent
        SMonitorSetSingle {
            width: 374
        }
    }

    TestCase {
        id: testCase
        name: "CataloguePanel"
        when: windowShown

        property var panel: null
        property var picks: []

        function makers() { return SDATABASE.getMonitorManufacturer() }

        // A fresh panel on an empty catalogue, which the panel seeds as at a first start.
        function startPanel() {
            SDATABASE.delAllMonitor()
            picks = []
            panel = createTemporaryObject(panelComponent, scene)
            verify(panel !== null)
            panel.valueChange.connect(function() {
                testCase.picks.push({ maker: panel.manufacturer, model: panel.model,
                                      width: panel.displayAreaWidth, top: panel.bezelTop })
            })
            return panel
        }

        function fields() {
            return [panel.displayAreaWidth, panel.displayAreaHeight,
                    panel.bezelTop, panel.bezelBottom, panel.bezelLeft, panel.bezelRight]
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

        // Picks entry index of a drop-down list the way the user does: open it, click.
        // Tests share one display, so another window may take the focus and close the
        // popup on the way; the pick is then made again.
        function pick(combo, index) {
            for (var attempt = 0; attempt < 5; ++attempt) {
                picks = []
                if (!combo.popup.visible)
                    mouseClick(combo)
                if (!tryOpened(combo.popup))
                    continue
                var list = combo.popup.contentItem
                list.positionViewAtIndex(index, ListView.Center)
                wait(0)
                var entry = list.itemAtIndex(index)
                if (entry === null || !combo.popup.opened)
                    continue
                mouseClick(entry)
                tryCompare(combo.popup, "visible", false)
                if (combo.currentIndex === index && picks.length === 1)
                    return
            }
            fail("could not pick entry " + index)
        }

        function tryOpened(popup) {
            for (var i = 0; i < 20 && !popup.opened; ++i)
                wait(50)
            return popup.opened
        }

        // Fills the new-or-modify dialog: maker, model, width, height, top, bottom, left, right.
        function fill(dialogObject, texts) {
            var list = Finders.textFields(dialogObject.contentItem)
            compare(list.length, 8)
            for (var i = 0; i < texts.length; ++i) {
                if (texts[i] !== null)
                    list[i].text = texts[i]
            }
        }

        function select(maker, model) {
            panel.initData(maker, model)
            compare(panel.manufacturer, maker)
            compare(panel.model, model)
        }

        function cleanup() {
            panel = null
        }

        function test_firstStartSeedsTheBuiltInList() {
            startPanel()
            compare(SDATABASE.getMonitorCount(), 588)
            var list = makers()
            compare(list.length, 57)
            compare(list.slice(0, 3), ["(Projector)", "(SDI)", "3M"])
            compare(list.slice(55), ["iiyama", "primeview"])
            compare(panel.comManufacturer.model.length, 57)
            compare(panel.manufacturer, "LG")
            compare(panel.model, "55VM5B")
            compare(panel.manufacturerIndex, list.indexOf("LG"))
            compare(fields(), ["1209.6", "680.4", "0.9", "0.9", "0.9", "0.9"])
        }

        function test_laterStartStoresNothing() {
            startPanel()
            SDATABASE.delMonitor("Christie", "FHD461-X")
            var left = SDATABASE.getMonitorCount()
            compare(left, 587)
            var second = createTemporaryObject(panelComponent, scene)
            compare(SDATABASE.getMonitorCount(), left)
            compare(second.manufacturer, "LG")
            compare(second.model, "55VM5B")
        }

        function test_initDataFallbacks_data() {
            return [
                { tag: "unknown maker, model of the first maker", maker: "Nobody", model: "1920x1080",
                  expectMaker: "(Projector)", expectModel: "1920x1080" },
                { tag: "unknown maker and model", maker: "Nobody", model: "none",
                  expectMaker: "(Projector)", expectModel: "1024x576" },
                { tag: "maker without that model", maker: "Christie", model: "none",
                  expectMaker: "Christie", expectModel: null },
                { tag: "no model name", maker: "LG", model: undefined,
                  expectMaker: "LG", expectModel: null },
                { tag: "maker compared with its case", maker: "lg", model: "55VM5B",
                  expectMaker: "(Projector)", expectModel: "1024x576" }
            ]
        }

        function test_initDataFallbacks(data) {
            startPanel()
            panel.initData(data.maker, data.model)
            // null: the maker's first model
            var model = data.expectModel === null ? SDATABASE.getMonitorModel(data.expectMaker)[0]
                                                  : data.expectModel
            compare(panel.manufacturer, data.expectMaker)
            compare(panel.model, model)
            var row = SDATABASE.getMonitor(data.expectMaker, model)
            compare(fields(), [row[6], row[7], row[2], row[3], row[4], row[5]])
            compare(picks.length, 0, "loading from code is no pick")
        }

        function test_christieShowsItsOwnBezels() {
            startPanel()
            select("Christie", "FHD461-X")
            compare(fields(), ["1017.6", "572.4", "3.7", "2.3", "3.8", "2.4"])
        }

        function test_pickingAMakerSelectsItsFirstModelThenReports() {
            startPanel()
            var index = makers().indexOf("Christie")
            pick(panel.comManufacturer, index)
            var first = SDATABASE.getMonitorModel("Christie")[0]
            var row = SDATABASE.getMonitor("Christie", first)
            compare(panel.model, first)
            compare(picks.length, 1)
            compare(picks[0], { maker: "Christie", model: first, width: row[6], top: row[2] })
        }

        function test_pickingAModelFillsTheFieldsThenReports() {
            startPanel()
            select("Christie", "MicroTiles")
            var models = SDATABASE.getMonitorModel("Christie")
            var index = models.indexOf("FHD461-X")
            pick(panel.comModel, index)
            compare(picks.length, 1)
            compare(picks[0], { maker: "Christie", model: "FHD461-X", width: "1017.6", top: "3.7" })
        }

        function test_protectedModelCannotBeDeleted() {
            startPanel()
            press(panel, "Delete Display")
            var refuse = dialog(false)
            tryCompare(refuse, "visible", true)
            compare(refuse.dialogType, 2)
            verify(Finders.find(refuse.contentItem, function(o) {
                return o.text === "This Display can not be deleted." && o.visible }) !== null)
            press(refuse.contentItem, "OK")
            tryCompare(refuse, "visible", false)
            compare(SDATABASE.getMonitor("LG", "55VM5B").length, 8)
            compare(SDATABASE.getMonitorCount(), 588)
        }

        function test_deleteRemovesEveryRowOfThePairAndSelectsTheDefault() {
            startPanel()
            SDATABASE.saveMonitor(["Christie", "FHD461-X", "1", "1", "1", "1", "1000", "500"])
            select("Christie", "FHD461-X")
            press(panel, "Delete Display")
            var ask = dialog(false)
            tryCompare(ask, "visible", true)
            compare(ask.dialogType, 1)
            compare(ask.manufacturer, "Christie")
            compare(ask.model, "FHD461-X")
            verify(Finders.find(ask.contentItem, function(o) {
                return o.text === "Are you sure you want to delete this Display?" }) !== null)
            press(ask.contentItem, "OK")
            tryCompare(ask, "visible", false)
            compare(SDATABASE.getMonitor("Christie", "FHD461-X"), [])
            compare(SDATABASE.getMonitorCount(), 587)
            compare(panel.manufacturer, "LG")
            compare(panel.model, "55VM5B")
            compare(picks.length, 0)
        }

        function test_deleteCancelledKeepsTheModel() {
            startPanel()
            select("Christie", "FHD461-X")
            press(panel, "Delete Display")
            var ask = dialog(false)
            tryCompare(ask, "visible", true)
            press(ask.contentItem, "Cancel")
            tryCompare(ask, "visible", false)
            compare(SDATABASE.getMonitor("Christie", "FHD461-X").length, 8)
            compare(panel.model, "FHD461-X")
        }

        function test_modifyingABezelRewritesTheRow() {
            startPanel()
            select("Christie", "FHD461-X")
            press(panel, "Modify Display")
            var edit = dialog(true)
            tryCompare(edit, "visible", true)
            compare(edit.title, "Modify Display")
            compare(edit.manufacturerOrg, "Christie")
            compare(edit.modelOrg, "FHD461-X")
            var list = Finders.textFields(edit.contentItem)
            compare(list.map(function(f) { return f.text }),
                    ["Christie", "FHD461-X", "1017.6", "572.4", "3.7", "2.3", "3.8", "2.4"])
            fill(edit, [null, null, null, null, "4.25"])
            press(edit.contentItem, "OK")
            tryCompare(edit, "visible", false)
            compare(SDATABASE.getMonitor("Christie", "FHD461-X"),
                    ["Christie", "FHD461-X", "4.25", "2.3", "3.8", "2.4", "1017.6", "572.4"])
            compare(panel.model, "FHD461-X")
            compare(panel.bezelTop, "4.25")
            compare(picks.length, 0, "a modification is no pick")
            verify(shownProps.length > 0, "the result goes to the debug console first")
        }

        function test_renamedProtectedModelCanBeDeletedAndItsNewHolderCannot() {
            startPanel()
            press(panel, "Modify Display")
            var edit = dialog(true)
            tryCompare(edit, "visible", true)
            fill(edit, [null, "55VM5B old"])
            press(edit.contentItem, "OK")
            tryCompare(edit, "visible", false)
            compare(panel.manufacturer, "LG")
            compare(panel.model, "55VM5B old")
            compare(SDATABASE.getMonitor("LG", "55VM5B"), [])

            // Another model takes the protected name.
            select("Christie", "FHD461-X")
            press(panel, "Modify Display")
            tryCompare(edit, "visible", true)
            fill(edit, ["LG", "55VM5B"])
            press(edit.contentItem, "OK")
            tryCompare(edit, "visible", false)
            compare(panel.model, "55VM5B")
            compare(panel.bezelTop, "3.7")

            press(panel, "Delete Display")
            var confirm = dialog(false)
            tryCompare(confirm, "visible", true)
            compare(confirm.dialogType, 2)
            press(confirm.contentItem, "OK")
            tryCompare(confirm, "visible", false)
            compare(SDATABASE.getMonitor("LG", "55VM5B").length, 8)

            select("LG", "55VM5B old")
            press(panel, "Delete Display")
            tryCompare(confirm, "visible", true)
            compare(confirm.dialogType, 1)
            press(confirm.contentItem, "OK")
            tryCompare(confirm, "visible", false)
            compare(SDATABASE.getMonitor("LG", "55VM5B old"), [])
        }

        function test_newDisplayWithAnExistingPairAddsASecondRow() {
            startPanel()
            press(panel, "New Display")
            var edit = dialog(true)
            tryCompare(edit, "visible", true)
            compare(edit.title, "New Display")
            fill(edit, ["Christie", "FHD461-X", "1000", "500", "1", "1", "1", "1"])
            press(edit.contentItem, "OK")
            tryCompare(edit, "visible", false)
            compare(SDATABASE.getMonitorCount(), 589)
            var models = panel.comModel.model
            compare(models.filter(function(m) { return m === "FHD461-X" }).length, 2)
            compare(panel.model, "FHD461-X")
            compare(fields(), ["1017.6", "572.4", "3.7", "2.3", "3.8", "2.4"])
        }

        function test_newDisplayStoresWhatIsTyped() {
            startPanel()
            press(panel, "New Display")
            var edit = dialog(true)
            tryCompare(edit, "visible", true)
            fill(edit, ["lg", "Wall's End 55", " 1209,6 ", "abc", "", "1e3", "-2", "0.90"])
            press(edit.contentItem, "OK")
            tryCompare(edit, "visible", false)
            compare(SDATABASE.getMonitor("lg", "Wall's End 55"),
                    ["lg", "Wall's End 55", "", "1e3", "-2", "0.90", " 1209,6 ", "abc"])
            var list = makers()
            compare(list[list.length - 1], "lg", "a lower-case maker comes after the built-in list")
            compare(panel.manufacturer, "lg")
            compare(panel.model, "Wall's End 55")
            compare(fields(), [" 1209,6 ", "abc", "", "1e3", "-2", "0.90"])

            // The dialog keeps what was typed for the next new model.
            press(panel, "New Display")
            tryCompare(edit, "visible", true)
            compare(Finders.textFields(edit.contentItem)[1].text, "Wall's End 55")
            press(edit.contentItem, "Cancel")
            tryCompare(edit, "visible", false)
            compare(SDATABASE.getMonitorCount(), 589)
        }

        function test_emptyNamesAreStoredButShowNoValues() {
            startPanel()
            press(panel, "New Display")
            var edit = dialog(true)
            tryCompare(edit, "visible", true)
            fill(edit, ["", "", "1", "2", "3", "4", "5", "6"])
            press(edit.contentItem, "OK")
            tryCompare(edit, "visible", false)
            compare(SDATABASE.getMonitor("", "").length, 8)
            compare(panel.manufacturer, "")
            compare(panel.model, "")
            verify(panel.displayAreaWidth !== "5", "the empty names' values cannot be shown")
            verify(panel.bezelTop !== "1")
        }

        function test_emptyCatalogueLeavesTheListsEmpty() {
            startPanel()
            SDATABASE.delAllMonitor()
            panel.initData("LG", "55VM5B")
            compare(panel.manufacturerIndex, -1)
            compare(panel.modelIndex, -1)
            compare(panel.manufacturer, "")
            compare(fields(), ["1209.6", "680.4", "0.9", "0.9", "0.9", "0.9"])
            // Every button still works without a model.
            press(panel, "Delete Display")
            var ask = dialog(false)
            tryCompare(ask, "visible", true)
            press(ask.contentItem, "OK")
            tryCompare(ask, "visible", false)
            compare(SDATABASE.getMonitorCount(), 0)
        }

        function test_helpButtonOpensTheBezelHelp() {
            startPanel()
            var before = pageBezelHelp.opened
            var help = Finders.find(panel, function(o) {
                return o.isPressed !== undefined && o.width === 50 && o.height === 50 })
            mouseClick(help)
            compare(pageBezelHelp.opened, before + 1)
        }
    }
}
