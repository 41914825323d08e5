import QtQuick 2.12
import QtQml 2.12

// The zoom drop-down: like SMenuTopTwo, but on SButtonScale, with SMenuCom rows that open
// above the button, and without currentIndex; the keys open it as they open SMenuTopTwo.
SButtonScale {
    id: root

    property var menuText: []
    property int rowWidth: 140
    property int rowHeight: 30

    signal clickedMenu(var index)

    function openMenu(byKey) {
        set(true)
        in_entries.active = true
        in_menu.openedByKey = byKey
        in_menu.open()
        if (byKey)
            in_menu.currentIndex = 0
    }

    width: 300
    height: 500
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    text: "LoadMode"
    onClicked: openMenu(true)
    Keys.onUpPressed: openMenu(true)
    Keys.onDownPressed: openMenu(true)

    MouseArea {
        anchors.fill: parent
        onClicked: root.openMenu(false)
    }

    SMenuCom {
        id: in_menu
        property bool openedByKey: false
        y: -height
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
            onTriggered: root.clickedMenu(index)
        }
        onObjectAdded: in_menu.insertAction(index, object)
        onObjectRemoved: in_menu.removeAction(object)
    }
}
