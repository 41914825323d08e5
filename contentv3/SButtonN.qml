import QtQuick 2.12

// A gradient button with a hover state and a selection state ("NORMAL" / "SELECTED").
// A Tab stop: Space and Enter click it, and it shows the kit's focus frame.
Item {
    id: root

    property alias text: in_label.text
    property alias textSize: in_label.font.pointSize
    readonly property bool checked: in_selection.state === "SELECTED"

    // Whether a press of the mouse gives it the focus (that ends a field's typing first).
    property alias focusOnPress: in_focus.focusOnPress

    signal clicked(var thisObject)

    function set(isClicked) {
        in_selection.state = isClicked ? "SELECTED" : "NORMAL"
    }

    width: 60
    height: 28
    activeFocusOnTab: true
    Keys.onPressed: in_focus.keyPressed(event)
    Keys.onReleased: in_focus.keyReleased(event)

    // A disabled button takes no hover, so it must not keep a hover look either.
    onEnabledChanged: if (!enabled) in_hover.state = "NORMAL"

    Rectangle {
        id: in_hover
        anchors.fill: parent
        radius: 2
        opacity: 0.5
        state: "NORMAL"
        gradient: Gradient {
            GradientStop { id: in_hoverStop0; position: 0.0; color: "#D8E0E7" }
            GradientStop { id: in_hoverStop1; position: 0.5; color: "#E2E2E2" }
            GradientStop { id: in_hoverStop2; position: 1.0; color: "#D8E0E7" }
        }
        states: [
            State { name: "NORMAL" },
            State {
                name: "HOVER"
                PropertyChanges { target: in_hoverStop0; color: "#FFD9A8" }
                PropertyChanges { target: in_hoverStop1; color: "#FFAF43" }
                PropertyChanges { target: in_hoverStop2; color: "#FFD9A8" }
            }
        ]
    }

    Rectangle {
        id: in_selection
        anchors.fill: parent
        radius: 2
        state: "NORMAL"
        color: "transparent"
        border.width: 0
        border.color: "#FFD9A8"
        states: [
            State { name: "NORMAL" },
            State {
                name: "SELECTED"
                PropertyChanges {
                    target: in_selection
                    border.width: 1
                    gradient: in_selectedGradient
                }
            }
        ]
        Gradient {
            id: in_selectedGradient
            GradientStop { position: 0.0; color: "#FFD9A8" }
            GradientStop { position: 0.5; color: "#FFAF43" }
            GradientStop { position: 1.0; color: "#FFD9A8" }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 2
        opacity: 0.5
        color: "transparent"
        border.width: 1
        border.color: "#758395"
    }

    SText {
        id: in_label
        anchors.centerIn: parent
        textSize: 8
        color: root.enabled ? "#000000" : "#484848"
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: in_hover.state = "HOVER"
        onExited: in_hover.state = "NORMAL"
        onPressed: in_focus.mousePressed()
        onClicked: {
            mouse.accepted = true
            root.clicked(root)
        }
    }

    SFocusFrame {
        id: in_focus
        onClicked: root.clicked(root)
    }
}
