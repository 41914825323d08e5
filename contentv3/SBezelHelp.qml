import QtQuick 2.12
import QtQuick.Dialogs 1.3

// The bezel help: which edge of a display each bezel field means. Its picture is decoded
// at the size shown and only while the help is open. Escape closes it.
Dialog {
    id: root

    title: "Info"
    width: 510
    height: 510 * 903 / 995

    contentItem: Rectangle {
        implicitWidth: 510
        implicitHeight: 500 * 903 / 995
        color: "white"
        Keys.onEscapePressed: root.close()

        Image {
            width: 500
            height: 500 * 903 / 995
            sourceSize.width: 500
            source: root.visible ? "../imagesv2/bezelHelp.png" : ""
        }
    }
}
