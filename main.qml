import QtQuick 2.12
import QtQuick.Window 2.12
import "./contentv3"

Window {
    id: mainWindow
    visible: true
    width: 1436
    height: 840
    minimumWidth: 1436
    minimumHeight: 840
    title: qsTr("Lumetra V2.07")

    Component.onCompleted: visibility = Window.Maximized
    onClosing: lumetra.cancelPageBuilds()

    Lumetra {
        id: lumetra
        anchors.fill: parent
    }
}
