import QtQuick 2.12

// The text of the whole interface: bold white Roboto.
Text {
    id: root

    property int textSize: 10

    color: "#FFFFFF"
    font.family: in_font.name
    font.bold: true
    font.pointSize: textSize

    FontLoader {
        id: in_font
        source: "../fonts/Roboto-Regular.ttf"
    }
}
