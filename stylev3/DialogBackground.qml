import QtQuick 2.12
import QtQuick.Window 2.12
import "../contentv3"

// A movable dialog frame over a layer that takes every click. The dialog's own controls
// go into a DialogContent declared inside it; the user's buttons hide it with visible.
// It holds the keyboard as well: open() gives its first control the focus, Tab and
// Shift+Tab go round its own controls only, and when it closes the focus goes back to
// where it was. Enter and Escape, unless a control takes them, are enterPressed() and
// escapePressed(), for the dialog's default and cancel buttons.
FocusScope {
    id: root

    property real titleHeight: 30
    property real contentWidth: 350
    property real contentHeight: 150
    property alias title: in_title.text
    property alias content: in_content

    signal enterPressed()
    signal escapePressed()

    function open() {
        in_frame.x = (width - in_frame.width) / 2
        in_frame.y = (height - in_frame.height) / 2
        var before = Window.activeFocusItem
        if (!visible)
            in_focus.before = before && !in_trap.holds(before) ? before : null
        visible = true
        in_trap.enter()
    }

    width: 1000
    height: 700

    Keys.onReturnPressed: root.enterPressed()
    Keys.onEnterPressed: root.enterPressed()
    Keys.onEscapePressed: root.escapePressed()
    // No other key goes past the dialog either.
    Keys.onPressed: event.accepted = true
    onVisibleChanged: {
        if (visible)
            return
        var before = in_focus.before
        in_focus.before = null
        if (before && before.visible)
            before.forceActiveFocus()
    }

    QtObject {
        id: in_focus
        // What had the focus when the dialog opened.
        property Item before: null
    }

    SFocusTrap {
        id: in_trap
        active: root.visible
    }

    // Nothing beneath the dialog can be clicked, or scrolled, while it is shown.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
    }

    Item {
        id: in_frame

        width: root.contentWidth
        height: root.contentHeight
        x: (root.width - width) / 2
        y: (root.height - height) / 2

        MouseArea {
            anchors.fill: parent
            property real pressX: 0
            property real pressY: 0

            onPressed: {
                pressX = mouse.x
                pressY = mouse.y
            }
            onPositionChanged: {
                var point = mapToItem(root, mouse.x, mouse.y)
                in_frame.x = Math.max(0, Math.min(point.x - pressX, root.width - in_frame.width))
                in_frame.y = Math.max(0, Math.min(point.y - pressY, root.height - in_frame.height))
            }
        }

        Rectangle {
            anchors.fill: parent
            color: "#484848"
        }

        Column {
            anchors.fill: parent

            Rectangle {
                width: parent.width
                height: root.titleHeight
                color: "white"

                Row {
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    height: root.titleHeight - 5
                    spacing: 8

                    Image {
                        width: height
                        height: parent.height
                        source: "../imagesv2/monitor.png"
                    }

                    Text {
                        id: in_title
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: fontNimbusSanL.name
                        font.pointSize: 10
                        font.bold: true
                    }
                }
            }

            Item {
                id: in_contentArea
                width: parent.width
                height: parent.height - root.titleHeight

                Rectangle {
                    width: parent.width
                    height: 1
                    color: "#5E5E5E"
                }

                Item {
                    id: in_content

                    // The content item's position in the dialog's coordinates.
                    readonly property real contentX: in_frame.x + x
                    readonly property real contentY: in_frame.y + in_contentArea.y

                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 6
                    height: parent.height - 3
                }

                Rectangle {
                    anchors.fill: in_content
                    color: "transparent"
                    border.width: 1
                    border.color: "#5E5E5E"
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1
            border.color: "#5E5E5E"
        }
    }
}
