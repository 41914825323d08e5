import QtQuick 2.12

// A soft shadow under `source` (the item it fills), drawn as a few translucent rounded
// rectangles that grow outwards: it reads like a blurred drop shadow but needs no shader
// pass, neither for the first frame nor for any later one. It takes the drop shadow's
// settings; `samples`, `spread` and `transparentBorder` are accepted and have no effect.
Item {
    id: root

    property Item source
    property color color: "black"
    property real radius: 8
    property real horizontalOffset: 0
    property real verticalOffset: 0
    property int samples: 0
    property real spread: 0
    property bool transparentBorder: true

    readonly property int layers: 4
    readonly property real sourceRadius: source && source.radius !== undefined ? source.radius : 0

    z: (source ? source.z : 0) - 1

    Repeater {
        model: root.layers

        Rectangle {
            // The layers reach half the blur radius out; where all overlap the shadow is darkest.
            readonly property real grow: root.radius * index / (2 * root.layers)

            x: root.horizontalOffset - grow
            y: root.verticalOffset - grow
            width: root.width + 2 * grow
            height: root.height + 2 * grow
            radius: root.sourceRadius + grow
            color: Qt.rgba(root.color.r, root.color.g, root.color.b, root.color.a / root.layers)
        }
    }
}
