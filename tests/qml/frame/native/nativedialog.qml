import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import "qrc:/contentv3"

Item {
    id: scene
    width: 400
    height: 300

    SFileDialog {
        id: openDialog
        title: "Open Project"
        nameFilters: ["Video Wall Project File (*.vwp)"]
    }

    SFileDialog {
        id: saveDialog
        title: "Save Project"
        selectExisting: false
        nameFilters: ["Video Wall Project File (*.vwp)"]
        defaultSuffix: "vwp"
    }

    TestCase {
        name: "NativeFileDialog"
        when: windowShown

        function initTestCase() {
            if (chosenTheme !== "gtk3")
                skip("the gtk3 platform theme is not installed (qt5-gtk-platformtheme), or QT_QPA_PLATFORMTHEME is set")
        }

        function test_theDesktopsDialogOpens_data() {
            return [
                { tag: "Open Project", dialog: openDialog },
                { tag: "Save Project", dialog: saveDialog },
            ]
        }

        function test_theDesktopsDialogOpens(row) {
            verify(!x11.foreignWindowShown(row.tag))
            var forked = forks.count()
            row.dialog.open()
            tryCompare(row.dialog, "visible", true)
            tryVerify(function () { return x11.foreignWindowShown(row.tag) }, 10000,
                      "the GTK dialog is shown, not the Qt Quick one")
            // Whole on the screen from its first opening, even on a 1366 x 768 one.
            var shown = x11.foreignWindowGeometry(row.tag)
            verify(shown.width > 0 && shown.height > 0)
            verify(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= Screen.width
                   && shown.y + shown.height <= Screen.height,
                   "the dialog at " + shown + " lies on the screen of " + Screen.width + "x" + Screen.height)
            // The test display has no session bus: none is looked for by starting one.
            compare(forks.count(), forked, "the process forked to open the dialog")
            row.dialog.close()
            tryCompare(row.dialog, "visible", false)
            tryVerify(function () { return !x11.foreignWindowShown(row.tag) }, 10000)
        }
    }
}
