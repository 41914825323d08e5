import QtQuick 2.12
import "geometry.js" as Geometry

// An arrowhead: one filled triangle pointing "top", "bottom", "left" or "right". In the
// line colours, black and red, it is a picture shared by every arrowhead of the wall
// (a wall has four per screen), so an arrowhead is a single item; any other colour is
// painted on a surface made when the arrowhead is complete and needs it.
Image {
    id: root

    property string direction: "top"
    property string color: "black"
    // Whether the arrowhead can be drawn.
    readonly property bool available: pictured || (painted !== null && painted.available)

    // Whether the direction is a side; whether it is known and the arrowhead one of the
    // pictures; whether it must be painted.
    readonly property bool across: direction === "left" || direction === "right"
    readonly property bool known: across || direction === "top" || direction === "bottom"
    readonly property bool pictured: known && (color === "black" || color === "red")
    readonly property bool paintedWanted: known && !pictured
    // The painted surface while there is one.
    property Item painted: null

    function draw() {
        if (painted)
            painted.requestPaint()
    }

    // While the arrowhead is being made its colour may pass through other values before
    // its binding settles: the surface is only made once it is complete.
    function updatePainted() {
        if (paintedWanted && !painted) {
            painted = in_paintedComponent.createObject(root)
        } else if (!paintedWanted && painted) {
            painted.destroy()
            painted = null
        }
    }

    width: 100
    height: 100
    source: pictured ? "../imagesv2/Arrow" + (across ? "Right-" : "Up-") + color + ".png" : ""
    smooth: true
    // The pictures point right and up and are symmetric about their axis: left is the
    // mirror image of right, and down is up turned half a turn.
    mirror: direction === "left"
    rotation: pictured && direction === "bottom" ? 180 : 0

    Component.onCompleted: {
        in_state.complete = true
        updatePainted()
    }
    onPaintedWantedChanged: if (in_state.complete) updatePainted()

    QtObject {
        id: in_state
        property bool complete: false
    }

    Component {
        id: in_paintedComponent

        Canvas {
            anchors.fill: parent
            onPaint: {
                var ctx = getContext("2d")
                ctx.reset()
                var corners = Geometry.arrowCorners(root.direction, width, height)
                ctx.fillStyle = root.color
                ctx.beginPath()
                ctx.moveTo(corners[0][0], corners[0][1])
                for (var i = 1; i < corners.length; ++i)
                    ctx.lineTo(corners[i][0], corners[i][1])
                ctx.closePath()
                ctx.fill()
            }

            Connections {
                target: root
                function onColorChanged() { requestPaint() }
                function onDirectionChanged() { requestPaint() }
            }
        }
    }
}
