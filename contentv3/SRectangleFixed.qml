import QtQuick 2.12
import Lumetra.Controls 1.0
import "geometry.js" as Geometry

// A screen on the wall canvas, drawn to scale: its outline with the bezels, and inside
// its picture area the part of the sample picture that its crop rectangle selects.
// Moved by mouse and arrow keys, turned by 0 or 180 degrees from its menu, and always
// kept inside the wall once created.
Rectangle {
    id: root

    property int index: 0
    property int deviceIndex: 0
    property int indexUnique: 0
    property int currentIndex: 0
    property string manufacturer: ""
    property string model: ""
    property real bezelTop: 3
    property real bezelBottom: 6
    property real bezelLeft: 3
    property real bezelRight: 3
    property int outputResoluton: 3
    property int currentRotation: 0
    property Item areaSelected
    property Item areaImageSource
    property string source: ""
    // The canvas's picture item and the source it shows: a screen whose source is that one
    // draws from the item's texture.
    property Item sharedPicture
    property string sharedSource: ""
    property int textSize: 90
    property bool isLoaded: false
    property int borderWidth: 3
    // The canvas's layer beneath all screens, or null; see in_bezel.
    property Item bezelLayer: null
    // Keeps overlapCount: the number of other shown screens whose drawnBounds meet this
    // one's (the wall's, or null).
    property QtObject overlapTracker: null
    property int overlapCount: 0
    // What the screen draws, in its parent's units: its outline and, where they reach out
    // of it, its number and model name (on either side, since they turn with the screen).
    readonly property rect drawnBounds: {
        var outX = Math.max(0, (Math.max(in_number.width, in_model.width) - width) / 2)
        var outY = Math.max(0, (in_number.height - height) / 2, in_model.height + borderWidth - height)
        return Qt.rect(x - outX, y - outY, width + 2 * outX, height + 2 * outY)
    }
    // The family of the interface's font, given by the canvas, which loads it once for
    // all its rectangles.
    // The screen's menu, made the first time it opens; until then a closed stand-in.
    readonly property var menu: in_private.menu ? in_private.menu
                                                : ({ visible: false, opened: false, count: 0 })
    readonly property alias pictureArea: in_pictureArea
    readonly property alias picture: in_picture

    signal getIndex(int indexUnique)
    signal rotationChangedByMouse(int indexUnique, int rotation)

    // Places the screen from "left.top.right.bottom" in canvas units.
    function setPoint(position) {
        var placed = Geometry.screenPlacement(position)
        if (placed === null)
            return
        x = placed.x
        y = placed.y
        width = placed.width
        height = placed.height
    }

    // Tells overlapTracker where the screen draws now. Only a shown screen takes part; a
    // hidden one (retired, or on a page not shown) meets nothing.
    function trackOverlaps() {
        if (!overlapTracker || !isLoaded)
            return
        if (visible)
            overlapTracker.track(root)
        else
            overlapTracker.forget(root)
    }

    function keepInsideWall() {
        if (!isLoaded || !parent)
            return
        var nx = Geometry.keepInside(x, width, parent.width)
        if (nx !== x)
            x = nx
        var ny = Geometry.keepInside(y, height, parent.height)
        if (ny !== y)
            y = ny
    }

    function chooseRotation(rotation) {
        currentRotation = rotation
        rotationChangedByMouse(indexUnique, rotation)
    }

    width: 170
    height: 100
    // The whole screen turns about its centre; its outline keeps x, y, width and height.
    rotation: currentRotation
    z: activeFocus ? 1 : 0
    color: "transparent"
    border.width: borderWidth
    border.color: in_private.outlineColor

    Component.onCompleted: {
        isLoaded = true
        trackOverlaps()
    }
    Component.onDestruction: if (overlapTracker) overlapTracker.forget(root)
    onXChanged: keepInsideWall()
    onYChanged: keepInsideWall()
    onDrawnBoundsChanged: trackOverlaps()
    onVisibleChanged: trackOverlaps()
    onCurrentIndexChanged: in_private.selectionKnown = true

    Keys.onPressed: {
        if (!parent)
            return
        switch (event.key) {
        case Qt.Key_Up:
            if (y > 0)
                y = y - 1
            break
        case Qt.Key_Down:
            if (y < parent.height - height)
                y = y + 1
            break
        case Qt.Key_Left:
            if (x > 0)
                x = x - 1
            break
        case Qt.Key_Right:
            if (x < parent.width - width)
                x = x + 1
            break
        default:
            return
        }
        event.accepted = true
    }

    QtObject {
        id: in_private

        // Until the selection first changes, the focused screen shows as selected.
        property bool selectionKnown: false
        readonly property bool selected: selectionKnown ? root.currentIndex === root.indexUnique : root.activeFocus
        readonly property color outlineColor: selected ? "red" : "black"
        readonly property color numberColor: selectionKnown && selected ? "red" : "white"
        // Drawing from the picture's texture takes OpenGL; the software renderer (a machine
        // without it) gets the clipped picture of its own.
        readonly property bool sharesPicture: root.sharedPicture !== null && root.source === root.sharedSource
                                              && root.GraphicsInfo.api !== GraphicsInfo.Software

        property var menu: null

        function openMenu() {
            if (!menu)
                menu = in_menuComponent.createObject(root)
            menu.popup()
        }
    }

    // The bezels. While the screen stands upright and its drawing meets no other screen's,
    // they are drawn on the layer beneath all screens: nothing else is drawn where they
    // are, so the picture is the same, and the numbers and model names of all screens can
    // then be drawn together (a translucent bezel between two of them keeps them apart).
    Rectangle {
        id: in_bezel

        readonly property bool beneath: root.bezelLayer !== null && root.overlapCount === 0 && root.rotation === 0

        parent: beneath ? root.bezelLayer : root
        // Under the rest of the screen, also when it comes back from beneath as its last child.
        z: -1
        x: beneath ? root.x : 0
        y: beneath ? root.y : 0
        width: root.width
        height: root.height
        visible: !beneath || root.visible
        color: "#F5F5F5"
        opacity: 0.7
        border.width: root.borderWidth
        border.color: in_private.outlineColor
    }

    Item {
        id: in_pictureArea

        x: root.bezelLeft
        y: root.bezelTop
        width: root.width - root.bezelLeft - root.bezelRight
        height: root.height - root.bezelTop - root.bezelBottom
        // Turned back on a screen at 180 degrees, so the picture stays upright.
        rotation: root.currentRotation === 180 ? -180 : 0

        // Where the whole picture lies so that the crop rectangle's part fills the area.
        QtObject {
            id: in_picture

            readonly property var placement: Geometry.picturePlacement(
                { width: in_pictureArea.width, height: in_pictureArea.height },
                root.areaSelected,
                root.areaImageSource ? root.areaImageSource : { width: Geometry.inputWidth, height: Geometry.inputHeight })
            readonly property real x: placement.x
            readonly property real y: placement.y
            readonly property real width: placement.width
            readonly property real height: placement.height
            readonly property url source: root.source
        }

        // The picture of the canvas, drawn from its one texture, while this screen shows it;
        // cut to the area without a clip, so that all screens draw together.
        PicturePart {
            anchors.fill: parent
            visible: in_private.sharesPicture
            picture: visible ? root.sharedPicture : null
            pictureRect: Qt.rect(in_picture.x, in_picture.y, in_picture.width, in_picture.height)
        }

        // Any other picture, on a screen given one of its own.
        Loader {
            anchors.fill: parent
            active: !in_private.sharesPicture && root.source !== ""
            sourceComponent: Item {
                clip: true

                Image {
                    x: in_picture.x
                    y: in_picture.y
                    width: in_picture.width
                    height: in_picture.height
                    source: in_picture.source
                    fillMode: Image.Stretch
                    asynchronous: true
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: root.borderWidth
            border.color: in_private.outlineColor
        }
    }

    Text {
        id: in_number

        property int textSize: root.textSize

        anchors.centerIn: parent
        text: root.indexUnique
        color: in_private.numberColor
        font.family: InterfaceFont.name
        font.bold: true
        font.pointSize: textSize
    }

    Text {
        id: in_model

        property int textSize: 20

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.borderWidth
        text: root.manufacturer + "(" + root.model + ")"
        color: in_private.outlineColor
        font.family: InterfaceFont.name
        font.bold: true
        font.pointSize: textSize
    }

    MouseArea {
        id: in_mouse

        property bool dragged: false

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        preventStealing: true
        drag.target: root
        drag.minimumX: 0
        drag.minimumY: 0
        drag.maximumX: root.parent ? root.parent.width - root.width : 0
        drag.maximumY: root.parent ? root.parent.height - root.height : 0

        onPressed: dragged = false
        drag.onActiveChanged: if (drag.active) dragged = true
        // A click selects and focuses the screen; a drag does neither.
        onClicked: {
            if (dragged)
                return
            root.getIndex(root.indexUnique)
            root.forceActiveFocus()
            if (mouse.button === Qt.RightButton)
                in_private.openMenu()
        }
    }

    Component {
        id: in_menuComponent

        SMenu {
            rowWidth: 170
            rowHeight: 37

            SAction {
                text: qsTr("No Rotation")
                onTriggered: root.chooseRotation(0)
            }
            SAction {
                text: qsTr("180°")
                onTriggered: root.chooseRotation(180)
            }
            SAction {
                text: qsTr("Wall Size Setting")
                onTriggered: pageWallSizeSetting.open()
            }
        }
    }
}
