import QtQuick 2.12
import QtQuick.Controls 2.12
import QtQuick.Window 2.12

// A clipped scroll area around contentObject with green scroll bars that are shown
// only while their flag is set; the content stays scrollable by drag and wheel. A control
// out of view that takes the focus (by Tab) is scrolled into view; one partly in view
// stays where it is, so that a click on it lands where it was pressed.
Flickable {
    id: root

    property var contentObject
    property bool isShowV: false
    property bool isShowH: false

    function showFocused() {
        var item = Window.activeFocusItem
        var inside = false
        for (var up = item; up && !inside; up = up.parent)
            inside = up === contentItem
        if (!inside)
            return
        var box = item.mapToItem(contentItem, 0, 0, item.width, item.height)
        var inView = box.x < contentX + width && box.x + box.width > contentX
                && box.y < contentY + height && box.y + box.height > contentY
        if (inView)
            return
        contentX = scrolledTo(contentX, box.x - 4, box.x + box.width + 4, width, contentWidth)
        contentY = scrolledTo(contentY, box.y - 4, box.y + box.height + 4, height, contentHeight)
    }

    // The scroll position nearest to `position` that shows the content from low to high.
    function scrolledTo(position, low, high, size, total) {
        if (low < position)
            position = low
        else if (high > position + size)
            position = high - size
        return Math.max(0, Math.min(position, total - size))
    }

    width: parent ? parent.width - 30 : 0
    height: parent ? parent.height - 30 : 0
    contentWidth: contentObject ? contentObject.width + 11 : 0
    contentHeight: contentObject ? contentObject.height + 11 : 0
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() { root.showFocused() }
    }

    ScrollBar.vertical: ScrollBar {
        id: in_vertical
        width: 10
        active: true
        policy: root.isShowV ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        contentItem: Rectangle {
            implicitWidth: in_vertical.interactive ? 10 : 2
            implicitHeight: in_vertical.interactive ? 10 : 2
            color: in_vertical.pressed ? Qt.darker("#8DC63F")
                                       : in_vertical.hovered ? Qt.lighter("#8DC63F") : "#8DC63F"
        }
    }

    ScrollBar.horizontal: ScrollBar {
        id: in_horizontal
        height: 10
        active: true
        policy: root.isShowH ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        contentItem: Rectangle {
            implicitWidth: in_horizontal.interactive ? 10 : 2
            implicitHeight: in_horizontal.interactive ? 10 : 2
            color: in_horizontal.pressed ? Qt.darker("#8DC63F")
                                         : in_horizontal.hovered ? Qt.lighter("#8DC63F") : "#8DC63F"
        }
    }
}
