import QtQuick 2.12

// One arrow of an SSpinBox: a click steps once; held down, it steps on its own after
// 350 ms, every 60 ms while the pointer stays on it.
MouseArea {
    id: root

    property url source
    property real imageOffset: 0
    property bool repeating: false
    // Whether the spin box is enabled (the arrow then looks enabled).
    property bool boxEnabled: true

    signal step()

    hoverEnabled: true
    onClicked: step()
    onReleased: repeating = false
    onExited: repeating = false

    Image {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: root.imageOffset
        source: root.source
        opacity: root.boxEnabled ? (root.pressed ? 1 : 0.6) : 0.5
    }

    Timer {
        running: root.pressed
        interval: 350
        onTriggered: root.repeating = true
    }

    Timer {
        running: root.repeating && root.containsMouse
        interval: 60
        repeat: true
        onTriggered: root.step()
    }
}
