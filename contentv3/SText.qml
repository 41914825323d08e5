import QtQuick 2.12
import Lumetra.Controls 1.0

// The text of the whole interface: bold white Roboto.
Text {
    id: root

    property int textSize: 10

    color: "#FFFFFF"
    font.family: InterfaceFont.name
    font.bold: true
    font.pointSize: textSize
}
