import QtQuick 2.12
import QtQuick.Window 2.12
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

        // The popup takes the keys when it opens, with the focus on "Ok": Enter is "Ok",
        // Escape is "Cancel", or "Ok" where that is the only button; Tab reaches "Cancel",
        // and Enter there is "Cancel".
        function test_keysAnswerThePopup_data() {
            return [
                { tag: "Enter", cancel: true, keys: [Qt.Key_Return], clicked: 1 },
                { tag: "Escape", cancel: true, keys: [Qt.Key_Escape], clicked: 0 },
                { tag: "Tab to Cancel, Enter", cancel: true, keys: [Qt.Key_Tab, Qt.Key_Return], clicked: 0 },
                { tag: "Tab to Cancel, Space", cancel: true, keys: [Qt.Key_Tab, Qt.Key_Space], clicked: 0 },
                { tag: "Escape with Ok alone", cancel: false, keys: [Qt.Key_Escape], clicked: 1 },
                { tag: "Space with Ok alone", cancel: false, keys: [Qt.Key_Space], clicked: 1 }
            ]
        }

        function test_keysAnswerThePopup(row) {
            popup.returnValue = ""
            popup.showCancelBtn = row.cancel
            clickedSpy.clear()
            popup.show()
            tryCompare(popup, "visible", true)
            tryVerify(function () { return popup.active && popup.activeFocusItem !== null }, 5000,
                      "the popup takes the keys")
            verify(button(popup.contentItem, "Ok").activeFocus, "Ok has the focus")
            for (var i = 0; i < row.keys.length; ++i)
                keyClick(row.keys[i])
            tryCompare(popup, "visible", false)
            compare(clickedSpy.count, row.clicked)
            compare(popup.returnValue, row.clicked ? popup.text : "")
        }

        // The popup as the tests before found it, whatever a key test left.
        function cleanup() {
            popup.close()
            popup.showCancelBtn = true
            popup.returnValue = ""
            clickedSpy.clear()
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

    // A window of the sizes installers use, standing in for the main window.
    Component {
        id: hostWindow
        Window {
            property alias anchor: in_anchor
            Item { id: in_anchor; anchors.fill: parent }
        }
    }

    TestCase {
        name: "PopupLongMessage"
        when: windowShown

        readonly property string deepPath: "/home/installer/Projects/Hotel Lobby North Tower/Ground Floor Reception/"
            + "Second Revision After The Site Visit/video-wall-final-version-2024-02-03-checked.vwp"
        readonly property string blanklessPath: "/media/installer/USB/"
            + "a_very_long_folder_name_without_any_blanks_in_it/".repeat(4) + "wall.vwp"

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

        function box(item) {
            var p = item.mapToItem(null, 0, 0)
            return { x: p.x, y: p.y, width: item.width, height: item.height }
        }

        function test_okStaysInView_data() {
            var damaged = "The project file %1 is damaged: it is not complete JSON text. Nothing was changed."
            var rows = []
            var sizes = [[1366, 768], [1436, 840], [1440, 900], [800, 500]]
            for (var i = 0; i < sizes.length; ++i) {
                var tag = sizes[i][0] + "x" + sizes[i][1]
                rows.push({ tag: tag + " path with blanks", w: sizes[i][0], h: sizes[i][1],
                            text: damaged.arg(deepPath) })
                rows.push({ tag: tag + " path without blanks", w: sizes[i][0], h: sizes[i][1],
                            text: damaged.arg(blanklessPath) })
                rows.push({ tag: tag + " many paths", w: sizes[i][0], h: sizes[i][1],
                            text: (damaged.arg(blanklessPath) + " ").repeat(12) })
            }
            return rows
        }

        // The message of a file that cannot be opened, as the page frame shows it.
        function test_okStaysInView(row) {
            var host = createTemporaryObject(hostWindow, scene, { width: row.w, height: row.h })
            host.show()
            tryCompare(host, "visible", true)
            var component = Qt.createComponent("qrc:/contentv3/Popup.qml")
            compare(component.status, Component.Ready)
            var message = component.createObject(host.anchor, {
                title: "Message", text: row.text, width: 460, height: 170, showCancelBtn: false
            })
            message.show()
            tryCompare(message, "visible", true)
            // The content follows the window once the display has given it its size.
            tryCompare(message.contentItem, "height", message.height)
            tryCompare(message.contentItem, "width", message.width)

            verify(message.height >= 170, "never smaller than asked")
            verify(message.height <= Math.max(170, host.height * 0.9), "stays within the window it stands over")
            compare(message.width, 460)
            compare([message.minimumHeight, message.maximumHeight], [message.height, message.height])

            var ok = find(message.contentItem, function (item) { return item.text === "Ok" && item.pressed !== undefined })
            var text = find(message.contentItem, function (item) { return item.text === row.text })
            var view = text.parent.parent
            var okBox = box(ok)
            var viewBox = box(view)
            verify(okBox.x >= 0 && okBox.x + okBox.width <= message.width, "Ok inside the window's width")
            verify(okBox.y >= 0 && okBox.y + okBox.height <= message.height, "Ok inside the window's height")
            verify(viewBox.y >= 0 && viewBox.y + viewBox.height <= okBox.y, "the message stands above Ok")
            verify(text.contentWidth <= text.width, "the path wraps within the message's width")
            if (text.contentHeight > view.height)
                verify(view.interactive, "a message taller than its room scrolls")
            else
                compare(view.height, text.contentHeight)

            mouseClick(ok)
            tryCompare(message, "visible", false)
            compare(message.returnValue, row.text)
            message.destroy()
        }

        function test_shortMessageKeepsTheAskedSize() {
            var component = Qt.createComponent("qrc:/contentv3/Popup.qml")
            var message = component.createObject(scene, { text: "Short.", width: 380, height: 130 })
            compare([message.width, message.height], [380, 130])
            message.destroy()
        }
    }
}
