import QtQuick 2.12

// One connection type of the connection page, as a column 420 wide: the box that chooses
// it, its caption, its dark panel with the search button at the top and, under the panel,
// its note. SNetworkColumn and SSerialColumn fill the panel (what they declare goes into
// it) and may add panels of their own under it (`below`).
Column {
    id: root

    // Whether this connection type is the chosen one; the choice box shows it.
    property bool isChosen: false
    // The status box's text, green while connected, else red.
    property string status
    property bool isConnected: false
    readonly property color statusColor: isConnected ? "green" : "#EE230D"

    property alias caption: in_caption.text
    // Rich text under the column.
    property alias note: in_note.text
    property alias searchCaption: in_searchCaption.text
    property url searchImage
    property url searchImagePressed

    // For the column's own settings (objectName, enabled) of its choice box, panel and
    // search button.
    readonly property alias choice: in_choice
    readonly property alias panel: in_panel
    readonly property alias searchButton: in_search

    default property alias panelContent: in_panel.data
    property alias below: in_below.data

    signal choiceClicked()
    signal searchClicked()

    spacing: 8

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 60
        height: 50

        SChoiceBox {
            id: in_choice
            anchors.fill: parent
            isChosen: root.isChosen
            onClicked: root.choiceClicked()
        }

        SShadow {
            anchors.fill: in_choice
            source: in_choice
            transparentBorder: true
            color: "#aa000000"
            radius: 8
            samples: 17
            horizontalOffset: 2
            verticalOffset: 2
        }
    }

    SText {
        id: in_caption
        anchors.horizontalCenter: parent.horizontalCenter
        textSize: 18
    }

    Rectangle {
        id: in_panel
        width: 420
        height: 320
        color: "#484848"

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 15
            spacing: 4

            SButtonS {
                id: in_search
                anchors.horizontalCenter: parent.horizontalCenter
                width: 68
                height: 68
                onClicked: root.searchClicked()

                Image {
                    anchors.fill: parent
                    anchors.margins: 4
                    source: in_search.isPressed ? root.searchImagePressed : root.searchImage
                }
            }

            SText {
                id: in_searchCaption
                anchors.horizontalCenter: parent.horizontalCenter
                textSize: 17
            }
        }
    }

    // Without anything in it, it takes no room (the column leaves it out, spacing included).
    Column {
        id: in_below
        spacing: 8
    }

    SText {
        id: in_note
        width: 420
        textSize: 17
        wrapMode: Text.WordWrap
        textFormat: Text.RichText
    }
}
