import QtQuick 2.12
import QtQuick.Controls 2.12

// The menu of the zoom drop-down: SMenu's rows on white, with a grey strip on the left.
// Its rows take the row size of the component that declares it.
Menu {
    id: root

    topPadding: 2
    bottomPadding: 2

    background: Rectangle {
        implicitWidth: in_rowSize.width
        implicitHeight: in_rowSize.height
        color: "#ffffff"
        border.width: 1
        border.color: "#B7B9B9"
        radius: 3
    }

    delegate: MenuItem {
        id: in_item

        implicitWidth: in_rowSize.width
        implicitHeight: in_rowSize.height
        padding: 0

        indicator: Rectangle {
            x: 0
            width: 25
            height: in_item.height
            color: in_item.highlighted ? "#FFE698" : "#EFEFEF"

            Rectangle {
                anchors.left: parent.left
                width: 1
                height: parent.height
                color: "#C6C7C6"
            }
            Rectangle {
                anchors.right: parent.right
                width: 1
                height: parent.height
                color: "#C6C7C6"
            }
        }

        contentItem: Text {
            text: in_item.text
            color: "#424242"
            leftPadding: 25
            rightPadding: in_rowSize.height
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            opacity: in_item.enabled ? 1.0 : 0.3
        }

        background: Rectangle {
            implicitWidth: in_rowSize.width
            implicitHeight: in_rowSize.height
            color: in_item.highlighted ? "#FFE698" : "transparent"
            border.width: in_item.highlighted ? 1 : 0
            border.color: "#F0E68C"
            opacity: in_item.enabled ? 1.0 : 0.3
        }
    }

    QtObject {
        id: in_rowSize
        readonly property int width: root.parent && root.parent.rowWidth !== undefined ? root.parent.rowWidth : 0
        readonly property int height: root.parent && root.parent.rowHeight !== undefined ? root.parent.rowHeight : 0
    }
}
