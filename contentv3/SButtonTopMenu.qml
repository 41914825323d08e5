import QtQuick 2.12

// The shadowed face of the drop-downs: a label, a separator and an unfold arrow.
// A Tab stop: Space and Enter click it, and it shows the kit's focus frame.
Item {
    id: root

    property alias text: in_label.text
    property alias in_textSize: in_label.font.pointSize
    readonly property bool checked: in_selection.state === "SELECTED"

    signal clicked(var thisObject)

    function set(isClicked) {
        in_selection.state = isClicked ? "SELECTED" : "NORMAL"
    }

    width: 200
    height: 45
    activeFocusOnTab: true
    Keys.onPressed: in_focus.keyPressed(event)
    Keys.onReleased: in_focus.keyReleased(event)

    onEnabledChanged: if (!enabled) in_hover.state = "NORMAL"

    Item {
        id: in_body
        anchors.fill: parent

        Rectangle {
            anchors.fill: parent
            color: "#D6D5D5"
            border.width: 4
            border.color: "#929292"
        }

        Row {
            anchors.fill: parent

            Item {
                width: root.width - 44
                height: root.height
                clip: true

                // A text wider than the cell ends in an ellipsis rather than being cut.
                SText {
                    id: in_label
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 8
                    elide: Text.ElideRight
                    text: "4K 60Hz 4:4:4"
                    textSize: 14
                    color: "#5F5F5F"
                }
            }

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 4
                height: root.height - 6
                color: "#6D6D6D"
            }

            Item {
                width: 36
                height: root.height

                Image {
                    anchors.centerIn: parent
                    width: height
                    height: root.height - 9
                    source: "../imagesv2/Unfold.png"
                }
            }
        }

        Rectangle {
            id: in_hover
            anchors.fill: parent
            opacity: 0.5
            state: "NORMAL"
            color: "transparent"
            states: [
                State { name: "NORMAL" },
                State {
                    name: "HOVER"
                    PropertyChanges { target: in_hover; gradient: in_hoverGradient }
                }
            ]
            Gradient {
                id: in_hoverGradient
                GradientStop { position: 0.0; color: "#FFD9A8" }
                GradientStop { position: 0.5; color: "#FFAF43" }
                GradientStop { position: 1.0; color: "#FFD9A8" }
            }
        }
    }

    SShadow {
        anchors.fill: in_body
        source: in_body
        transparentBorder: true
        color: "#aa000000"
        radius: 8
        samples: 17
        spread: 0
        horizontalOffset: 2
        verticalOffset: 2
    }

    // Marks the open menu of a drop-down; it changes nothing visible.
    Item {
        id: in_selection
        state: "NORMAL"
        states: [
            State { name: "NORMAL" },
            State { name: "SELECTED" }
        ]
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
