import QtQuick 2.12

// Holds a dialog's own controls in the content area of the enclosing DialogBackground,
// moving with its frame.
Item {
    id: root

    property var parentItem: parent ? parent.content : null

    x: parentItem ? parentItem.contentX : 0
    y: parentItem ? parentItem.contentY : 0
    width: parentItem ? parentItem.width : 0
    height: parentItem ? parentItem.height : 0
}
