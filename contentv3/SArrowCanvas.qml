import QtQuick 2.12
import "geometry.js" as Geometry

// The painted surface of an arrowhead in a colour that has no picture.
Canvas {
    // The arrowhead painted.
    property Item arrow

    anchors.fill: parent

    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        var corners = Geometry.arrowCorners(arrow.direction, width, height)
        ctx.fillStyle = arrow.color
        ctx.beginPath()
        ctx.moveTo(corners[0][0], corners[0][1])
        for (var i = 1; i < corners.length; ++i)
            ctx.lineTo(corners[i][0], corners[i][1])
        ctx.closePath()
        ctx.fill()
    }

    Connections {
        target: arrow
        function onColorChanged() { requestPaint() }
        function onDirectionChanged() { requestPaint() }
    }
}
