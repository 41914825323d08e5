import QtQuick 2.12

// The "USB/RS-232" column of the connection page: its panel, disabled as a whole while the
// other type is chosen, holds the search button (locked while a search runs), the status
// box and the serial port found.
SConnectionColumn {
    id: root

    property bool isSearchEnabled: true
    // The serial port found; empty while none is.
    property alias port: in_commPort.text

    caption: "USB/RS-232"
    note: " <font color='#8DC63F'>NOTE:</font> see <font color='#8DC63F'>Connection Help</font> for instructions on how to stack multiple brenvo devices"
    choice.objectName: "chooseCOM"
    panel.objectName: "panelCOM"
    panel.enabled: root.isChosen
    panel.opacity: root.panel.enabled ? 1 : 0.5
    searchButton.objectName: "searchCOM"
    searchButton.enabled: root.isSearchEnabled
    searchCaption: "Search/Connect to Brenvo"
    searchImage: "../imagesv2/SearchCOM.png"
    searchImagePressed: "../imagesv2/SearchCOMG.png"

    Grid {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 150
        columns: 2
        columnSpacing: 10
        rowSpacing: 20
        verticalItemAlignment: Grid.AlignVCenter

        SText { textSize: 16; text: "Status:" }
        Rectangle {
            width: 270
            height: 35
            color: "#D6D5D5"

            SText {
                objectName: "statusCOM"
                anchors.centerIn: parent
                textSize: 16
                color: root.statusColor
                text: root.status
            }
        }

        SText { textSize: 16; text: "Comm Port#" }
        Rectangle {
            width: 90
            height: 35
            color: "#D6D5D5"
            clip: true

            SText {
                id: in_commPort
                objectName: "commPort"
                anchors.centerIn: parent
                // Long port names (/dev/ttyUSB0) keep their distinctive end.
                width: parent.width - 6
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideLeft
                textSize: 16
                font.bold: false
                color: "black"
            }
        }
    }
}
