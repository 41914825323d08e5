import QtQuick 2.12
import QtQuick.Controls 2.12
import QtTest 1.2
import "qrc:/contentv3"

// The panel's combo box: the style's box and raised look, drawn without an off-screen
// layer or a shader.
Item {
    id: scene
    width: 700
    height: 300

    Rectangle {
        anchors.fill: parent
        color: "#D0D0D0"
    }

    // The style's own combo box, as the yardstick of the look.
    ComboBox {
        id: styled
        x: 20
        y: 20
        width: 300
        height: 43
        model: ["LG", "Christie"]
    }

    SComboBox {
        id: combo
        x: 20
        y: 120
        width: 300
        height: 43
        model: ["LG", "Christie"]
    }

    TestCase {
        name: "ComboBox"
        when: windowShown

        function items(root) {
            var list = [root]
            for (var i = 0; i < root.children.length; ++i)
                list = list.concat(items(root.children[i]))
            return list
        }

        // Grey level of the scene at x, y, the combo box's box at 0, 0.
        function greyBelow(image, box, x, y) {
            var point = box.mapToItem(scene, x, y)
            return image.red(Math.round(point.x), Math.round(point.y))
        }

        function hold() {
            mousePress(combo)
            tryCompare(combo, "pressed", true)
        }

        // Lets go of the box; the list that opens on release is closed again.
        function release() {
            mouseRelease(combo)
            tryCompare(combo.popup, "visible", true)
            combo.popup.close()
            tryCompare(combo.popup, "visible", false)
        }

        function cleanup() {
            combo.enabled = true
        }

        function test_noLayerNorShader() {
            compare(items(combo).filter(function(item) { return item.layer.enabled }), [])
            compare(items(combo).filter(function(item) { return item.fragmentShader !== undefined }), [])
            hold()
            compare(items(combo).filter(function(item) { return item.layer.enabled }), [], "pressed")
            release()
        }

        function test_boxAsTheStyleDrawsIt() {
            var mine = combo.background
            var theirs = styled.background
            compare([mine.x, mine.y, mine.width, mine.height, mine.radius],
                    [theirs.x, theirs.y, theirs.width, theirs.height, theirs.radius])
            compare(String(mine.color), String(theirs.color))
            compare(combo.implicitHeight, styled.implicitHeight)
        }

        // The soft shadow: darkest at the box's lower edge, fading within a few pixels, and
        // reaching further while the box is pressed; none on a disabled box.
        function test_shadowUnderTheBox() {
            var box = combo.background
            var image = grabImage(scene)
            var ground = greyBelow(image, box, box.width + 40, box.height / 2)
            var below = [1, 3, 6, 9].map(function(d) { return greyBelow(image, box, box.width / 2, box.height + d - 0.5) })
            verify(below[0] < ground - 20, "dark under the edge: " + below + " on " + ground)
            verify(below[0] < below[1] && below[1] < below[2], "fading: " + below)
            compare(below[3], ground, "gone 9 pixels below")

            hold()
            image = grabImage(scene)
            var pressed = greyBelow(image, box, box.width / 2, box.height + 8.5)
            release()
            verify(pressed < ground - 10, "deeper while pressed: " + pressed + " on " + ground)

            combo.enabled = false
            image = grabImage(scene)
            compare(greyBelow(image, box, box.width / 2, box.height + 0.5), ground, "no shadow when disabled")
        }
    }
}
