import QtQuick 2.12
import "geometry.js" as Geometry

// An arrowhead: one filled triangle pointing "top", "bottom", "left" or "right". In the
// line colours, black and red, it is a picture shared by every arrowhead of the wall
// (a wall has four per screen); any other colour is painted on a surface of its own.
Item {
    id: root

    property string direction: "top"
    property string color: "black"
    // Whether the arrowhead can be drawn.
    readonly property bool available: in_private.pictured || (in_painted.item ? in_painted.item.available : false)

    function draw() {
        if (in_painted.item)
            in_painted.item.requestPaint()
    }

    width: 100
    height: 100

    QtObject {
        id: in_private
        readonly property bool across: root.direction === "left" || root.direction === "right"
        readonly property bool known: across || root.direction === "top" || root.direction === "bottom"
        readonly property bool pictured: known && (root.color === "black" || root.color === "red")
    }

    Image {
        anchors.fill: parent
        visible: in_private.pictured
        source: in_private.pictured ? "../imagesv2/Arrow" + (in_private.across ? "Right-" : "Up-") + root.color + ".png" : ""
        smooth: true
        // The pictures point right and up; left and down are their mirror images.
        mirror: root.direction === "left"
        transform: Scale {
            origin.y: root.height / 2
            yScale: root.direction === "bottom" ? -1 : 1
        }
    }

    Loader {
        id: in_painted

        anchors.fill: parent
        active: in_private.known && !in_private.pictured

        sourceComponent: Canvas {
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
