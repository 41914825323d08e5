import QtQuick 2.12
import QtQuick.Controls 1.4 as Controls1
import QtQuick.Controls.Styles 1.4 as Styles1
import QtTest 1.2
import "qrc:/contentv3"

Item {
    id: scene
    width: 600
    height: 300

    // The root component's font loader, which the text field uses.
    FontLoader {
        id: fontNimbusSanL
        source: "qrc:/fonts/Roboto-Regular.ttf"
    }

    STextField {
        id: field
        x: 10
        y: 10
        width: 120
    }

    // The desktop text field of Qt Quick Controls 1 in the same colours: the look to keep.
    Controls1.TextField {
        id: reference

        property string colorBG: readOnly ? "#929292" : "#D6D5D5"

        x: 10
        y: 60
        width: 120
        height: 30
        font.pointSize: 11
        font.family: fontNimbusSanL.name
        style: Styles1.TextFieldStyle {
            textColor: "black"
            background: Rectangle {
                implicitWidth: reference.width
                implicitHeight: reference.height
                border.width: 0
                color: reference.colorBG
            }
        }
    }

    TestCase {
        name: "TextField"
        when: windowShown

        function differingPixels(a, b) {
            var first = grabImage(a)
            var second = grabImage(b)
            var count = 0
            for (var x = 0; x < a.width; ++x) {
                for (var y = 0; y < a.height; ++y) {
                    if (!Qt.colorEqual(first.pixel(x, y), second.pixel(x, y)))
                        ++count
                }
            }
            return count
        }

        function test_looksLikeTheDesktopField_data() {
            return [
                { tag: "empty", text: "", readOnly: false },
                { tag: "editable", text: "1234.5 mm", readOnly: false },
                { tag: "read-only", text: "Samsung QM55R", readOnly: true },
                { tag: "longer than the field", text: "A model name far longer than the field", readOnly: false },
            ]
        }

        function test_looksLikeTheDesktopField(row) {
            field.text = row.text
            reference.text = row.text
            field.readOnly = row.readOnly
            reference.readOnly = row.readOnly
            field.cursorPosition = 0
            reference.cursorPosition = 0
            scene.forceActiveFocus() // neither shows a cursor
            waitForRendering(scene)
            compare(differingPixels(field, reference), 0)
        }

        function test_editMenuIsMadeAtTheFirstRightClickAndKept() {
            field.readOnly = false
            field.text = "abc"
            compare(field.editMenu, null)

            mouseClick(field, 20, 15, Qt.RightButton)
            var menu = field.editMenu
            verify(menu, "a right click makes the edit menu")
            tryCompare(menu, "__popupVisible", true)
            verify(field.activeFocus, "the field takes the focus")
            var texts = []
            for (var i = 0; i < menu.items.length; ++i)
                texts.push(menu.items[i].text === undefined ? "-" : menu.items[i].text)
            compare(texts, ["&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "Delete", "Clear", "-", "Select All"])

            // Nothing is selected: copying and cutting are off, clearing and selecting all on.
            var enabled = []
            for (var j = 0; j < menu.items.length; ++j)
                enabled.push(menu.items[j].enabled === undefined ? "-" : menu.items[j].enabled)
            compare(enabled, [false, false, "-", false, false, menu.items[5].enabled, false, true, "-", true])
            menu.items[9].trigger()
            compare(field.selectedText, "abc")
            menu.items[6].trigger()
            compare(field.text, "")
            verify(field.canUndo)
            menu.__dismissMenu()
            tryCompare(menu, "__popupVisible", false)

            mouseClick(field, 20, 15, Qt.RightButton)
            compare(field.editMenu, menu, "the second right click opens the same menu")
            tryCompare(menu, "__popupVisible", true)
            menu.__dismissMenu()
            tryCompare(menu, "__popupVisible", false)
        }

        function test_typingAndAcceptingBehaveAsBefore() {
            field.readOnly = false
            field.text = ""
            field.validator = intValidator
            mouseClick(field)
            verify(field.activeFocus)
            keyClick("4")
            keyClick("x")
            keyClick("2")
            compare(field.text, "42")
            var accepted = 0
            var count = function () { ++accepted }
            field.accepted.connect(count)
            keyClick(Qt.Key_Return)
            field.accepted.disconnect(count)
            compare(accepted, 1)
            field.readOnly = true
            keyClick("1")
            compare(field.text, "42", "a read-only field takes no typing")
            field.validator = null
        }
    }

    IntValidator {
        id: intValidator
        bottom: 0
        top: 999
    }
}
