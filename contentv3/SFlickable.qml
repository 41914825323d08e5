import QtQuick 2.12
import QtQuick.Controls 2.12

// A clipped scroll area around contentObject with green scroll bars that are shown
// only while their flag is set; the content stays scrollable by drag and wheel.
Flickable {
    id: root

    property var contentObject
    property bool isShowV: false
    property bool isShowH: false

    width: parent ? parent.width - 30 : 0
    height: parent ? parent.height - 30 : 0
    contentWidth: contentObject ? contentObject.width + 11 : 0
    contentHeight: contentObject ? contentObject.height + 11 : 0
    clip: true
    boundsBehavior: Flickable.StopAtBounds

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
