import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

Item {
    id: scene
    width: 800
    height: 600

    property var seen: []

    SMenuTopSeven {
        id: sevenEntries
        x: 20
        y: 20
        width: 200
        height: 40
        text: "Geometry 178 HD"
        menuText: ["A", "B", "C", "D", "E", "F", "G"]
        onClickedMenu: {
            scene.seen.push({ index: index, currentIndex: currentIndex })
            text = menuText[index]
        }
    }

    SMenuTopFour {
        id: fourEntries
        x: 300
        y: 20
        width: 150
        height: 30
        menuText: ["1", "2", "3", "4"]
    }

    SMenuScale {
        id: zoom
        x: 20
        y: 560
        width: 80
        height: 28
        text: "100.0%"
        menuText: ["Fit to Size", "Fit to Width", "Fit to Height", "25%", "50%", "75%", "100%"]
        onClickedMenu: scene.seen.push({ index: index })
    }

    Component {
        id: dropDownComponent
        SMenuTopTwo { x: 500; y: 100; width: 150; height: 30; menuText: ["x", "y", "z"] }
    }

    Component {
        id: zoomComponent
        SMenuScale { x: 500; y: 500; width: 80; height: 28; menuText: ["x", "y", "z"] }
    }

    TestCase {
        id: testCase
        name: "DropDown"
        when: windowShown

        function menuOf(dropDown) {
            for (var i = 0; i < dropDown.data.length; ++i) {
                if (dropDown.data[i].insertAction !== undefined)
                    return dropDown.data[i]
            }
            return null
        }

        function choose(dropDown, entry) {
            var menu = menuOf(dropDown)
            mouseClick(dropDown)
            tryCompare(menu, "opened", true)
            verify(dropDown.checked, "the face is marked while its menu is open")
            mouseClick(menu.itemAt(entry))
            tryCompare(menu, "visible", false)
        }

        function init() {
            scene.seen = []
        }

        function test_choosingSetsCurrentIndexBeforeTheSignal() {
            choose(sevenEntries, 4)
            compare(scene.seen.length, 1)
            compare(scene.seen[0].index, 4)
            compare(scene.seen[0].currentIndex, 4)
            compare(sevenEntries.currentIndex, 4)
            compare(sevenEntries.text, "E")
            verify(!sevenEntries.checked, "closing the menu clears the mark")
        }

        function test_choosingTheCurrentEntryAgainRunsTheHandlerAgain() {
            choose(sevenEntries, 2)
            choose(sevenEntries, 2)
            compare(scene.seen.length, 2)
            compare(scene.seen[1].index, 2)
            compare(scene.seen[1].currentIndex, 2)
        }

        function test_menuHangsBelowWithRowsOfTheButtonsSize() {
            var menu = menuOf(sevenEntries)
            mouseClick(sevenEntries)
            tryCompare(menu, "opened", true)
            compare(menu.count, 7)
            compare(menu.y, sevenEntries.height)
            compare(menu.itemAt(0).width, sevenEntries.width)
            compare(menu.itemAt(0).height, sevenEntries.height)
            compare(menu.itemAt(6).text, "G")
            menu.close()
            tryCompare(menu, "visible", false)
            verify(!sevenEntries.checked)
        }

        // A drop-down makes its entries when it first opens, and keeps them.
        function test_entriesAreMadeWhenTheMenuFirstOpens_data() {
            return [{ tag: "drop-down", component: dropDownComponent },
                    { tag: "zoom", component: zoomComponent }]
        }

        function test_entriesAreMadeWhenTheMenuFirstOpens(data) {
            var dropDown = createTemporaryObject(data.component, scene)
            var menu = menuOf(dropDown)
            compare(menu.count, 0)
            mouseClick(dropDown)
            tryCompare(menu, "opened", true)
            compare(menu.count, 3)
            compare(menu.itemAt(2).text, "z")
            menu.close()
            tryCompare(menu, "visible", false)
            compare(menu.count, 3)
        }

        function test_fourEntriesKeepsA14PointFaceAnd12PointRows() {
            var menu = menuOf(fourEntries)
            compare(fourEntries.in_textSize, 14)
            compare(menu.textSize, 12)
            compare(menuOf(sevenEntries).textSize, 13)
            compare(sevenEntries.in_textSize, 13)
        }

        function test_zoomMenuOpensAboveItsButton() {
            var menu = menuOf(zoom)
            mouseClick(zoom)
            tryCompare(menu, "opened", true)
            compare(menu.y, -menu.height)
            compare(menu.itemAt(0).width, 140)
            compare(menu.itemAt(0).height, 30)
            mouseClick(menu.itemAt(1))
            tryCompare(menu, "visible", false)
            compare(scene.seen.length, 1)
            compare(scene.seen[0].index, 1)
            compare(zoom.text, "100.0%")
        }
    }
}
