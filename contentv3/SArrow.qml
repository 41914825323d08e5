import QtQuick 2.12

// An arrowhead as an item of its own: one filled triangle pointing "top", "bottom", "left"
// or "right". The wall's dimension lines no longer use it: each draws its arrowheads in its
// own DimensionLine item, from the same pictures. This one is the interface's arrowhead for
// anything else that wants one, and the reference that the tests compare those drawings
// with pixel for pixel. In the line colours, black and red, it is one of the pictures; any
// other colour is painted on a surface made when the colour asks for it.
Image {
    id: root

    property string direction: "top"
    property string color: "black"
    // Whether the arrowhead can be drawn.
    readonly property bool available: pictured || (painted !== null && painted.available)

    // Whether the arrowhead is one of the pictures; whether it must be painted instead.
    readonly property bool pictured: (color === "black" || color === "red")
                                     && (direction === "left" || direction === "right"
                                         || direction === "top" || direction === "bottom")
    readonly property bool paintedWanted: !pictured
                                          && (direction === "left" || direction === "right"
                                              || direction === "top" || direction === "bottom")
    // The painted surface while there is one.
    property Item painted: null

    function draw() {
        if (painted)
            painted.requestPaint()
    }

    width: 100
    height: 100
    source: pictured ? "../imagesv2/Arrow" + (direction === "left" || direction === "right" ? "Right-" : "Up-")
                       + color + ".png"
                     : ""
    smooth: true
    // The pictures point right and up and are symmetric about their axis: left is the
    // mirror image of right, and down is up turned half a turn.
    mirror: direction === "left"
    rotation: pictured && direction === "bottom" ? 180 : 0

    // Bindings are first evaluated once every property has its value, so the surface is
    // made (or dropped) only for the colour that the arrowhead ends up with.
    onPaintedWantedChanged: {
        if (paintedWanted && !painted) {
            painted = Qt.createComponent("SArrowCanvas.qml").createObject(root, { arrow: root })
        } else if (!paintedWanted && painted) {
            painted.destroy()
            painted = null
        }
    }
}
