import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "designdata.js" as Data
import "qrc:/contentv3/project.js" as Project

// Project files through the page frame's hooks, on the real main window and the real
// WorkerCOM: the document as written, save and open round trips, and files that cannot
// be written, read or restored, which change nothing and are shown to the user.
Item {
    id: scene
    width: 1440
    height: 900

    Lumetra {
        id: lumetra
        anchors.fill: parent
        buildPagesOnFirstUse: false
    }

    Component {
        id: lumetraComponent
        Lumetra {
            width: scene.width
            height: scene.height
            buildPagesOnFirstUse: false
        }
    }

    TestCase {
        id: testCase
        name: "ProjectFile"
        when: windowShown

        property var display: Data.displayPage(lumetra)
        property var design: Data.designPage(lumetra)

        function path(name) { return files.folder + "/" + name }
        function url(name) { return files.fileUrl(path(name)) }
        function messages() { return windowList.visibleTexts("Message") }

        // Everything a project holds, as text.
        function state(window) {
            return JSON.stringify([Data.displayPage(window).getSaveInfo(), Data.designPage(window).getSaveInfo()])
        }

        // rows x cols screens of the panel's model, made as the user makes them: New
        // Project, then "Generate New Layout".
        function generate(window, rows, cols) {
            var page = Data.displayPage(window)
            page.initData({ rows: rows, cols: cols })
            window.openPage(0)
            var button = Data.find(page, function (o) { return o.text === "Generate New Layout" && o.clicked !== undefined })
            verify(button !== null && button.enabled)
            mouseClick(button)
            compare(Data.designPage(window).visible, true)
        }

        function writeText(name, text) {
            verify(WORKERCOM.save(path(name), text))
        }

        function init() {
            generate(lumetra, 2, 2)
        }

        function cleanup() {
            windowList.closeAll("Message")
            design.pageCR.setKeepAspectRatio(true)
            design.chooseSampleSource(0)
        }

        function test_theDocumentAsWritten() {
            design.pageCR.setKeepAspectRatio(false)
            verify(display.saveProject(url("written.vwp")))
            compare(messages(), [])
            var text = WORKERCOM.open(path("written.vwp"))
            verify(text.indexOf("\n") < 0 && text.indexOf("  ") < 0, "no indentation or line breaks")
            var doc = JSON.parse(text)
            compare(text, JSON.stringify(doc))
            compare(Object.keys(doc), ["type", "version", "rows", "cols", "totalOutputs", "monitors",
                "currentMonitorManufacturer", "currentMonitorModel", "currentMonitorResolution",
                "wallWidth", "wallHeight", "sampleSource", "sampleSourcePath", "keepAspectRatio", "layout"])
            compare([doc.type, doc.version, doc.rows, doc.cols, doc.totalOutputs], ["KRPJ", "1", 2, 2, 4])
            compare([doc.wallWidth, doc.wallHeight, doc.sampleSource, doc.sampleSourcePath, doc.keepAspectRatio],
                    [4, 3, 0, "../imagesv2/Geometry 178 HD.jpg", false])
            compare(Object.keys(doc.monitors[0]), ["index", "manufacturerIndex", "manufacturer", "modelIndex",
                "model", "displayAreaWidth", "displayAreaHeight", "bezelTop", "bezelBottom", "bezelLeft",
                "bezelRight", "outputResoluton", "currentRotation"])
            compare(doc.layout.length, 4)
            compare(doc.layout[3].monitorPRX, "2160.00")
            compare(doc.layout[3].positions, "961.541.1919.1080.0")
            for (var i = 0; i < doc.layout.length; ++i) {
                var e = doc.layout[i]
                compare(e.indexUnique, 9 * (e.deviceIndex - 1) + e.monitorIndex)
            }
            verify(text.indexOf("\"outputResoluton\":3") >= 0)
        }

        function test_saveAndOpenGiveTheSameDesign() {
            var screens = design.devicesList.getMonitorsPR()
            var crops = design.devicesList.getMonitorsCR()
            design.pagePR.rotationChangedByMouse(4, 180)
            screens[1].x = screens[1].x + 5
            crops[2].setPoint("10.20.300.400")
            design.pageCR.setKeepAspectRatio(false)
            var saved = state(lumetra)
            var entries = design.getScreens()
            verify(display.saveProject(url("round-trip.vwp")))

            generate(lumetra, 1, 3)
            verify(state(lumetra) !== saved)
            Data.connectionPage(lumetra).logged = []
            verify(design.openProject(url("round-trip.vwp")))
            compare(design.getScreens(), entries)
            compare(state(lumetra), saved)
            compare(entries[3].positions.split(".")[4], "180")
            compare(Data.connectionPage(lumetra).logged, ["The template has been loaded."])
            compare(messages(), [])
        }

        function test_numbersComeFromTheSlots() {
            var entries = design.getScreens()
            verify(display.saveProject(url("numbers.vwp")))
            var doc = JSON.parse(WORKERCOM.open(path("numbers.vwp")))
            doc.layout[0].indexUnique = 99
            doc.layout[1].positions = "0.0.0.0.180"
            writeText("numbers.vwp", JSON.stringify(doc))
            generate(lumetra, 1, 1)
            verify(display.openProject(url("numbers.vwp")))
            compare(design.getScreens(), entries)
        }

        function test_emptyDesign() {
            display.initData({ rows: 0, cols: 0 })
            design.layoutController.createLumetra({ rows: 0, cols: 0, monitors: [] })
            verify(display.saveProject(url("empty-design.vwp")))
            var doc = JSON.parse(WORKERCOM.open(path("empty-design.vwp")))
            compare([doc.rows, doc.cols, doc.totalOutputs, doc.monitors, doc.layout], [0, 0, 0, [], []])

            generate(lumetra, 2, 2)
            verify(display.openProject(url("empty-design.vwp")))
            compare(display.vwcells.length, 0)
            compare(design.getScreens(), [])
            compare(design.pagePR.currentIndex, 0)
        }

        function test_namesOutsideLatin1() {
            var doc = Data.projectDocument()
            var maker = "Écran Süd"
            var model = "表示 55"
            for (var i = 0; i < 2; ++i) {
                doc.monitors[i].manufacturer = maker
                doc.monitors[i].model = model
                doc.layout[i].manufacturer = maker
                doc.layout[i].model = model
            }
            writeText("names.vwp", JSON.stringify(doc))
            verify(display.openProject(url("names.vwp")))
            verify(display.saveProject(url("names-again.vwp")))
            var again = JSON.parse(WORKERCOM.open(path("names-again.vwp")))
            compare([again.monitors[1].manufacturer, again.monitors[1].model], [maker, model])
            compare([again.layout[1].manufacturer, again.layout[1].model], [maker, model])
            compare(design.devicesList.getMonitorsPR()[0].model, model)
        }

        function test_rowsAbove99AreHeldAt99() {
            var doc = Data.projectDocument()
            doc.rows = 150
            writeText("many-rows.vwp", JSON.stringify(doc))
            verify(display.openProject(url("many-rows.vwp")))
            var info = display.getSaveInfo()
            compare([info.rows, info.cols, info.totalOutputs, info.monitors.length], [99, 2, 2, 2])
        }

        function test_aFileWrittenElsewhereOpens() {
            verify(design.openProject(files.fileUrl(files.fixtureFolder + "/written-elsewhere.vwp")))
            compare(Data.every(design.devicesList.getMonitorsPR(), Data.edges).length, 2)
            var entries = design.getScreens()
            compare([entries[0].monitorPRX, entries[1].monitorPRX, entries[1].monitorCRX], ["852.00", "2160.00", "960.00"])
            compare(Data.every(entries, function (e) { return e.positions }), ["0.270.960.810.0", "960.270.1920.810.0"])
            compare(display.vwcells.length, 2)
        }

        function test_aMovedCustomPicture() {
            var picture = path("wall-picture.jpg")
            verify(files.copyResource(":/imagesv2/PD Family.jpg", picture))
            // What accepting "Customize" in the dialog does.
            design.sampleSource.currentIndex = 6
            design.chooseSampleSource(6)
            design.openFileDialog.close()
            design.useSamplePicture(files.fileUrl(picture))
            tryCompare(design.pageCR.bgImageDisplay, "status", Image.Ready)
            var entries = design.getScreens()
            verify(display.saveProject(url("custom-picture.vwp")))
            var doc = JSON.parse(WORKERCOM.open(path("custom-picture.vwp")))
            compare([doc.sampleSource, doc.sampleSourcePath], [6, files.fileUrl(picture)])

            verify(files.remove(picture))
            design.chooseSampleSource(2)
            generate(lumetra, 1, 1)
            verify(display.openProject(url("custom-picture.vwp")))
            compare(design.sampleSource.text, "Customize")
            compare(design.currentFilePath, files.fileUrl(picture))
            compare(design.pageCR.sourcePath, files.fileUrl(picture))
            compare(design.devicesList.getMonitorsPR()[0].source, files.fileUrl(picture))
            tryCompare(design.pageCR.bgImageDisplay, "status", Image.Error)
            compare(design.getScreens(), entries)
            compare(messages(), [])
        }

        function saveDialog() {
            return Data.find(display, function (o) { return o.title === "Save Project" && o.chooseFile !== undefined })
        }

        function questionButton(question, text) {
            return Data.find(question.contentItem, function (o) { return o.text === text && o.clicked !== undefined })
        }

        // "lobby" typed in the save dialog becomes lobby.vwp, a file the dialog did not ask
        // about: the user is asked, "Cancel" keeps the file, "Ok" replaces it.
        function test_aNameThatGetsTheSuffixAsksBeforeReplacing() {
            writeText("lobby.vwp", "{\"kept\":true}")
            var dialog = saveDialog()
            verify(dialog !== null)
            dialog.chooseFile(url("lobby"))
            compare(dialog.fileUrl, url("lobby.vwp"))
            tryVerify(function () { return windowList.visibleWindow("Save Project") !== null })
            var question = windowList.visibleWindow("Save Project")
            compare(question.text, path("lobby.vwp") + " already exists. Do you want to replace it?")
            compare(WORKERCOM.open(path("lobby.vwp")), "{\"kept\":true}", "nothing is written before the answer")
            mouseClick(questionButton(question, "Cancel"))
            tryVerify(function () { return windowList.visibleWindow("Save Project") === null })
            compare(WORKERCOM.open(path("lobby.vwp")), "{\"kept\":true}")

            dialog.chooseFile(url("lobby"))
            tryVerify(function () { return windowList.visibleWindow("Save Project") !== null })
            question = windowList.visibleWindow("Save Project")
            mouseClick(questionButton(question, "Ok"))
            tryVerify(function () { return windowList.visibleWindow("Save Project") === null })
            compare(JSON.parse(WORKERCOM.open(path("lobby.vwp"))).type, "KRPJ")
            compare(messages(), [])
        }

        // The question answers the keys: Escape keeps the file, Enter replaces it.
        function test_theReplaceQuestionAnswersEnterAndEscape() {
            writeText("lobby.vwp", "{\"kept\":true}")
            var dialog = saveDialog()
            dialog.chooseFile(url("lobby"))
            tryVerify(function () { return windowList.visibleWindow("Save Project") !== null })
            var question = windowList.visibleWindow("Save Project")
            tryVerify(function () { return question.active && question.activeFocusItem !== null }, 5000,
                      "the question takes the keys")
            // The question is destroyed once it closes: the key's release goes to whatever
            // window has the keys then.
            keyPress(Qt.Key_Escape)
            tryVerify(function () { return windowList.visibleWindow("Save Project") === null })
            keyRelease(Qt.Key_Escape)
            compare(WORKERCOM.open(path("lobby.vwp")), "{\"kept\":true}")

            dialog.chooseFile(url("lobby"))
            tryVerify(function () { return windowList.visibleWindow("Save Project") !== null })
            question = windowList.visibleWindow("Save Project")
            tryVerify(function () { return question.active && question.activeFocusItem !== null }, 5000,
                      "the question takes the keys")
            keyPress(Qt.Key_Return)
            tryVerify(function () { return windowList.visibleWindow("Save Project") === null })
            keyRelease(Qt.Key_Return)
            compare(JSON.parse(WORKERCOM.open(path("lobby.vwp"))).type, "KRPJ")
            compare(messages(), [])
        }

        // A name the dialog itself checked, or one that names no file yet, is saved at once.
        function test_aNameTheDialogCheckedIsSavedAtOnce_data() {
            return [
                { tag: "typed with its extension", typed: "hall.vwp", existing: "hall.vwp", saved: "hall.vwp" },
                { tag: "no such file yet", typed: "foyer", existing: "", saved: "foyer.vwp" }
            ]
        }

        function test_aNameTheDialogCheckedIsSavedAtOnce(data) {
            files.remove(path(data.saved))
            if (data.existing !== "")
                writeText(data.existing, "{\"kept\":true}")
            saveDialog().chooseFile(url(data.typed))
            compare(JSON.parse(WORKERCOM.open(path(data.saved))).type, "KRPJ")
            compare(windowList.visibleWindow("Save Project"), null)
        }

        function test_aFailedSaveIsShown() {
            var target = path("no such folder/wall.vwp")
            compare(display.saveProject(files.fileUrl(target)), false)
            verify(!files.exists(target))
            tryVerify(function () { return messages().length === 1 })
            var text = messages()[0]
            // The reason that WorkerCOM gives follows the path.
            verify(text.indexOf("The project could not be saved to " + target + ": ") === 0, text)
            verify(text.length > ("The project could not be saved to " + target + ": .").length, text)
        }

        // A share with a quota takes every byte and refuses them only when they are synced
        // or the file is closed: the old project stays, and the user is told why.
        function test_aSaveRefusedLateIsShown_data() {
            return [
                { tag: "at fdatasync, input/output error", call: "sync", error: "EIO", reason: "Input/output error" },
                { tag: "at close, quota full", call: "close", error: "ENOSPC", reason: "No space left on device" }
            ]
        }

        function test_aSaveRefusedLateIsShown(data) {
            var target = path("refused-late.vwp")
            writeText("refused-late.vwp", "{\"kept\":true}")
            // The new file has no name until it is committed: the whole folder refuses.
            if (!files.failLate(files.folder + "/", data.call, data.error))
                skip("the late-failure shim is not preloaded")
            var saved = display.saveProject(files.fileUrl(target))
            files.failLate("", "", "")
            compare(saved, false)
            compare(WORKERCOM.open(target), "{\"kept\":true}")
            compare(files.fileNames(files.folder).filter(function (name) {
                return name.indexOf("refused-late") === 0 }), ["refused-late.vwp"])
            tryVerify(function () { return messages().length === 1 })
            compare(messages(), ["The project could not be saved to " + target + ": " + data.reason + "."])
        }

        function test_anUnreadableFileIsShown() {
            var before = state(lumetra)
            compare(display.openProject(url("never-written.vwp")), false)
            compare(state(lumetra), before)
            tryVerify(function () { return messages().length === 1 })
            compare(messages(), ["The project file " + path("never-written.vwp") + " could not be read."])
        }

        function test_aFileLargerThanAnyProjectIsNotRead() {
            verify(files.makeLargeFile(path("large.vwp"), JSON.stringify(Data.projectDocument()), 46000000))
            var before = state(lumetra)
            compare(display.openProject(url("large.vwp")), false)
            compare(state(lumetra), before)
            tryVerify(function () { return messages().length === 1 })
            compare(messages(), ["The project file " + path("large.vwp")
                                 + " cannot be opened: it is larger than any project (46000000 bytes). Nothing was changed."])
        }

        // 99 x 99 cells and 144 placed screens, names of 64 characters outside Latin-1 and
        // numbers at full precision: what the system can write at most opens again.
        function test_theLargestDesignIsRead() {
            var doc = Data.projectDocument()
            var maker = "表".repeat(64)
            var model = "示".repeat(64)
            var cell = doc.monitors[0]
            cell.manufacturer = maker
            cell.model = model
            cell.manufacturerIndex = 2147483647
            cell.modelIndex = 2147483647
            cell.displayAreaWidth = 1209.6000000000001
            cell.displayAreaHeight = 680.4000000000001
            doc.rows = 99
            doc.cols = 99
            doc.totalOutputs = 99 * 99
            doc.monitors = []
            for (var i = 0; i < 99 * 99; ++i) {
                var c = Data.copy(cell)
                c.index = i + 1
                doc.monitors.push(c)
            }
            var entry = doc.layout[0]
            entry.manufacturer = maker
            entry.model = model
            doc.layout = []
            for (var e = 0; e < 144; ++e) {
                var s = Data.copy(entry)
                s.deviceIndex = Math.floor(e / 9) + 1
                s.monitorIndex = e % 9 + 1
                s.indexUnique = e + 1
                doc.layout.push(s)
            }
            doc.currentMonitorManufacturer = maker
            doc.currentMonitorModel = model
            doc.sampleSource = 6
            doc.sampleSourcePath = files.fileUrl("/" + "Bilder/".repeat(500) + "Wand.jpg")
            var text = JSON.stringify(doc)
            writeText("largest.vwp", text)
            compare(WORKERCOM.open(path("largest.vwp")) === text, true)
            compare(Project.check(JSON.parse(text)), "")
            compare(messages(), [])
        }

        // Hand-edited files that would open as something else than they say: a name that
        // cannot be saved as it reads, a screen too small or too far away to be seen.
        function test_nonsenseIsRefusedAndChangesNothing_data() {
            var written = JSON.stringify(Data.projectDocument())
            var widthOfSecond = written.lastIndexOf("\"displayAreaWidth\":1209.6") + "\"displayAreaWidth\":".length
            var below = Data.projectDocument()
            below.wallHeight = 5
            below.layout[0].monitorPRY = "102600.00"
            return [
                { tag: "a lone surrogate escape in a maker",
                  text: written.replace("\"manufacturer\":\"LG\"", "\"manufacturer\":\"L\\ud83dG\""),
                  problem: "screen cell 1: \"manufacturer\" holds \\ud83d, half of a character without its other half" },
                { tag: "a screen of 1e-320 mm",
                  text: written.slice(0, widthOfSecond) + "1e-320" + written.slice(widthOfSecond + "1209.6".length),
                  problem: "placed screen 2: \"displayAreaWidth\" is too small: a display area is 0 (no model) or at least 1 mm" },
                { tag: "a screen 90 m below a 5 m wall", text: JSON.stringify(below),
                  problem: "placed screen 1: it lies outside the largest wall of its screens (121 x 69 m)" },
            ]
        }

        function test_nonsenseIsRefusedAndChangesNothing(row) {
            verify(row.text !== JSON.stringify(Data.projectDocument()), "the row changes the file")
            writeText("nonsense.vwp", row.text)
            var before = state(lumetra)
            var entries = design.getScreens()
            compare(display.openProject(url("nonsense.vwp")), false)
            compare(state(lumetra), before)
            compare(design.getScreens(), entries)
            tryVerify(function () { return messages().length === 1 })
            compare(messages(), ["The project file " + path("nonsense.vwp") + " cannot be opened: " + row.problem
                                 + ". Nothing was changed."])
        }

        // The wall size dialog makes a wall smaller and leaves the screens where they were,
        // far beyond it: the file that is saved then opens again as it was.
        function test_screensBeyondAWallMadeSmallerOpenAgain() {
            generate(lumetra, 1, 40)
            compare(design.pagePR.getWallWidthHeight(), [50, 2])
            verify(design.pagePR.reScaleWallSize({ width: "5", height: "3" }))
            var entries = design.getScreens()
            verify(Number(entries[39].monitorPRX) > 45 * 1080, entries[39].monitorPRX)
            var saved = state(lumetra)
            verify(display.saveProject(url("smaller-wall.vwp")))

            generate(lumetra, 1, 1)
            verify(display.openProject(url("smaller-wall.vwp")))
            compare(state(lumetra), saved)
            compare(messages(), [])
        }

        function test_malformedFilesChangeNothing_data() {
            var rows = []
            var names = files.fileNames(files.fixtureFolder + "/corpus")
            for (var i = 0; i < names.length; ++i)
                rows.push({ tag: names[i] })
            verify(rows.length >= 10)
            return rows
        }

        function test_malformedFilesChangeNothing(row) {
            design.pagePR.rotationChangedByMouse(2, 180)
            var before = state(lumetra)
            var selected = design.pagePR.currentIndex
            compare(design.openProject(files.fileUrl(files.fixtureFolder + "/corpus/" + row.tag)), false)
            compare(state(lumetra), before)
            compare(design.pagePR.currentIndex, selected)
            compare(design.devicesList.devices.length, 1)
            tryVerify(function () { return messages().length === 1 })
            verify(messages()[0].indexOf(row.tag) >= 0, messages()[0])
        }

        function test_restartAndOpen() {
            // Display Setup, Generate New Layout, adjustments on both canvases, Save.
            generate(lumetra, 2, 3)
            var screen = design.devicesList.getMonitorsPR()[4]
            var screenAt = [screen.x, screen.y]
            screen.forceActiveFocus()
            keyClick(Qt.Key_Left)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            compare([screen.x, screen.y], [screenAt[0] - 1, screenAt[1] - 2])
            var crop = design.devicesList.getMonitorsCR()[0]
            var cropAt = [crop.x, crop.y]
            crop.forceActiveFocus()
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Right)
            compare([crop.x, crop.y], [cropAt[0] + 1, cropAt[1] + 1])
            var saved = state(lumetra)
            verify(display.saveProject(url("restart.vwp")))

            // A new start of Lumetra opens it on its first page, which stays shown.
            var restarted = createTemporaryObject(lumetraComponent, scene)
            verify(restarted !== null)
            verify(state(restarted) !== saved)
            verify(Data.displayPage(restarted).openProject(url("restart.vwp")))
            compare(state(restarted), saved)
            compare(Data.displayPage(restarted).visible, true)
        }

        // A start decodes no picture for the hidden design page; showing it does.
        function test_theDesignPagesPictureIsDecodedWhenItIsShown() {
            var started = createTemporaryObject(lumetraComponent, scene)
            var page = Data.designPage(started)
            var picture = page.pageCR.bgImageDisplay
            compare(page.visible, false)
            compare(picture.status, Image.Null)
            started.openPage(1)
            compare(page.visible, true)
            tryCompare(picture, "status", Image.Ready)
            compare([picture.sourceSize.width, picture.sourceSize.height], [1920, 1080])
        }
    }
}
