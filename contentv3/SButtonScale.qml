import QtQuick 2.12

// A gradient button with a text cell and an arrow cell; the face of the zoom drop-down.
// A Tab stop: Space and Enter click it, and it shows the kit's focus frame.
Item {
    id: root

    property alias text: in_label.text
    readonly property bool checked: in_selection.state === "SELECTED"

    signal clicked(var thisObject)

    function set(isClicked) {
        in_selection.state = isClicked ? "SELECTED" : "NORMAL"
    }

    width: 80
    height: 28
    activeFocusOnTab: true
    Keys.onPressed: in_focus.keyPressed(event)
    Keys.onReleased: in_focus.keyReleased(event)

    onEnabledChanged: if (!enabled) in_hover.state = "NORMAL"

    SSetting {
        id: in_setting
    }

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
                PropertyChanges { target: in_hoverStop0; color: "#FFFEE4" }
                PropertyChanges { target: in_hoverStop1; color: "#FFD767" }
                PropertyChanges { target: in_hoverStop2; color: "#FFFEE4" }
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

    Row {
        anchors.centerIn: parent

        Rectangle {
            width: root.width * 0.8
            height: root.height
            radius: 2
            color: "transparent"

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
                font.bold: false
                color: "#424242"
            }
        }

        Item {
            width: root.width * 0.2
            height: root.height

            Rectangle {
                anchors.fill: parent
                radius: 2
                opacity: 0.5
                color: "transparent"
                border.width: 1
                border.color: "#758395"
            }

            Image {
                anchors.centerIn: parent
                width: 10
                height: 10
                source: in_setting.imagePath + "up.png"
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: in_hover.state = "HOVER"
        onExited: in_hover.state = "NORMAL"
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
