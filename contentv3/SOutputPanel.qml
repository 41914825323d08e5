import QtQuick 2.12

// The output panel of the connection page: the outputs of the selected device row, one
// 40 px entry each, "Output: n -> Screen: s" (nothing after "Screen: " while the output is
// unlinked). A click on an entry, or Space on it, reports outputClicked with its index.
Rectangle {
    id: root

    // The selected row's output list (entries {output, screen}), or null.
    property alias outputs: in_outputList.model
    // The height it takes at most; less where its entries need less.
    property real maximumHeight: 0

    signal outputClicked(int index)

    width: 150
    height: Math.min(maximumHeight, in_outputList.count * 40)
    color: "#484848"

    ListView {
        id: in_outputList
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        delegate: Item {
            width: in_outputList.width
            height: 40

            SText {
                x: 6
                width: parent.width - 8
                anchors.verticalCenter: parent.verticalCenter
                textSize: 9
                elide: Text.ElideRight
                text: "Output: " + model.output + " -> Screen: " + model.screen
            }

            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 1
                color: "black"
            }

            MouseArea {
                anchors.fill: parent
                onClicked: root.outputClicked(index)
            }

            SFocusButton {
                outside: 0
                onClicked: root.outputClicked(index)
            }
        }
    }
}
