import QtQuick 2.12

// The device rows of the connection page, in a scroll area 250 wide: one row per listed
// processor with its address and type, the selected row with its EDID choice under it,
// and under the rows "Link to Screen" and "Apply Settings to All Devices". A click on a
// row selects it, or deselects it if it is the selected one.
SFlickable {
    id: root

    // The selected row: 0 none, 1 to rowCount that row.
    property int currentSelect: 0
    property int rowCount: 0
    // The rows' addresses and types by position: element i belongs to row i + 1. A row is
    // shown while its address is not empty.
    property var deviceIDs: []
    property var deviceTypes: []
    // The filled rows; the two buttons show while there is one.
    property int deviceCount: 0
    // The height it takes at most; less where its rows need less.
    property real maximumHeight: 0

    // The EDID presets by type; the index of an entry is the value sent.
    readonly property var edidCAP4: ["Bypass(Follow Output 1)", "4K60HZ_2CH", "4K30HZ_2CH", "1080P_2CH"]
    readonly property var edidCAP9: ["Bypass(Follow Output 1)", "4K60HZ_2CH_HDR_DLVS",
        "4K30HZ_2CH_HDR_DLVS", "1080P_2CH_HDR_DLVS", "4K60HZ_2CH_HDR", "4K30HZ_2CH_HDR",
        "1080P_2CH_HDR", "4K60HZ_2CH", "4K30HZ_2CH", "1080P_2CH"]

    // Entry `index` of the EDID choice of row `row` (0 for row 1) was chosen.
    signal edidChosen(int row, int index)
    signal linkClicked()
    signal applyClicked()

    width: 250
    // No taller than its rows, so that it takes no clicks from the page beside them.
    height: Math.min(maximumHeight, in_listColumn.height + 11)
    contentObject: in_listColumn
    isShowV: in_listColumn.height + 10 > height

    Column {
        id: in_listColumn

        width: 235
        spacing: 3

        Repeater {
            id: in_rows
            model: root.rowCount

            delegate: Column {
                id: in_row

                readonly property int number: index + 1
                readonly property string deviceID: root.deviceIDs[index]
                readonly property string deviceType: root.deviceTypes[index]
                readonly property bool isSelected: root.currentSelect === number
                readonly property real edidAreaHeight: in_edidArea.visible ? in_edidArea.height : 0

                objectName: "deviceRow" + number
                visible: deviceID !== ""

                Rectangle {
                    width: 235
                    height: 50
                    color: "#929292"
                    border.width: in_row.isSelected ? 2 : 0
                    border.color: "#FF9400"

                    Row {
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6

                        SText {
                            anchors.verticalCenter: parent.verticalCenter
                            textSize: 12
                            text: "Device ID:"
                        }

                        Rectangle {
                            width: 35
                            height: 35
                            color: "#D6D5D5"

                            SText {
                                anchors.centerIn: parent
                                textSize: 12
                                color: "black"
                                text: in_row.deviceID
                            }
                        }

                        SText {
                            anchors.verticalCenter: parent.verticalCenter
                            textSize: 12
                            text: "Type:"
                        }

                        Rectangle {
                            width: 43
                            height: 35
                            color: "#D6D5D5"

                            SText {
                                anchors.centerIn: parent
                                textSize: 10
                                color: "black"
                                text: in_row.deviceType
                            }
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.currentSelect = in_row.isSelected ? 0 : in_row.number
                    }

                    // Inside the row: the list clips at its left edge.
                    SFocusButton {
                        outside: 0
                        onClicked: root.currentSelect = in_row.isSelected ? 0 : in_row.number
                    }
                }

                // The EDID choice of the selected row, by its type.
                Column {
                    id: in_edidArea
                    visible: in_row.isSelected
                    topPadding: 4

                    SText {
                        textSize: 12
                        text: "Input EDID Settings:"
                    }

                    SMenuTopFour {
                        objectName: "edidCAP4"
                        width: 235
                        height: 34
                        visible: in_row.deviceType === "CAP4"
                        text: "Bypass(Follow Output 1)"
                        menuText: root.edidCAP4
                        onClickedMenu: {
                            text = menuText[index]
                            root.edidChosen(in_row.number - 1, index)
                        }
                    }

                    SMenuTopTen {
                        objectName: "edidCAP9"
                        width: 235
                        height: 34
                        visible: in_row.deviceType === "CAP9"
                        text: "Bypass(Follow Output 1)"
                        menuText: root.edidCAP9
                        onClickedMenu: {
                            text = menuText[index]
                            root.edidChosen(in_row.number - 1, index)
                        }
                    }

                    Item {
                        width: 1
                        height: 30
                    }
                }
            }
        }

        // The room of an EDID area while no row shows its own, so that choosing a row
        // (also by "Link to Screen") leaves the buttons below where they were. With
        // no height the column leaves it out, spacing included.
        Item {
            readonly property Item selectedRow: root.currentSelect > 0 ? in_rows.itemAt(root.currentSelect - 1) : null

            width: 1
            height: Math.max(0, in_edidLabelTwin.height + 4 + 34 + 30
                                - (selectedRow ? selectedRow.edidAreaHeight : 0) - in_listColumn.spacing)
            visible: root.deviceCount !== 0
        }

        SButtonS {
            objectName: "linkToScreen"
            width: 235
            height: 40
            visible: root.deviceCount !== 0
            onClicked: root.linkClicked()

            SText {
                anchors.centerIn: parent
                textSize: 11
                color: "black"
                text: "Link to Screen"
            }
        }

        SButtonS {
            objectName: "applyToAll"
            width: 235
            height: 70
            borderWidth: 5
            radiusValue: 10
            visible: root.deviceCount !== 0
            onClicked: root.applyClicked()

            SText {
                anchors.centerIn: parent
                textSize: 11
                text: "Apply Settings to All Devices"
            }
        }
    }

    // Measures the label of an EDID area for the room kept under the rows.
    SText {
        id: in_edidLabelTwin
        visible: false
        textSize: 12
        text: "Input EDID Settings:"
    }
}
