import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "dialogcount.js" as Count

// A dialog made at its first use, or ahead where the window asks for it.
Item {
    id: scene
    width: 400
    height: 300

    Component {
        id: windowComponent

        // A window that asks for dialogs to be made ahead shortly after it is shown.
        Window {
            property int buildAheadAfter: 50
            readonly property alias holder: in_holder

            width: 300
            height: 200
            visible: true

            SDialogHolder {
                id: in_holder
                source: "CountedDialog.qml"
                prepareAhead: true
            }
        }
    }

    TestCase {
        name: "DialogHolder"
        when: windowShown

        property int before: 0

        function init() {
            before = Count.made
        }

        // The dialogs made since the test began.
        function made() {
            return Count.made - before
        }

        function test_madeAheadHiddenThenOpenedAsTheOneDialog() {
            var window = createTemporaryObject(windowComponent, scene)
            var holder = window.holder
            tryVerify(function () { return holder.dialog !== null }, 3000, "the dialog is made ahead")
            compare(made(), 1)
            compare(holder.dialog.visible, false, "a dialog made ahead is not shown")
            var ahead = holder.dialog
            holder.open()
            verify(holder.dialog === ahead, "the first opening shows the dialog made ahead")
            tryCompare(ahead, "visible", true)
            compare(made(), 1)
            ahead.close()
        }

        function test_usedWhileBeingMadeIsCompletedAtOnce() {
            var window = createTemporaryObject(windowComponent, scene)
            var holder = window.holder
            holder.prepare()
            var dialog = holder.get()
            verify(dialog !== null, "get() completes the dialog being made")
            compare(made(), 1)
            wait(100)
            verify(holder.dialog === dialog)
            compare(made(), 1, "no second dialog is made")
        }

        function test_notMadeAheadWhereTheWindowDoesNotAsk() {
            var window = createTemporaryObject(windowComponent, scene, { buildAheadAfter: 0 })
            wait(300)
            compare(window.holder.dialog, null)
            compare(made(), 0)
        }
    }
}
