import QtQuick 2.12
import QtQuick.Controls 1.4 as Controls1
import QtQuick.Controls.Styles 1.4 as Styles1
import QtTest 1.2
import "qrc:/contentv3"

Item {
    id: scene
    width: 400
    height: 200

    Component {
        id: frame
        Rectangle {
            implicitWidth: 55
            implicitHeight: 30
            border.color: "gray"
            radius: 2
        }
    }

    SSpinBox {
        id: box
        x: 10
        y: 10
        width: 55
        height: 30
        font.pixelSize: 17
        font.bold: true
        background: frame
    }

    // The desktop spin box of Qt Quick Controls 1 in the same frame: the look and the
    // behaviour to keep.
    Controls1.SpinBox {
        id: reference
        x: 10
        y: 60
        width: 55
        height: 30
        font.pixelSize: 17
        font.bold: true
        style: Styles1.SpinBoxStyle {
            background: Rectangle {
                implicitWidth: 55
                implicitHeight: 30
                border.color: "gray"
                radius: 2
            }
        }
    }

    TestCase {
        name: "SpinBox"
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

        function both(action) {
            action(box)
            action(reference)
        }

        function state(spinBox) {
            return { value: spinBox.value, min: spinBox.minimumValue, max: spinBox.maximumValue,
                     text: spinBox.__text !== undefined ? spinBox.__text : childText(spinBox) }
        }

        function childText(item) {
            for (var i = 0; i < item.children.length; ++i) {
                var child = item.children[i]
                if (child.cursorPosition !== undefined && child.text !== undefined)
                    return child.text
            }
            return undefined
        }

        function init() {
            both(function (b) {
                b.enabled = true
                b.minimumValue = 0
                b.maximumValue = 99
                b.value = 0
                b.width = 55
            })
            scene.forceActiveFocus()
        }

        function test_looksLikeTheDesktopSpinBox_data() {
            return [
                { tag: "zero", value: 0, max: 99, width: 55, enabled: true },
                { tag: "two digits", value: 42, max: 99, width: 55, enabled: true },
                { tag: "four digits in the wider box", value: 9801, max: 9801, width: 80, enabled: true },
                { tag: "disabled", value: 7, max: 99, width: 55, enabled: false },
            ]
        }

        function test_looksLikeTheDesktopSpinBox(row) {
            both(function (b) {
                b.width = row.width
                b.maximumValue = row.max
                b.value = row.value
                b.enabled = row.enabled
            })
            waitForRendering(scene)
            compare(differingPixels(box, reference), 0)
        }

        // Each step is done to both; afterwards both hold the same value and show the same text.
        function test_behavesLikeTheDesktopSpinBox_data() {
            return [
                { tag: "a value past the top is clamped", steps: [function (b) { b.value = 150 }] },
                { tag: "a value below the bottom is clamped", steps: [function (b) { b.value = -3 }] },
                { tag: "a lower maximum clamps the value", steps: [function (b) { b.value = 60 }, function (b) { b.maximumValue = 6 }] },
                { tag: "a maximum of zero", steps: [function (b) { b.maximumValue = 0 }, function (b) { b.value = 3 }] },
                { tag: "the up and down keys step", keys: [Qt.Key_Up, Qt.Key_Up, Qt.Key_Up, Qt.Key_Down] },
                { tag: "down stops at the bottom", keys: [Qt.Key_Down] },
                { tag: "typed digits become the value", typed: "12" },
                { tag: "typed then accepted", typed: "7", keys: [Qt.Key_Return] },
                { tag: "typed then stepped", typed: "5", keys: [Qt.Key_Up] },
            ]
        }

        function test_behavesLikeTheDesktopSpinBox(row) {
            var boxes = [box, reference]
            for (var i = 0; i < boxes.length; ++i) {
                var b = boxes[i]
                var steps = row.steps || []
                for (var s = 0; s < steps.length; ++s)
                    steps[s](b)
                if (row.typed !== undefined || row.keys !== undefined) {
                    mouseClick(b, 10, b.height / 2)
                    verify(b.activeFocus)
                    if (row.typed !== undefined) {
                        keySequence("ctrl+a")
                        keyClick(Qt.Key_Backspace)
                        for (var t = 0; t < row.typed.length; ++t)
                            keyClick(row.typed[t])
                    }
                    var keys = row.keys || []
                    for (var k = 0; k < keys.length; ++k)
                        keyClick(keys[k])
                }
            }
            compare(state(box), state(reference))
            // And once the editing ends.
            scene.forceActiveFocus()
            compare(state(box), state(reference))
        }

        function field() {
            for (var i = 0; i < box.children.length; ++i) {
                if (box.children[i].cursorPosition !== undefined)
                    return box.children[i]
            }
            return null
        }

        // Where the two part: a typed number is taken once, when the typing ends, and what
        // can be no value of the box stands in red instead of being cut to another number.
        // Each row types over the value 3 (range 0 to 99), then ends the typing with `end`.
        function test_typingTakesEffectWhenItEnds_data() {
            return [
                { tag: "digits wait for the end", typed: "12", end: Qt.Key_Tab, value: 12, text: "12" },
                { tag: "a leading zero", typed: "05", end: Qt.Key_Tab, value: 5, text: "5" },
                { tag: "Enter takes the number", typed: "7", end: Qt.Key_Return, value: 7, text: "7" },
                { tag: "a number past the range", typed: "100", end: Qt.Key_Tab, refused: true },
                { tag: "more digits than the range has", typed: "150", end: Qt.Key_Tab, refused: true },
                { tag: "a fraction", typed: "3.5", end: Qt.Key_Tab, refused: true },
                { tag: "a sign", typed: "-3", end: Qt.Key_Tab, refused: true },
                { tag: "letters", typed: "4a", end: Qt.Key_Tab, refused: true },
                { tag: "refused, and Enter leaves it standing", typed: "150", end: Qt.Key_Return, refused: true },
            ]
        }

        function test_typingTakesEffectWhenItEnds(row) {
            box.value = 3
            var values = []
            var spy = function () { values.push(box.value) }
            box.valueChanged.connect(spy)
            mouseClick(box, 10, box.height / 2)
            verify(box.activeFocus)
            keySequence("ctrl+a")
            for (var t = 0; t < row.typed.length; ++t)
                keyClick(row.typed[t])
            // While typing, the value stays and the field shows what was typed.
            compare(box.value, 3)
            compare(field().text, row.typed)
            compare(Qt.colorEqual(field().color, "red"), row.refused === true, "red while refused")

            keyClick(row.end)
            box.valueChanged.disconnect(spy)
            if (row.end === Qt.Key_Return) {
                verify(box.activeFocus, "Enter keeps the focus in the box")
                compare(field().text, row.refused ? row.typed : row.text)
                compare(Qt.colorEqual(field().color, "red"), row.refused === true)
            } else {
                verify(!box.activeFocus, "Tab moves on")
                // Refused: the value's own text comes back.
                compare(field().text, row.refused ? "3" : row.text)
            }
            compare(box.value, row.refused ? 3 : row.value)
            compare(values, row.refused ? [] : [row.value], "the value changes once, at the end")
        }

        function test_arrowsAndTheWheelStep() {
            both(function (b) {
                mouseClick(b, b.width - 5, 5)       // the upper arrow
                mouseClick(b, b.width - 5, 5)
                mouseClick(b, b.width - 5, b.height - 5) // the lower arrow
                mouseWheel(b, 10, b.height / 2, 0, 120)
                mouseWheel(b, 10, b.height / 2, 0, 120)
            })
            compare(box.value, 3)
            compare(state(box), state(reference))
        }

        function test_aHeldArrowRepeats() {
            both(function (b) {
                mousePress(b, b.width - 5, 5)
                wait(700)
                mouseRelease(b, b.width - 5, 5)
            })
            // A click steps once; held for 700 ms, both arrows went on stepping on their own.
            verify(box.value >= 3, "the held arrow repeats")
            verify(reference.value >= 3, "the desktop spin box's held arrow repeats")
        }
    }
}
