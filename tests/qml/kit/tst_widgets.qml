import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import "qrc:/contentv3"
import "qrc:/stylev3"

Item {
    id: scene
    width: 1000
    height: 700

    // The root component's font loader, which the text field and the dialog frame use.
    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }

    SButtonN {
        id: button
        x: 10
        y: 10
        text: "OK"
    }

    SignalSpy {
        id: buttonSpy
        target: button
        signalName: "clicked"
    }

    STextField {
        id: editable
        x: 100
        y: 10
    }

    STextField {
        id: readOnlyField
        x: 200
        y: 10
        readOnly: true
    }

    Item {
        width: 200
        height: 130
        x: 300

        SFlickable {
            id: flick
            contentObject: tall
            Rectangle {
                id: tall
                width: 100
                height: 1000
            }
        }
    }

    DialogBackground {
        id: dialog
        anchors.fill: parent
        visible: false
        contentWidth: 350
        contentHeight: 150
        title: "Wall Size Setting"

        DialogContent {
            id: dialogContent
        }
    }

    TestCase {
        name: "Widgets"
        when: windowShown

        function label(item) {
            for (var i = 0; i < item.children.length; ++i) {
                if (item.children[i].textSize !== undefined)
                    return item.children[i]
            }
            return null
        }

        function test_disabledButtonShowsGreyAndIgnoresClicks() {
            mouseClick(button)
            compare(buttonSpy.count, 1)
            compare(buttonSpy.signalArguments[0][0], button)
            compare(label(button).color, "#000000")

            button.enabled = false
            mouseClick(button)
            compare(buttonSpy.count, 1)
            compare(label(button).color, "#484848")
            button.enabled = true
        }

        function test_buttonSelectionState() {
            verify(!button.checked)
            button.set(true)
            verify(button.checked)
            button.set(false)
            verify(!button.checked)
        }

        function test_textFieldBackgroundFollowsReadOnly() {
            compare(editable.colorBG, "#D6D5D5")
            compare(readOnlyField.colorBG, "#929292")
            compare(editable.colorText, "black")
            compare(readOnlyField.colorText, "black")
            compare(editable.font.family, fontNimbusSanL.name)
        }

        // One loader serves the typeface of every text; a text makes none of its own.
        function test_textsShareOneTypeface() {
            var text = label(button)
            compare(text.font.family, fontNimbusSanL.name)
            compare(text.resources.length, 0)
        }

        function test_scrollBarsFollowTheirFlags() {
            compare(flick.width, 170)
            compare(flick.contentHeight, 1011)
            compare(flick.ScrollBar.vertical.policy, ScrollBar.AlwaysOff)
            flick.isShowV = true
            compare(flick.ScrollBar.vertical.policy, ScrollBar.AlwaysOn)
            compare(flick.ScrollBar.horizontal.policy, ScrollBar.AlwaysOff)
            flick.isShowV = false
        }

        function test_dialogFrameStaysInsideWhileDraggedAndOpenRecentres() {
            dialog.open()
            verify(dialog.visible)
            var frameX = function () { return dialogContent.x - dialog.content.x }
            compare(frameX(), (dialog.width - 350) / 2)
            compare(dialogContent.y, (dialog.height - 150) / 2 + dialog.titleHeight)
            compare(dialogContent.width, 350 - 6)

            // Drag by the title bar far past the top left corner, then past the bottom right.
            var grabX = frameX() + 100
            var grabY = (dialog.height - 150) / 2 + 10
            mousePress(dialog, grabX, grabY)
            mouseMove(dialog, grabX - 200, grabY - 100)
            mouseMove(dialog, -400, -400)
            mouseRelease(dialog, -400, -400)
            compare(frameX(), 0)
            compare(dialogContent.y, dialog.titleHeight)

            mousePress(dialog, 100, 10)
            mouseMove(dialog, 400, 300)
            mouseMove(dialog, 2000, 2000)
            mouseRelease(dialog, 2000, 2000)
            compare(frameX(), dialog.width - 350)
            compare(dialogContent.y, dialog.height - 150 + dialog.titleHeight)

            dialog.open()
            compare(frameX(), (dialog.width - 350) / 2)
            compare(dialogContent.y, (dialog.height - 150) / 2 + dialog.titleHeight)
            dialog.visible = false
        }
    }
}
