import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

Item {
    id: scene
    width: 1490
    height: 900

    Lumetra {
        id: lumetra
        anchors.fill: parent
        buildPagesOnFirstUse: false
    }

    TestCase {
        name: "Root"
        when: windowShown

        function test_rootFillsWindow() {
            compare(lumetra.width, scene.width)
        }
    }
}
