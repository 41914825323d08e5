import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

Item {
    id: scene
    width: 1300
    height: 800

    // The display setup page as the frame reaches it, by its id.
    Item {
        id: pageOutputSetting
        property var received: []
        function initData(arg) { received.push(arg) }
    }

    Background {
        id: frame
        anchors.fill: parent
        title: "Connect to Brenvo"
    }

    TestCase {
        name: "Background"
        when: windowShown

        function dialogTitled(title) {
            for (var i = 0; i < frame.data.length; ++i) {
                var object = frame.data[i]
                if (object.title === title)
                    return object
                // A dialog made at its first use hangs from its holder.
                if (object.dialog && object.dialog.title === title)
                    return object.dialog
            }
            return null
        }

        // The buttons stand 20 from the left, 10 apart, 40 above the top bar's bottom.
        function clickButton(number) {
            var topBar = frame.height * 0.15
            mouseClick(frame, 20 + number * 110 + 50, topBar - 40 - 35 / 2)
        }

        function test_fileDialogs_data() {
            return [
                { tag: "Open Project", button: 1, selectExisting: true },
                { tag: "Save Project", button: 2, selectExisting: false },
            ]
        }

        function test_fileDialogs(row) {
            var dialog = dialogTitled(row.tag)
            verify(dialog, "the frame owns the dialog " + row.tag)
            compare(dialog.selectExisting, row.selectExisting)
            compare(dialog.selectMultiple, false)
            compare(dialog.selectFolder, false)
            compare(dialog.nameFilters, ["Video Wall Project File (*.vwp)"])

            clickButton(row.button)
            tryCompare(dialog, "visible", true)
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        function test_newProjectResetsTheDisplaySetupPage() {
            clickButton(0)
            var dialog = dialogTitled("New Project")
            tryCompare(dialog, "visible", true)
            dialog.accept()
            tryCompare(dialog, "visible", false)
            compare(pageOutputSetting.received, [{ rows: "2", cols: "2" }])
        }

        function test_logoMarginFollowsTheTitleWidth() {
            var logo = null
            var topBar = frame.children[1]
            for (var i = 0; i < topBar.children.length; ++i) {
                if (String(topBar.children[i].source).indexOf("Zentik-Logo.png") >= 0)
                    logo = topBar.children[i]
            }
            verify(logo)
            compare(logo.height, topBar.height - 78)
            compare(logo.anchors.rightMargin, 35)
            frame.title = "A title so long that it leaves no room at all beside the brand logo of the top bar"
            compare(logo.anchors.rightMargin, 15)
            frame.title = "Connect to Brenvo"
        }
    }
}
