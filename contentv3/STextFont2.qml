import QtQuick 2.12
import Lumetra.Controls 1.0

// SText with a looser line height, for help paragraphs.
Text {
    id: root

    property int textSize: 10

    color: "#FFFFFF"
    font.family: InterfaceFont.name
    font.bold: true
    font.pointSize: textSize
    lineHeight: 1.3
}
