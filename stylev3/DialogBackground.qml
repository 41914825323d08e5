import QtQuick 2.12
import QtQuick.Window 2.12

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
            in_focus.before = before && !holds(before) ? before : null
        visible = true
        var stops = tabStops()
        if (stops.length > 0)
            stops[0].forceActiveFocus(Qt.TabFocusReason)
        else
            forceActiveFocus()
    }

    // Whether item lies within the dialog.
    function holds(item) {
        for (var up = item; up; up = up.parent) {
            if (up === root)
                return true
        }
        return false
    }

    // The dialog's own Tab stops, in their order.
    function tabStops() {
        var stops = []
        for (var item = root.nextItemInFocusChain(true); item && holds(item) && stops.indexOf(item) < 0;
             item = item.nextItemInFocusChain(true))
            stops.push(item)
        return stops
    }

    // The focus went out of the dialog (Tab past its last control, Shift+Tab before its
    // first, or anything else): it comes back, round to the other end or where it was.
    function keepFocus() {
        var item = Window.activeFocusItem
        if (!visible || !item)
            return
        if (holds(item)) {
            in_focus.last = item
            return
        }
        var stops = tabStops()
        if (stops.length === 0) {
            forceActiveFocus()
            return
        }
        var from = null
        for (var i = 0; i < stops.length && !from; ++i) {
            for (var up = in_focus.last; up && up !== root; up = up.parent) {
                if (up === stops[i])
                    from = stops[i]
            }
        }
        var target = from === stops[stops.length - 1] ? stops[0]
                   : from === stops[0] ? stops[stops.length - 1]
                   : from ? from : stops[0]
        target.forceActiveFocus(Qt.TabFocusReason)
    }

    width: 1000
    height: 700

    Keys.onReturnPressed: root.enterPressed()
    Keys.onEnterPressed: root.enterPressed()
    Keys.onEscapePressed: root.escapePressed()
    onVisibleChanged: {
        if (visible)
            return
        var before = in_focus.before
        in_focus.before = null
        in_focus.last = null
        if (before && before.visible)
            before.forceActiveFocus()
    }

    QtObject {
        id: in_focus
        // What had the focus when the dialog opened, and the dialog's control that had it last.
        property Item before: null
        property Item last: null
    }

    Connections {
        target: root.visible ? root.Window.window : null
        function onActiveFocusItemChanged() { root.keepFocus() }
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
