import QtQuick 2.12

// The fold-out connection help over the connection page: a toggle at the top right and,
// while open, an overlay that takes every click and explains the two ways of reaching a
// processor and how processors are stacked.
Item {
    id: root

    property int textSize: 18
    // The "Connection Help" toggle at the top right, which the page keeps its controls clear of.
    readonly property Item toggle: in_toggle

    width: 1200
    height: 1008

    // One numbered instruction: the number in a 30 px column, the text wrapped beside it.
    Component {
        id: in_instruction

        Row {
            width: parent ? parent.width : 0

            STextFont2 {
                width: 30
                textSize: root.textSize
                text: (index + 1) + ")"
            }

            STextFont2 {
                width: parent.width - 30
                textSize: root.textSize
                wrapMode: Text.WordWrap
                text: modelData
            }
        }
    }

    Rectangle {
        id: in_overlay
        objectName: "helpOverlay"

        anchors.fill: parent
        visible: btn_open.isOpen
        color: "#383838"

        // Nothing on the page below can be used while the help is open.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel.accepted = true
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 80
            anchors.top: parent.top
            anchors.topMargin: 7
            height: root.height - 7
            spacing: 27

            Column {
                id: in_leftColumn

                width: root.width * 0.53
                height: parent.height
                spacing: 10

                SText {
                    id: in_leftTitle
                    anchors.horizontalCenter: parent.horizontalCenter
                    textSize: root.textSize + 4
                    text: "Network/LAN"
                }

                Item {
                    id: in_networkPanel
                    objectName: "networkPanel"

                    readonly property real textHeight: in_networkText.height

                    width: parent.width
                    // The text's height while that ends above the component's bottom, else
                    // the column below the title, and the text scrolls.
                    height: Math.min(textHeight + 35, in_leftColumn.height - in_leftTitle.height - 28)

                    Rectangle {
                        id: in_networkGround
                        anchors.fill: parent
                        color: "#484848"
                        border.width: 1
                        border.color: "#8DC63F"
                    }

                    SShadow {
                        anchors.fill: in_networkGround
                        source: in_networkGround
                        transparentBorder: true
                        color: "#aa000000"
                        radius: 8
                        samples: 17
                        horizontalOffset: 2
                        verticalOffset: 2
                    }

                    SFlickable {
                        id: in_networkView
                        objectName: "networkView"
                        anchors.centerIn: parent
                        width: parent.width - 20
                        height: parent.height - 10
                        contentObject: in_networkText
                        isShowV: in_networkPanel.textHeight + 35 > in_networkPanel.height

                        Column {
                            id: in_networkText

                            x: (in_networkView.width - width) / 2
                            width: in_networkPanel.width - 42
                            topPadding: 10

                            STextFont2 {
                                anchors.horizontalCenter: parent.horizontalCenter
                                textSize: root.textSize + 2
                                text: "Peer-To-Peer Network"
                            }

                            Repeater {
                                model: [
                                    "Connect directly to Brenvo from your PC using ethernet patch cable and create a peer-to-peer network using the same IP scheme as the greyed-out default settings.",
                                    "Click the “connect to brenvo” button.",
                                    "Check either the “DHCP” or “STATIC” box to “UNLOCK” default TCP/Network settings.",
                                    "Enter new TCP/Network address settings and click “APPLY CHANGES” button to update settings.",
                                    "Connect brenvo to LAN."
                                ]
                                delegate: in_instruction
                            }

                            Item {
                                width: parent.width
                                height: 17

                                Rectangle {
                                    anchors.centerIn: parent
                                    width: parent.width * 0.6
                                    height: 3
                                    color: "#8DC63F"
                                }
                            }

                            STextFont2 {
                                anchors.horizontalCenter: parent.horizontalCenter
                                textSize: root.textSize + 2
                                text: "LAN Connection"
                            }

                            Repeater {
                                model: [
                                    "If the Brenvo’s default IP address uses the same LAN addressing range, connect the brenvo and your PC to the LAN.",
                                    "Click the “Connect to Brenvo” button.",
                                    "Check either the “DHCP” or “STATIC” box to “UNLOCK” default TCP/Network settings.",
                                    "Enter new TCP/Network address settings and click “APPLY CHANGES” button to update settings."
                                ]
                                delegate: in_instruction
                            }
                        }
                    }
                }
            }

            Column {
                id: in_rightColumn

                // While both texts fit above the component's bottom, each panel takes its
                // text; else they share the height.
                readonly property bool fits: in_serialText.height + 10 + in_stackingText.height + 10
                                             + in_rightGap.height + 30 <= height
                readonly property real sharedHeight: Math.min(root.height - in_leftTitle.height - 82,
                                                              height - in_rightGap.height - 30) / 2

                width: root.width * 0.37
                height: parent.height

                // At least 45 px, and clear of the toggle above the column's right end.
                Item {
                    id: in_rightGap
                    width: 1
                    height: Math.max(45, in_toggle.y + in_toggle.height + 6 - 7)
                }

                Item {
                    id: in_serialPanel
                    objectName: "serialPanel"

                    width: parent.width
                    height: in_rightColumn.fits ? in_serialText.height + 10 : in_rightColumn.sharedHeight

                    Rectangle {
                        id: in_serialGround
                        anchors.fill: parent
                        color: "#484848"
                        border.width: 1
                        border.color: "#8DC63F"
                    }

                    SShadow {
                        anchors.fill: in_serialGround
                        source: in_serialGround
                        transparentBorder: true
                        color: "#aa000000"
                        radius: 8
                        samples: 17
                        horizontalOffset: 2
                        verticalOffset: 2
                    }

                    SFlickable {
                        id: in_serialView
                        objectName: "serialView"
                        anchors.centerIn: parent
                        width: parent.width - 20
                        height: parent.height
                        contentObject: in_serialText
                        isShowV: in_serialText.height + 10 > in_serialPanel.height

                        Column {
                            id: in_serialText

                            x: (in_serialView.width - width) / 2
                            width: in_serialPanel.width - 42
                            topPadding: 7

                            SText {
                                anchors.horizontalCenter: parent.horizontalCenter
                                textSize: root.textSize + 4
                                text: "USB/RS-232"
                            }

                            Repeater {
                                model: [
                                    "Connect a USB TO Micro-USB cable from your PC to the Brenvo.",
                                    "Click the “SEARCH/CONNECT” button above.",
                                    "The Brenvo will be automatically connected to your PC."
                                ]
                                delegate: in_instruction
                            }
                        }
                    }
                }

                Item {
                    width: 1
                    height: 30
                }

                Item {
                    id: in_stackingPanel
                    objectName: "stackingPanel"

                    width: parent.width
                    height: in_rightColumn.fits ? in_stackingText.height + 10 : in_rightColumn.sharedHeight

                    Rectangle {
                        id: in_stackingGround
                        anchors.fill: parent
                        color: "#484848"
                        border.width: 1
                        border.color: "#8DC63F"
                    }

                    SShadow {
                        anchors.fill: in_stackingGround
                        source: in_stackingGround
                        transparentBorder: true
                        color: "#aa000000"
                        radius: 8
                        samples: 17
                        horizontalOffset: 2
                        verticalOffset: 2
                    }

                    SFlickable {
                        id: in_stackingView
                        objectName: "stackingView"
                        anchors.centerIn: parent
                        width: parent.width - 20
                        height: parent.height
                        contentObject: in_stackingText
                        isShowV: in_stackingText.height + 10 > in_stackingPanel.height

                        Column {
                            id: in_stackingText

                            x: (in_stackingView.width - width) / 2
                            width: in_stackingPanel.width - 60
                            topPadding: 7

                            SText {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.WordWrap
                                textSize: root.textSize + 4
                                text: "Stacking Brenvo Processors"
                            }

                            STextFont2 {
                                width: parent.width
                                textSize: root.textSize
                                wrapMode: Text.WordWrap
                                text: "Stacking multiple Brenvo processors requires using both the USB/RS-232 connection method, and the RS-232 loopback control phoenix connectors found on the back of the unit."
                            }
                        }
                    }
                }
            }
        }
    }

    // While the help is open, the keys stay with it: nothing beneath it is reached by Tab.
    SFocusTrap {
        active: btn_open.isOpen
    }

    // The toggle stays above the overlay, so it always closes the help again.
    Row {
        id: in_toggle
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.top: parent.top
        anchors.topMargin: 12
        spacing: 5

        Column {
            anchors.verticalCenter: parent.verticalCenter

            SText {
                id: in_txtC
                anchors.right: parent.right
                textSize: 18
                color: "#8DC63F"
                text: btn_open.isOpen ? "Close" : "Connection"
            }

            SText {
                anchors.right: parent.right
                textSize: 18
                color: "#8DC63F"
                text: "Help"
            }
        }

        SButtonS {
            id: btn_open
            objectName: "btn_open"

            property bool isOpen: false

            width: 50
            height: 50
            radiusValue: 8
            borderWidth: 4
            colorBD: "#A2A2A2"
            colorBG: isOpen ? "#929292" : "#484848"
            onClicked: isOpen = !isOpen

            Image {
                anchors.centerIn: parent
                width: parent.width * 0.7
                height: width * 80 / 75
                source: btn_open.isOpen ? "../imagesv2/HelpClose.png" : "../imagesv2/HelpOpen.png"
            }
        }
    }
}
