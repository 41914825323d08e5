import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

Item {
    id: scene
    width: 400
    height: 300

    Popup {
        id: popup
        title: "Message"
        text: "Timing is set by DIP switch 3&4, please change them to 00 (software)."
        width: 380
        height: 130
    }

    SignalSpy {
        id: clickedSpy
        target: popup
        signalName: "clicked"
    }

    TestCase {
        name: "Popup"
        when: windowShown

        function button(item, text) {
            if (item.text === text && item.pressed !== undefined)
                return item
            for (var i = 0; i < item.children.length; ++i) {
                var found = button(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function test_okReturnsTheTextAndCloses() {
            popup.show()
            tryCompare(popup, "visible", true)
            verify(popup.showCancelBtn, "Cancel is offered by default")
            compare(popup.minimumWidth, 380)
            compare(popup.maximumWidth, 380)
            compare(popup.minimumHeight, 130)
            compare(popup.maximumHeight, 130)

            mouseClick(button(popup.contentItem, "Ok"))
            tryCompare(popup, "visible", false)
            compare(popup.returnValue, popup.text)
            compare(clickedSpy.count, 1)
            compare(clickedSpy.signalArguments[0][0], popup.text)
        }

        function test_cancelOnlyCloses() {
            popup.returnValue = ""
            clickedSpy.clear()
            popup.show()
            tryCompare(popup, "visible", true)
            mouseClick(button(popup.contentItem, "Cancel"))
            tryCompare(popup, "visible", false)
            compare(popup.returnValue, "")
            compare(clickedSpy.count, 0)
        }
    }
}
