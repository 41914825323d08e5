import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

// A page built in the background: whatever reaches it before it is built is served, in order.
Item {
    id: scene
    width: 400
    height: 300

    Component {
        id: recordingPage

        Item {
            property var calls: []
            property string mode: "start"

            function record(what) {
                calls = calls.concat([what])
                return calls.length
            }
        }
    }

    Component {
        id: loaderComponent

        PageLoader {
            anchors.fill: parent
            visible: false
            sourceComponent: recordingPage
        }
    }

    TestCase {
        name: "PageLoader"
        when: windowShown

        function test_callsBeforeTheBuildAreServedInOrder() {
            var loader = createTemporaryObject(loaderComponent, scene)
            verify(loader.status !== Loader.Ready, "the page is still being built")
            compare(loader.page.record("first"), 1)
            compare(loader.status, Loader.Ready)
            compare(loader.page.record("second"), 2)
            compare(loader.item.calls, ["first", "second"])
            verify(loader.page === loader.item, "once built, the name reaches the page itself")
        }

        function test_propertiesBeforeTheBuild() {
            var loader = createTemporaryObject(loaderComponent, scene)
            var early = loader.page
            compare(early.mode, "start")
            early.mode = "changed"
            compare(loader.item.mode, "changed")
        }

        function test_showingThePageBuildsItAtOnce() {
            var loader = createTemporaryObject(loaderComponent, scene)
            verify(loader.status !== Loader.Ready)
            loader.visible = true
            compare(loader.status, Loader.Ready)
            compare(loader.item.width, scene.width)
        }

        function test_leftAloneItIsBuiltInTheBackground() {
            var loader = createTemporaryObject(loaderComponent, scene)
            tryCompare(loader, "status", Loader.Ready, 5000)
            compare(loader.item.calls, [])
        }
    }
}
