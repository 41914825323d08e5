import QtQuick 2.12

// SText with a looser line height, for help paragraphs.
Text {
    id: root

    property int textSize: 10

    color: "#FFFFFF"
    font.family: in_font.name
    font.bold: true
    font.pointSize: textSize
    lineHeight: 1.3

    FontLoader {
        id: in_font
        source: "../fonts/Roboto-Regular.ttf"
    }
}
