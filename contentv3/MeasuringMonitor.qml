import QtQuick 2.12

// The dimension overlay of one screen: it lies over the screen and draws a horizontal
// and a vertical line from the screen to the nearer side of the box around all screens.
Item {
    id: root

    // The screen rectangle that the overlay follows.
    property Item self
    // The box item around all overlays.
    property Item parentBC
    // Never changed, so that every overlay takes part in the box searches.
    property int currentRotation: 0
    readonly property alias horizontalLine: in_horizontal
    readonly property alias verticalLine: in_vertical

    // The box as one value: it changes once a refresh, not once for each of its sides.
    readonly property rect box: parentBC ? parentBC.box : Qt.rect(0, 0, 0, 0)
    readonly property bool lineToLeft: parentBC ? parentBC.isLeft(root) : false
    readonly property bool lineToTop: parentBC ? parentBC.isTop(root) : false
    // A length whose label would read 0mm is 0, so no line is drawn for it.
    readonly property real horizontalLength: !parentBC ? 0
                                           : parentBC.shownWidth(lineToLeft ? x - box.x
                                                                 : box.x + box.width - x - width)
    readonly property real verticalLength: !parentBC ? 0
                                         : parentBC.shownHeight(lineToTop ? y - box.y
                                                                : box.y + box.height - y - height)

    x: self ? self.x : 0
    y: self ? self.y : 0
    width: self ? self.width : 0
    height: self ? self.height : 0

    SLineHorizontal {
        id: in_horizontal
        width: root.horizontalLength
        height: 50
        x: root.lineToLeft ? -width : root.width
        y: (root.height - height) / 2
        z: root.self ? root.self.z : 0
        text: root.parentBC ? root.parentBC.changeToShowWidth(width) : ""
    }

    SLineVertical {
        id: in_vertical
        width: 50
        height: root.verticalLength
        x: (root.width - width) / 2
        y: root.lineToTop ? -height : root.height
        z: root.self ? root.self.z : 0
        text: root.parentBC ? root.parentBC.changeToShowHeight(height) : ""
    }
}
