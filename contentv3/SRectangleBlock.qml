import QtQuick 2.12
import Lumetra.Controls 1.0
import "geometry.js" as Geometry

// A crop rectangle on the input-cropping canvas: the part of the 1920x1080 input that
// one screen shows. It is moved and resized by mouse and arrow keys on its layer, in
// layer units whatever the zoom.
Rectangle {
    id: root

    property int index: 0
    property int deviceIndex: 0
    property int indexUnique: 0
    property int currentIndex: 0
    property int currentRotation: 0
    property int borderWidth: 3
    // The family of the interface's font, given by the canvas, which loads it once for
    // all its rectangles.
    property int step: 10
    property int textSize: 110
    property int mouseState: 0
    property bool isclicked: false
    // Pressed and moved since: the rectangle is being dragged.
    property bool dragging: false
    property point mouseOld
    property point mouseNew
    property real blockXOld
    property real blockYOld
    property real blockWidthOld
    property real blockHeightOld
    // The state of the canvas's "Keep Aspect Ratio" check box.
    property bool keepAspectRatio: false
    readonly property alias pointerShape: in_mouse.cursorShape
    // The colour of the border and texts: red while selected.
    readonly property color shownColor: lookOf ? lookOf.shownColor : in_private.borderColor
    // Another rectangle whose colour this one shows, for a look-alike drawn in its stead.
    property Item lookOf: null

    // The CropRectangle text of the rectangle as it stands.
    readonly property string positionText: updatePosition().join(".")

    signal getIndex(int indexUnique)

    // The CropRectangle fields: left, top, right, bottom in input pixels and the rotation.
    function updatePosition() {
        return Geometry.cropFields(x, y, width, height, currentRotation, in_private.layerWidth, in_private.layerHeight)
    }

    // Places the rectangle from "left.top.right.bottom" in input pixels.
    function setPoint(position) {
        var placed = Geometry.cropPlacement(position, in_private.layerWidth, in_private.layerHeight)
        if (placed === null)
            return
        x = placed.x
        y = placed.y
        width = placed.width
        height = placed.height
    }

    width: 170
    height: 100
    z: activeFocus ? 1 : 0
    color: "transparent"
    border.width: borderWidth
    border.color: shownColor

    onCurrentIndexChanged: in_private.selectionKnown = true
    onIsclickedChanged: if (!isclicked) dragging = false
    onActiveFocusChanged: {
        if (!activeFocus) {
            mouseState = 0
            in_mouse.cursorShape = Qt.ArrowCursor
        }
    }

    Keys.onPressed: {
        var W = in_private.layerWidth
        var H = in_private.layerHeight
        switch (event.key) {
        case Qt.Key_Up:
            if (y > 0)
                y = y - 1
            break
        case Qt.Key_Down:
            if (y < H - height)
                y = y + 1
            break
        case Qt.Key_Left:
            if (x > 0)
                x = x - 1
            break
        case Qt.Key_Right:
            if (x < W - width)
                x = x + 1
            break
        default:
            return
        }
        event.accepted = true
    }

    QtObject {
        id: in_private

        readonly property real layerWidth: root.parent ? root.parent.width : Geometry.inputWidth
        readonly property real layerHeight: root.parent ? root.parent.height : Geometry.inputHeight
        // Until the selection first changes, the focused rectangle shows as selected.
        property bool selectionKnown: false
        readonly property color borderColor: (selectionKnown ? root.currentIndex === root.indexUnique : root.activeFocus)
                                             ? "red" : "white"
    }

    MouseArea {
        id: in_mouse

        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        hoverEnabled: true
        preventStealing: true

        onPressed: {
            // The right button is taken and does nothing.
            if (mouse.button !== Qt.LeftButton)
                return
            root.getIndex(root.indexUnique)
            root.forceActiveFocus()
            root.isclicked = true
            root.mouseOld = mapToItem(root.parent, mouse.x, mouse.y)
            root.blockXOld = root.x
            root.blockYOld = root.y
            root.blockWidthOld = root.width
            root.blockHeightOld = root.height
        }
        onPressAndHold: if (mouse.button === Qt.LeftButton) root.getIndex(root.indexUnique)
        onClicked: if (mouse.button === Qt.LeftButton) root.getIndex(root.indexUnique)
        onReleased: if (mouse.button === Qt.LeftButton) root.isclicked = false
        onCanceled: root.isclicked = false

        onPositionChanged: {
            if (root.isclicked) {
                root.dragging = true
                var pointer = mapToItem(root.parent, mouse.x, mouse.y)
                root.mouseNew = pointer
                var next = Geometry.dragCrop(root.mouseState, root,
                                             { x: root.blockXOld, y: root.blockYOld,
                                               width: root.blockWidthOld, height: root.blockHeightOld },
                                             pointer,
                                             { x: pointer.x - root.mouseOld.x, y: pointer.y - root.mouseOld.y },
                                             in_private.layerWidth, in_private.layerHeight)
                root.x = next.x
                root.y = next.y
                root.width = next.width
                root.height = next.height
                root.mouseOld = pointer
            } else {
                hover(mouse.x, mouse.y)
            }
        }
        // Entering is a motion too: the pointer may come to rest on the border band.
        onEntered: hover(mouseX, mouseY)

        function hover(px, py) {
            if (!root.activeFocus || pressed)
                return
            var zone = Geometry.hoverZone(px, py, root.width, root.height, root.step, root.keepAspectRatio)
            if (zone !== null) {
                root.mouseState = zone.state
                if (zone.cursor !== undefined)
                    cursorShape = zone.cursor
            }
        }
    }

    // The number and, below it, the CropRectangle text; not clipped.
    Item {
        anchors.centerIn: parent
        width: in_positionBox.width
        height: in_number.height + in_positionBox.height - 25

        Text {
            id: in_number

            property int textSize: root.textSize

            anchors.horizontalCenter: parent.horizontalCenter
            text: root.indexUnique
            color: root.shownColor
            rotation: root.currentRotation
            font.family: InterfaceFont.name
            font.bold: true
            font.pointSize: textSize
        }

        Rectangle {
            id: in_positionBox
            anchors.horizontalCenter: parent.horizontalCenter
            y: in_number.height - 25
            width: in_positionText.width + 30
            height: 50
            color: Qt.rgba(0x58 / 255, 0x58 / 255, 0x58 / 255, 0.9)

            Text {
                id: in_positionText

                property int textSize: 20

                anchors.centerIn: parent
                text: root.positionText
                color: root.shownColor
                font.family: InterfaceFont.name
                font.bold: true
                font.pointSize: textSize
            }
        }
    }
}
