import QtQuick 2.12
import QtQml 2.12

// A drop-down: a click opens the menu below the face; choosing entry i sets currentIndex
// to i and then emits clickedMenu(i), also for the entry that is already current. The
// caller keeps the face's text. The other members of the family (SMenuTopFour, -Six,
// -Seven, -Ten) are this drop-down with their own text size; the number of entries is
// the length of menuText. From the keyboard, Space, Enter and the arrows open the menu on
// the current entry (an arrow never chooses by itself); the arrows and Enter choose in it,
// Escape closes it, and the focus comes back to the drop-down.
SButtonTopMenu {
    id: root

    property var menuText: []
    property int currentIndex: 0
    property int rowWidth: width
    property int rowHeight: height
    property int textSize: 13

    signal clickedMenu(var index)

    function openMenu(byKey) {
        set(true)
        in_entries.active = true
        in_menu.openedByKey = byKey
        in_menu.open()
        if (byKey)
            in_menu.currentIndex = currentIndex
    }

    width: 300
    height: 500
    text: "LoadMode"
    in_textSize: textSize
    onClicked: openMenu(true)
    Keys.onUpPressed: openMenu(true)
    Keys.onDownPressed: openMenu(true)

    // Covers the face, so a click opens the menu instead of emitting the face's clicked;
    // it takes no hover, which still reaches the face.
    MouseArea {
        anchors.fill: parent
        onClicked: root.openMenu(false)
    }

    SMenu {
        id: in_menu
        property bool openedByKey: false
        y: root.height
        textSize: root.textSize
        onClosed: {
            root.set(false)
            if (openedByKey)
                root.forceActiveFocus(Qt.TabFocusReason)
        }
    }

    // The entries are made when the menu first opens: most drop-downs are never opened.
    Instantiator {
        id: in_entries
        active: false
        model: root.menuText
        delegate: SAction {
            text: qsTr(modelData)
            onTriggered: {
                root.currentIndex = index
                root.clickedMenu(index)
            }
        }
        onObjectAdded: in_menu.insertAction(index, object)
        onObjectRemoved: in_menu.removeAction(object)
    }
}
