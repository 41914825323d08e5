import QtQuick 2.14

// The "Network/LAN" column of the connection page: the search button (enabled while this
// type is chosen), the address fields, the status box and the TCP port in its panel, and
// under it the DHCP and Static marks with "Apply Changes". The fields and the marks stay
// editable whichever type is chosen.
SConnectionColumn {
    id: root

    property alias ipAddress: in_IPAddress.text
    property alias subNet: in_SubNet.text
    property alias router: in_Router.text
    // The mode marks; at most one is true, both false shows no mode.
    property alias isDHCP: btn_dhcpStatic.isDHCP
    property alias isStatic: btn_dhcpStatic.isStatic

    // The address fields: 140 wide, or wider where the widest address needs it.
    readonly property real addressFieldWidth: Math.max(140, Math.ceil(in_widestAddress.advanceWidth
                                                                      + in_IPAddress.horizontalMargins) + 2)

    signal applyClicked()

    caption: "Network/LAN"
    note: " <font color='#8DC63F'>NOTE:</font> This software may be used as stand-alone for evaluating the Video Wall features of the Brenvo systems, including Mosaic style arrays - and does not require connection to a Brenvo Video System."
    choice.objectName: "chooseNET"
    panel.objectName: "panelNET"
    searchButton.objectName: "searchNET"
    searchButton.enabled: root.isChosen
    searchButton.opacity: root.searchButton.enabled ? 1 : 0.5
    searchCaption: "Connect to Brenvo"
    searchImage: "../imagesv2/ConnectIconG.png"
    searchImagePressed: "../imagesv2/SearchNetG.png"

    RegularExpressionValidator {
        id: in_addressValidator
        // One to four numbers 0 to 255 joined by dots; leading zeros allowed (the network
        // link reads every group as decimal and connects only to four of them).
        regularExpression: /^((?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])\.){0,3}(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])$/
    }

    // The widest address the fields take, shown whole at any font size.
    TextMetrics {
        id: in_widestAddress
        font: in_IPAddress.font
        text: "255.255.255.255"
    }

    Grid {
        x: 20
        y: 130
        columns: 2
        columnSpacing: 10
        rowSpacing: 12
        verticalItemAlignment: Grid.AlignVCenter

        SText { textSize: 13; text: "IP Addr:" }
        STextField {
            id: in_IPAddress
            objectName: "ipAddress"
            width: root.addressFieldWidth
            height: 35
            font.pointSize: 13
            colorText: "#6D6D6D"
            text: "192.168.1.239"
            validator: in_addressValidator
        }

        SText { textSize: 13; text: "Subnet:" }
        STextField {
            id: in_SubNet
            objectName: "subNet"
            width: root.addressFieldWidth
            height: 35
            font.pointSize: 13
            colorText: "#6D6D6D"
            text: "255.255.255.0"
            validator: in_addressValidator
        }

        SText { textSize: 13; text: "Router:" }
        STextField {
            id: in_Router
            objectName: "router"
            width: root.addressFieldWidth
            height: 35
            font.pointSize: 13
            colorText: "#6D6D6D"
            text: "192.168.1.1"
            validator: in_addressValidator
        }
    }

    Column {
        x: 250
        y: 130
        spacing: 6

        SText { textSize: 13; text: "Status:" }

        Rectangle {
            width: 150
            height: 35
            color: "#D6D5D5"

            SText {
                objectName: "statusNET"
                anchors.centerIn: parent
                textSize: 13
                color: root.statusColor
                text: root.status
            }
        }
    }

    Row {
        x: 250
        y: 130 + 2 * (35 + 12)
        height: 35
        spacing: 8

        SText {
            anchors.verticalCenter: parent.verticalCenter
            textSize: 13
            text: "TCP Port:"
        }

        Rectangle {
            width: 50
            height: 35
            color: "#929292"

            SText {
                anchors.centerIn: parent
                textSize: 13
                color: "black"
                text: "23"
            }
        }
    }

    below: Rectangle {
        width: 420
        height: 60
        color: "#484848"

        Item {
            id: btn_dhcpStatic
            objectName: "btn_dhcpStatic"

            property bool isDHCP: false
            property bool isStatic: false

            function markDHCP() {
                isDHCP = true
                isStatic = false
            }

            function markStatic() {
                isStatic = true
                isDHCP = false
            }

            anchors.fill: parent

            Row {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                SChoiceBox {
                    objectName: "markDHCP"
                    width: 40
                    height: 40
                    isChosen: btn_dhcpStatic.isDHCP
                    onClicked: btn_dhcpStatic.markDHCP()
                }

                SText {
                    anchors.verticalCenter: parent.verticalCenter
                    textSize: 13
                    text: "DHCP"
                }

                Item {
                    width: 20
                    height: 1
                }

                SChoiceBox {
                    objectName: "markStatic"
                    width: 40
                    height: 40
                    isChosen: btn_dhcpStatic.isStatic
                    onClicked: btn_dhcpStatic.markStatic()
                }

                SText {
                    anchors.verticalCenter: parent.verticalCenter
                    textSize: 13
                    text: "Static"
                }
            }

            SButtonS {
                objectName: "applyChanges"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                height: 50
                onClicked: root.applyClicked()

                Column {
                    anchors.centerIn: parent

                    SText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        textSize: 12
                        text: "Apply"
                    }

                    SText {
                        anchors.horizontalCenter: parent.horizontalCenter
                        textSize: 12
                        text: "Changes"
                    }
                }
            }
        }
    }
}
