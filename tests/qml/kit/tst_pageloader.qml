import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

// A page built when it is first needed: whatever reaches it before it is built is served, in order.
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
            verify(loader.status !== Loader.Ready, "the page is not built yet")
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

        // Built ahead between frames, the page stays hidden; a use before it is done
        // completes it at once and is served by it.
        function test_preparedAheadIsBuiltHiddenOrCompletedByAUse_data() {
            return [
                { tag: "left to finish", useAtOnce: false },
                { tag: "used before it is done", useAtOnce: true }
            ]
        }

        function test_preparedAheadIsBuiltHiddenOrCompletedByAUse(data) {
            var loader = createTemporaryObject(loaderComponent, scene)
            loader.prepare()
            compare(loader.status, Loader.Loading, "the page is made in steps, not at once")
            if (data.useAtOnce) {
                compare(loader.page.record("early"), 1)
                compare(loader.status, Loader.Ready)
            } else {
                tryCompare(loader, "status", Loader.Ready)
                compare(loader.item.visible, false, "the page built ahead is not shown")
                compare(loader.page.record("later"), 1)
            }
            verify(loader.page === loader.item)
            loader.visible = true
            compare(loader.item.visible, true)
        }

        function test_leftAloneItIsNotBuilt() {
            var loader = createTemporaryObject(loaderComponent, scene)
            waitForRendering(scene)
            wait(200)
            compare(loader.status, Loader.Null)
            compare(loader.page.mode, "start")
            compare(loader.status, Loader.Ready, "reaching its name builds it")
        }
    }
}
