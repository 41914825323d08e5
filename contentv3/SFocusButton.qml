import QtQuick 2.12

// Makes the item it is declared in a button for the keyboard: a Tab stop over it that Space
// and Enter click (clicked()), with the kit's focus frame. For what a click acts on in the
// pages without being a kit button: a choice box, a navigation entry, a row of a list.
SFocusFrame {
    id: root

    control: root
    activeFocusOnTab: true
    Keys.onPressed: keyPressed(event)
    Keys.onReleased: keyReleased(event)
}
