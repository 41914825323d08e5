import QtQuick 2.12
import QtTest 1.2
import Qt.labs.platform 1.1 as Platform
import "qrc:/contentv3"
import "qrc:/contentv3/filedialog.js" as Rules

Item {
    id: scene
    width: 400
    height: 300

    SFileDialog {
        id: saveDialog
        title: "Save Project"
        selectExisting: false
        nameFilters: ["Video Wall Project File (*.vwp)"]
        defaultSuffix: "vwp"
        folderGroup: "test projects"
    }

    SFileDialog {
        id: openDialog
        title: "Open Project"
        nameFilters: ["Video Wall Project File (*.vwp)"]
        folderGroup: "test projects"
    }

    SFileDialog {
        id: pictureDialog
        title: "Open File"
        nameFilters: ["Image File (*.jpg *.png *.gif *.jpeg *.bmp)"]
        folderGroup: "test pictures"
    }

    SignalSpy {
        id: acceptedSpy
        target: saveDialog
        signalName: "accepted"
    }

    TestCase {
        name: "FileDialog"
        when: windowShown

        readonly property string home: String(Platform.StandardPaths.writableLocation(Platform.StandardPaths.HomeLocation))

        function openAndClose(dialog) {
            dialog.open()
            tryCompare(dialog, "visible", true)
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        function test_1_dialogsAreMadeOnFirstOpenAndStartAtHome() {
            compare(saveDialog.dialog, null, "no dialog, and none of its settings, before the first open")
            compare(String(saveDialog.folder), "")
            openAndClose(saveDialog)
            compare(String(saveDialog.folder), home)
            openAndClose(pictureDialog)
            compare(String(pictureDialog.folder), home)
        }

        function test_2_aGroupReopensInTheFolderOfTheLastFileChosen() {
            saveDialog.chooseFile("file:///srv/sites/Hotel_North/lobby")
            compare(acceptedSpy.count, 1)
            compare(String(saveDialog.fileUrl), "file:///srv/sites/Hotel_North/lobby.vwp")

            openAndClose(openDialog)
            compare(String(openDialog.folder), "file:///srv/sites/Hotel_North", "same group, other dialog")
            openAndClose(pictureDialog)
            compare(String(pictureDialog.folder), home, "another group keeps its own")

            openDialog.chooseFile("file:///srv/archive/old.vwp")
            compare(String(openDialog.fileUrl), "file:///srv/archive/old.vwp")
            openAndClose(saveDialog)
            compare(String(saveDialog.folder), "file:///srv/archive")
        }

        function test_3_openingKeepsTheNameAsChosen() {
            pictureDialog.chooseFile("file:///srv/pictures/wall")
            compare(String(pictureDialog.fileUrl), "file:///srv/pictures/wall")
        }

        function test_4_cancellingReportsRejection() {
            var spy = createTemporaryQmlObject("import QtTest 1.2; SignalSpy { signalName: \"rejected\" }", scene)
            spy.target = openDialog
            openDialog.open()
            tryCompare(openDialog, "visible", true)
            openDialog.reject()
            tryCompare(openDialog, "visible", false)
            compare(spy.count, 1)
        }

        function test_5_theStockDialogOpensLargeEnoughToRead() {
            // Under the test display there is no desktop's dialog: the Qt Quick one serves.
            pictureDialog.open()
            tryCompare(pictureDialog, "visible", true)
            var dialog = pictureDialog.dialog
            compare(dialog.title, "Open File")
            compare([dialog.width, dialog.height], [900, 600])
            compare(dialog.nameFilters, ["Image File (*.jpg *.png *.gif *.jpeg *.bmp)"])
            compare(dialog.selectExisting, true)
            pictureDialog.close()
            tryCompare(pictureDialog, "visible", false)
        }

        function test_suffixRule_data() {
            return [
                { tag: "no extension", url: "file:///home/u/lobby", expected: "file:///home/u/lobby.vwp" },
                { tag: "the extension", url: "file:///home/u/lobby.vwp", expected: "file:///home/u/lobby.vwp" },
                { tag: "the extension in capitals", url: "file:///home/u/LOBBY.VWP", expected: "file:///home/u/LOBBY.VWP" },
                { tag: "another extension", url: "file:///home/u/lobby.json", expected: "file:///home/u/lobby.json" },
                { tag: "a dotted folder", url: "file:///home/u/v2.1/lobby", expected: "file:///home/u/v2.1/lobby.vwp" },
                { tag: "a dot before a blank", url: "file:///home/u/wall%202.5%20m", expected: "file:///home/u/wall%202.5%20m.vwp" },
                { tag: "a trailing dot", url: "file:///home/u/lobby.", expected: "file:///home/u/lobby.vwp" },
                { tag: "a hidden name", url: "file:///home/u/.lobby", expected: "file:///home/u/.lobby.vwp" },
                { tag: "a folder", url: "file:///home/u/", expected: "file:///home/u/" },
            ]
        }

        function test_suffixRule(row) {
            compare(Rules.withDefaultSuffix(row.url, "vwp"), row.expected)
            compare(Rules.withDefaultSuffix(row.url, ""), row.url, "no suffix asked")
        }
    }
}
