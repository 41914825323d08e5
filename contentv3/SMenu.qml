import QtQuick 2.12
import QtQuick.Controls 2.12

// The menu of the drop-downs and of the canvas context menus. Its rows take the row size
// of the component that declares it unless the user sets rowWidth and rowHeight.
Menu {
    id: root

    property int rowWidth: parent && parent.rowWidth !== undefined ? parent.rowWidth : 0
    property int rowHeight: parent && parent.rowHeight !== undefined ? parent.rowHeight : 0
    property int textSize: 12

    topPadding: 2
    bottomPadding: 2

    background: Rectangle {
        implicitWidth: root.rowWidth
        implicitHeight: root.rowHeight
        color: "#D6D5D5"
        border.width: 4
        border.color: "#929292"
        radius: 3
    }

    delegate: MenuItem {
        id: in_item

        implicitWidth: root.rowWidth
        implicitHeight: root.rowHeight
        padding: 0

        // No check mark is ever drawn.
        indicator: Item {
            implicitWidth: 1
        }

        contentItem: SText {
            text: in_item.text
            textSize: root.textSize
            color: "#5F5F5F"
            leftPadding: in_item.indicator.width
            rightPadding: root.rowHeight
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            opacity: in_item.enabled ? 1.0 : 0.3
        }

        background: Rectangle {
            implicitWidth: root.rowWidth
            implicitHeight: root.rowHeight
            color: in_item.highlighted ? "#FFE698" : "transparent"
            border.width: in_item.highlighted ? 1 : 0
            border.color: "#F0E68C"
            opacity: in_item.enabled ? 1.0 : 0.3
        }
    }
}
