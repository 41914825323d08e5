import QtQuick 2.12
import "geometry.js" as Geometry

// An arrowhead: one filled triangle pointing "top", "bottom", "left" or "right".
Canvas {
    id: root

    property string direction: "top"
    property string color: "black"

    function draw() {
        var ctx = getContext("2d")
        ctx.reset()
        var corners = Geometry.arrowCorners(direction, width, height)
        if (corners.length === 0)
            return
        ctx.fillStyle = color
        ctx.beginPath()
        ctx.moveTo(corners[0][0], corners[0][1])
        for (var i = 1; i < corners.length; ++i)
            ctx.lineTo(corners[i][0], corners[i][1])
        ctx.closePath()
        ctx.fill()
    }

    width: 100
    height: 100

    onPaint: draw()
    onZChanged: requestPaint()
    onColorChanged: requestPaint()
    onDirectionChanged: requestPaint()
}
