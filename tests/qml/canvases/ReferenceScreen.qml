import QtQuick 2.12
import "qrc:/contentv3"
import "qrc:/contentv3/geometry.js" as Geometry

// The screen rectangle as it was drawn with a clipped Image of its own in its picture
// area: what the screen drawn from the canvas's one texture is compared with, pixel for
// pixel.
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
    property int textSize: 90
    property bool isLoaded: false
    property int borderWidth: 3
    // The family of the interface's font, given by the canvas, which loads it once for
    // all its rectangles.
    property string fontFamily: "Roboto"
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

    Component.onCompleted: isLoaded = true
    onXChanged: keepInsideWall()
    onYChanged: keepInsideWall()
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

        property var menu: null

        function openMenu() {
            if (!menu)
                menu = in_menuComponent.createObject(root)
            menu.popup()
        }
    }

    // The bezels.
    Rectangle {
        anchors.fill: parent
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
        clip: true
        // Turned back on a screen at 180 degrees, so the picture stays upright.
        rotation: root.currentRotation === 180 ? -180 : 0

        Image {
            id: in_picture

            readonly property var placement: Geometry.picturePlacement(
                { width: in_pictureArea.width, height: in_pictureArea.height },
                root.areaSelected,
                root.areaImageSource ? root.areaImageSource : { width: Geometry.inputWidth, height: Geometry.inputHeight })

            x: placement.x
            y: placement.y
            width: placement.width
            height: placement.height
            source: root.source
            fillMode: Image.Stretch
            asynchronous: true
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: root.borderWidth
            border.color: in_private.outlineColor
        }
    }

    Text {
        property int textSize: root.textSize

        anchors.centerIn: parent
        text: root.indexUnique
        color: in_private.numberColor
        font.family: root.fontFamily
        font.bold: true
        font.pointSize: textSize
    }

    Text {
        property int textSize: 20

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.borderWidth
        text: root.manufacturer + "(" + root.model + ")"
        color: in_private.outlineColor
        font.family: root.fontFamily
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
