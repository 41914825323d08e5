import QtQuick 2.12
import QtQuick.Window 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "qrc:/stylev3"

// The kit from the keyboard: which controls Tab reaches and in which order, Space and Enter
// on buttons and drop-downs, the focus frame as it shows on the screen, and a dialog frame
// that holds the keyboard.
Item {
    id: scene
    width: 900
    height: 500

    property var clicks: []

    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }

    // The dark panel of the pages.
    Rectangle {
        anchors.fill: parent
        color: "#484848"
    }

    Row {
        id: in_row
        x: 20
        y: 20
        spacing: 20

        // An address field of the connection page: grey text on light grey.
        STextField {
            id: field
            width: 140
            height: 35
            colorText: "#6D6D6D"
            text: "192.168.1.239"
        }

        STextField {
            id: readOnlyField
            readOnly: true
            text: "0.9"
        }

        SButtonS {
            id: buttonS
            width: 100
            height: 35
            onClicked: scene.clicks.push("S")
            SText { anchors.centerIn: parent; text: "Confirm" }
        }

        SButtonN {
            id: buttonN
            width: 72
            height: 23
            text: "OK"
            onClicked: scene.clicks.push("N")
        }

        SMenuTopTwo {
            id: dropDown
            width: 150
            height: 34
            menuText: ["0°", "180°"]
            text: menuText[0]
            onClickedMenu: {
                text = menuText[index]
                scene.clicks.push("menu " + index)
            }
        }

        SButtonN {
            id: disabledButton
            width: 72
            height: 23
            text: "Off"
            enabled: false
        }
    }

    // A scroll area that shows one of its two buttons at a time.
    Item {
        x: 600
        y: 100
        width: 160
        height: 80

        SFlickable {
            id: scroller
            width: 150
            height: 50
            contentObject: in_scrolled
            Column {
                id: in_scrolled
                spacing: 100
                SButtonS { id: shownButton; width: 100; height: 35 }
                SButtonS { id: hiddenButton; width: 100; height: 35 }
            }
        }
    }

    // Stands behind the dialog frame below.
    SButtonS {
        id: behind
        x: 20
        y: 400
        width: 100
        height: 35
        onClicked: scene.clicks.push("behind")
    }

    DialogBackground {
        id: dialog
        anchors.fill: parent
        visible: false
        onEnterPressed: scene.clicks.push("enter")
        onEscapePressed: {
            scene.clicks.push("escape")
            visible = false
        }

        DialogContent {
            Row {
                spacing: 10
                STextField { id: dialogField; width: 100; height: 23 }
                SButtonN { id: dialogOK; width: 72; height: 23; text: "OK"; onClicked: scene.clicks.push("dialog OK") }
                SButtonN { id: dialogCancel; width: 72; height: 23; text: "Cancel" }
            }
        }
    }

    TestCase {
        id: testCase
        name: "Keyboard"
        when: windowShown

        function focusOwner() {
            return scene.Window.activeFocusItem
        }

        // The control that the focus is in (the focus owner itself or the kit control
        // around it).
        function focusedAmong(controls) {
            for (var i = 0; i < controls.length; ++i) {
                if (controls[i].activeFocus)
                    return controls[i]
            }
            return null
        }

        // The colour on the screen 2 pixels left of the control's middle left edge: the
        // focus frame's green while it shows.
        function leftOf(control) {
            var image = grabImage(scene)
            var point = control.mapToItem(scene, -2, control.height / 2)
            return image.pixel(Math.round(point.x), Math.round(point.y))
        }

        function showsFrame(control) {
            return Qt.colorEqual(leftOf(control), "#8DC63F")
        }

        function init() {
            scene.clicks = []
            dialog.visible = false
            field.forceActiveFocus()
        }

        function test_tabGoesRoundTheControlsInReadingOrder() {
            var controls = [field, readOnlyField, buttonS, buttonN, dropDown, disabledButton]
            var order = [focusedAmong(controls)]
            for (var i = 0; i < 3; ++i) {
                keyClick(Qt.Key_Tab)
                order.push(focusedAmong(controls))
            }
            compare(order, [field, buttonS, buttonN, dropDown], "read-only fields and disabled buttons are no stops")
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Backtab)
            compare(focusedAmong(controls), buttonS)
        }

        function test_spaceAndEnterClickAButton_data() {
            return [
                { tag: "SButtonS, Space", button: "buttonS", key: Qt.Key_Space, click: "S" },
                { tag: "SButtonS, Enter", button: "buttonS", key: Qt.Key_Return, click: "S" },
                { tag: "SButtonN, Space", button: "buttonN", key: Qt.Key_Space, click: "N" },
                { tag: "SButtonN, keypad Enter", button: "buttonN", key: Qt.Key_Enter, click: "N" },
            ]
        }

        function test_spaceAndEnterClickAButton(row) {
            var button = row.button === "buttonS" ? buttonS : buttonN
            while (!button.activeFocus)
                keyClick(Qt.Key_Tab)
            if (row.key === Qt.Key_Space) {
                keyPress(Qt.Key_Space)
                compare(scene.clicks, [], "Space clicks on release")
                if (button === buttonS)
                    verify(Qt.colorEqual(grabImage(button).pixel(button.width / 2, button.height / 2), "#8DC63F"),
                           "held down, the button looks pressed")
                keyRelease(Qt.Key_Space)
            } else {
                keyClick(row.key)
            }
            compare(scene.clicks, [row.click])
            verify(button.activeFocus, "the focus stays on the button")
        }

        function test_theFocusFrameShows() {
            verify(showsFrame(field), "a focused field shows the frame, on grey-on-grey too")
            verify(!showsFrame(buttonS))
            keyClick(Qt.Key_Tab)
            verify(buttonS.activeFocus)
            verify(showsFrame(buttonS), "a button reached by Tab shows it")
            verify(!showsFrame(field), "the field no longer does")

            // A click gives a button the focus (ending a field's typing) without the frame,
            // which shows as soon as a key reaches the button.
            field.forceActiveFocus()
            mouseClick(buttonN)
            verify(buttonN.activeFocus)
            compare(scene.clicks, ["N"])
            verify(!showsFrame(buttonN))
            keyClick(Qt.Key_Space)
            compare(scene.clicks, ["N", "N"])
            verify(showsFrame(buttonN))
        }

        function test_aDropDownOpensFromTheKeysAndNeverChoosesByItself() {
            while (!dropDown.activeFocus)
                keyClick(Qt.Key_Tab)
            verify(showsFrame(dropDown))
            var menu = null
            for (var i = 0; i < dropDown.children.length || i < dropDown.resources.length; ++i) {
                var candidate = dropDown.resources[i]
                if (candidate && candidate.opened !== undefined)
                    menu = candidate
            }
            verify(menu !== null)
            // An arrow on the closed drop-down opens its menu on the current entry.
            keyClick(Qt.Key_Down)
            tryCompare(menu, "opened", true)
            compare(scene.clicks, [])
            compare(menu.currentIndex, 0)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
            compare(scene.clicks, [])
            verify(dropDown.activeFocus, "Escape brings the focus back to the drop-down")

            keyClick(Qt.Key_Space)
            tryCompare(menu, "opened", true)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(menu, "visible", false)
            compare(scene.clicks, ["menu 1"])
            compare(dropDown.text, "180°")
            verify(dropDown.activeFocus, "the choice brings the focus back to the drop-down")
            dropDown.text = dropDown.menuText[0]
            dropDown.currentIndex = 0
        }

        // A button out of view that Tab reaches is scrolled into view.
        function test_tabScrollsTheFocusedControlIntoView() {
            scroller.contentY = 0
            shownButton.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(hiddenButton.activeFocus)
            var box = hiddenButton.mapToItem(scroller, 0, 0)
            verify(box.y >= 0 && box.y + hiddenButton.height <= scroller.height, "in view: " + box.y)
            keyClick(Qt.Key_Backtab)
            verify(shownButton.activeFocus)
            compare(shownButton.mapToItem(scroller, 0, 0).y, 0)
        }

        function test_aDialogFrameHoldsTheKeyboard() {
            behind.forceActiveFocus()
            dialog.open()
            verify(dialogField.activeFocus, "the first field has the focus")
            var inside = [dialogField, dialogOK, dialogCancel]
            var seen = []
            for (var i = 0; i < 7; ++i) {
                keyClick(Qt.Key_Tab)
                verify(focusedAmong(inside) !== null, "Tab " + (i + 1) + " stays in the dialog: " + focusOwner())
                seen.push(inside.indexOf(focusedAmong(inside)))
            }
            compare(seen, [1, 2, 0, 1, 2, 0, 1])
            keyClick(Qt.Key_Backtab)
            keyClick(Qt.Key_Backtab)
            compare(focusedAmong(inside), dialogCancel, "Shift+Tab goes round backwards")
            keyClick(Qt.Key_Space)
            compare(scene.clicks, [], "Space is the focused button's only")

            // A focus sent behind the dialog comes back.
            behind.forceActiveFocus()
            tryVerify(function () { return dialogCancel.activeFocus })

            dialogField.forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(scene.clicks, ["enter"])
            keyClick(Qt.Key_Escape)
            compare(scene.clicks, ["enter", "escape"])
            verify(!dialog.visible)
            verify(behind.activeFocus, "the focus goes back to where it was")
        }
    }
}
