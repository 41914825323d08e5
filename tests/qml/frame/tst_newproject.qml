import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import "qrc:/contentv3"

Item {
    id: scene
    width: 800
    height: 600

    property var results: []

    SNewProject {
        id: dialog
        onClickedOK: scene.results.push(arg)
    }

    SignalSpy {
        id: cancelSpy
        target: dialog
        signalName: "clickedCancel"
    }

    TestCase {
        name: "NewProject"
        when: windowShown

        function find(item, test) {
            if (test(item))
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = find(item.children[i], test)
                if (found)
                    return found
            }
            return null
        }

        function list() {
            return find(dialog.contentItem, function (item) { return item.highlightItem !== undefined })
        }

        function button(text) {
            return find(dialog.contentItem, function (item) { return item.checked !== undefined && item.text === text })
        }

        function pressOK() {
            dialog.open()
            tryCompare(dialog, "visible", true)
            mouseClick(button("OK"))
            tryCompare(dialog, "visible", false)
        }

        function chooseEntry(index) {
            dialog.open()
            tryCompare(dialog, "visible", true)
            var view = list()
            view.positionViewAtIndex(index, ListView.Contain)
            waitForRendering(view)
            mouseClick(view.itemAtIndex(index))
            compare(view.currentIndex, index)
        }

        function init() {
            scene.results = []
        }

        function test_1_listsTheTemplatesInOrder() {
            dialog.open()
            tryCompare(dialog, "visible", true)
            var view = list()
            compare(view.count, 9)
            var texts = []
            for (var i = 0; i < view.count; ++i) {
                view.positionViewAtIndex(i, ListView.Contain)
                waitForRendering(view)
                var label = find(view.itemAtIndex(i), function (item) { return item.textSize !== undefined })
                texts.push(label.text)
            }
            compare(texts, ["Template: 2 X 2", "Template: 3 X 3", "Template: 4 X 4",
                            "Template: 1 X 2", "Template: 1 X 3", "Template: 1 X 4",
                            "Template: 2 X 1", "Template: 3 X 1", "Customize"])
            dialog.close()
            tryCompare(dialog, "visible", false)
        }

        function test_2_okWithoutChoosingGivesTheFirstTemplate() {
            pressOK()
            compare(scene.results, [{ rows: "2", cols: "2" }])
        }

        function test_3_chosenTemplateStaysCurrent() {
            chooseEntry(4)
            mouseClick(button("OK"))
            tryCompare(dialog, "visible", false)
            pressOK()
            compare(scene.results, [{ rows: "1", cols: "3" }, { rows: "1", cols: "3" }])
        }

        function test_4_customizeGivesZeroAndZero() {
            chooseEntry(8)
            mouseClick(button("OK"))
            tryCompare(dialog, "visible", false)
            compare(scene.results.length, 1)
            verify(scene.results[0].rows === 0 && scene.results[0].cols === 0,
                   "numbers, not strings: " + JSON.stringify(scene.results[0]))
        }

        // Opens the dialog and waits until its window takes the keys.
        function openForKeys() {
            dialog.open()
            tryCompare(dialog, "visible", true)
            var window = list().Window.window
            tryVerify(function () { return window.active && list().activeFocus }, 5000,
                      "the dialog's window takes the keys, in its list")
        }

        // The list takes the keys: the arrows move through the templates, also after a click
        // on one, Enter is OK, Escape is Cancel, a double click accepts the template.
        function test_6_keysChooseAndAnswer() {
            openForKeys()
            var view = list()
            view.currentIndex = 0
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            compare(view.currentIndex, 3)
            keyClick(Qt.Key_Return)
            tryCompare(dialog, "visible", false)
            compare(scene.results, [{ rows: "1", cols: "2" }])

            openForKeys()
            view.positionViewAtIndex(1, ListView.Contain)
            waitForRendering(view)
            mouseClick(view.itemAtIndex(1))
            verify(view.activeFocus, "a click on a template leaves the keys with the list")
            keyClick(Qt.Key_Down)
            compare(view.currentIndex, 2)
            var cancels = cancelSpy.count
            keyClick(Qt.Key_Escape)
            tryCompare(dialog, "visible", false)
            compare(cancelSpy.count, cancels + 1)
            compare(scene.results.length, 1, "Escape chooses nothing")

            openForKeys()
            view.positionViewAtIndex(5, ListView.Contain)
            waitForRendering(view)
            mouseDoubleClickSequence(view.itemAtIndex(5))
            tryCompare(dialog, "visible", false)
            compare(scene.results, [{ rows: "1", cols: "2" }, { rows: "1", cols: "4" }])
        }

        function test_5_cancelReportsNothing() {
            dialog.open()
            tryCompare(dialog, "visible", true)
            mouseClick(button("Cancel"))
            tryCompare(dialog, "visible", false)
            compare(scene.results, [])
            compare(cancelSpy.count, 1)
        }
    }
}
