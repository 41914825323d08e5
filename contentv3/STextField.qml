import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// A borderless text field: grey while read-only, light grey while editable.
// The font family comes from the root component's font loader.
TextField {
    id: root

    property string colorText: "black"
    property string colorBG: readOnly ? "#929292" : "#D6D5D5"

    width: 70
    height: 30
    font.pointSize: 11
    font.family: fontNimbusSanL.name

    style: TextFieldStyle {
        textColor: root.colorText
        background: Rectangle {
            implicitWidth: root.width
            implicitHeight: root.height
            border.width: 0
            color: root.colorBG
        }
    }
}
