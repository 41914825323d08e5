import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Controls.Material 2.12
import QtQuick.Controls.Material.impl 2.12

// The combo box of the application's Controls 2 style, its raised background drawn with
// plain items: the style draws the same shadow through an off-screen layer and a shader
// effect, which costs the first frame their set-up and keeps a texture per box. Here each
// of the style's three shadows is a stack of translucent rounded rectangles that grow
// outwards, so that their edges add up to a soft falloff. While it has the focus it shows the
// kit's focus frame: the arrow keys change its choice.
ComboBox {
    id: root

    // Offset, blur and spread of the style's three shadows: raised by 2, by 8 while pressed.
    readonly property var shadows: pressed ? [[5, 5, -3], [8, 10, 1], [3, 14, 2]]
                                           : [[1, 5, 0], [2, 2, 0], [3, 1, -2]]
    readonly property var shadowAlphas: [0.2, 0.14, 0.12]
    // How far each rectangle of a shadow reaches beyond its spread, in blurs: evenly
    // spaced steps of a Gaussian falloff.
    readonly property var ringReach: [-1.02, -0.632, -0.393, -0.194, -0.006, 0.193, 0.432, 0.82]

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: root.Material.buttonHeight
        radius: 2
        color: root.editable ? "transparent" : root.Material.dialogColor

        Item {
            objectName: "comboShadow"
            anchors.fill: parent
            z: -1
            visible: root.enabled && !root.editable

            Repeater {
                model: root.shadows.length * root.ringReach.length

                Rectangle {
                    readonly property int shadowIndex: Math.floor(index / root.ringReach.length)
                    readonly property var shadow: root.shadows[shadowIndex]
                    readonly property real grow: shadow[2] + shadow[1] * root.ringReach[index % root.ringReach.length]

                    x: -grow
                    y: shadow[0] - grow
                    width: parent.width + 2 * grow
                    height: parent.height + 2 * grow
                    radius: Math.max(0, 2 + grow)
                    color: Qt.rgba(0, 0, 0, root.shadowAlphas[shadowIndex] / root.ringReach.length)
                }
            }
        }

        // Clipped to the box, as the style's layer clips it.
        Ripple {
            clip: true
            clipRadius: 2
            width: parent.width
            height: parent.height
            pressed: root.pressed
            anchor: root
            active: root.pressed || root.visualFocus || root.hovered
            color: root.Material.rippleColor
        }
    }

    // Inside the box, clear of the shadow under it.
    SFocusFrame {
        keyboardOnly: false
        around: root.background
        outside: 0
    }
}
