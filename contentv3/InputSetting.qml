import QtQuick 2.12
import QtQuick.Window 2.12
import "geometry.js" as Geometry

// The design page: the wall canvas and the input-cropping canvas side by side over the
// design model, with the layout commands and the choice of the sample input picture
// below them. The rest of the system reaches the design through this page.
Background {
    id: root

    // The sample picture: a resource path relative to this folder, or a file URL.
    property string currentFilePath: in_setting.imagePath + "Geometry 178 HD.jpg"
    readonly property alias pagePR: pageInputSettingContent.outpagePR
    readonly property alias pageCR: pageInputSettingContent.outpageCR
    readonly property alias devicesList: pageDL
    readonly property alias layoutController: pageDLC
    readonly property alias sampleSource: in_sampleSource
    readonly property alias openFileDialog: in_openFile
    readonly property var sampleSources: ["Geometry 178 HD", "Geometry 240 HD", "Cone Gradiant", "ISF Dog",
        "ISF Color Girls", "PD Family", "Customize"]
    readonly property int customSource: 6
    // Whether a design is being built and not yet shown: the pointer is busy over the page.
    readonly property bool building: in_busy.visible
    readonly property alias busyArea: in_busy

    // A new design from the display setup's layout {rows, cols, monitors}; the wall is
    // sized from the first cell alone. Without cells nothing changes.
    function createLumetra(arg) {
        var first = arg.monitors.length > 0 ? arg.monitors[0] : null
        if (!first)
            return
        var size = Geometry.wallSizeFor(first, arg.cols, arg.rows)
        if (size === null)
            return
        pagePR.setWallWidthHeight(size.width, size.height)
        in_busy.during(function () { pageDLC.createLumetra(arg) })
    }

    // The page's share of the project document.
    function getSaveInfo() {
        var wall = pagePR.getWallWidthHeight()
        return {
            wallWidth: wall[0],
            wallHeight: wall[1],
            sampleSource: in_sampleSource.currentIndex,
            sampleSourcePath: currentFilePath,
            keepAspectRatio: pageCR.getKeepAspectRatio(),
            layout: getScreens()
        }
    }

    // Restores the page from a project document; the wall size comes first, so the
    // screens are rebuilt on the wall they were saved on.
    function setSaveInfo(arg) {
        pagePR.setWallWidthHeight(arg.wallWidth, arg.wallHeight)
        in_sampleSource.currentIndex = arg.sampleSource
        var text = sampleSources[arg.sampleSource]
        in_sampleSource.text = text === undefined ? "" : text
        currentFilePath = arg.sampleSourcePath
        pageInputSettingContent.setSourcePath(currentFilePath)
        setAllLeftImage()
        pageCR.setKeepAspectRatio(arg.keepAspectRatio)
        setScreens(arg.layout)
    }

    function getScreens() {
        return pageDLC.getScreens()
    }

    function setScreens(arg) {
        in_busy.during(function () { pageDLC.setScreens(arg) })
    }

    function commandCenteredL() {
        pageDLC.commandCenteredL()
    }

    function commandSyncLtoR() {
        pageDLC.commandSyncLtoR()
    }

    function commandCenteredR() {
        pageDLC.commandCenteredR()
    }

    // Gives the sample picture to every placed screen.
    function setAllLeftImage() {
        var devices = pageDL.devices
        for (var k = 0; k < devices.length; ++k) {
            var group = devices[k].monitorGroup
            for (var slot = 0; slot < 9; ++slot) {
                if (group.holds(slot))
                    group.monitorPR[slot].source = currentFilePath
            }
        }
    }

    // An entry of the sample-source drop-down, which has set its currentIndex already.
    function chooseSampleSource(index) {
        in_sampleSource.text = sampleSources[index]
        if (index === customSource)
            in_openFile.open()
        else
            useSamplePicture(in_setting.imagePath + sampleSources[index] + ".jpg")
    }

    function useSamplePicture(path) {
        pageInputSettingContent.setSourcePath(path)
        currentFilePath = path
        setAllLeftImage()
    }

    title: "Video Wall Layout and Input Cropping"

    SSetting {
        id: in_setting
    }

    PageDevicesList {
        id: pageDL
        onClickedDelMonitorBC: root.pagePR.delMeasuring(delID)
    }

    PageDevicesListC {
        id: pageDLC
        pageDL: pageDL
        pagePR: root.pagePR
        pageCR: root.pageCR
    }

    Item {
        id: in_content
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height * 0.85

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 15
            height: parent.height

            InputSettingContent {
                id: pageInputSettingContent
                width: parent.width
                height: in_content.height - 80
                pageDL: pageDL
                pageDLC: pageDLC
            }

            Item {
                width: parent.width
                height: 80

                Item {
                    width: pageInputSettingContent.widthPR
                    height: parent.height

                    SButtonS {
                        id: in_centeredL
                        anchors.centerIn: parent
                        width: 70
                        height: 60
                        colorBG: "#929292"
                        colorBD: "#A9A9A9"
                        borderWidth: 3
                        radiusValue: 7
                        onClicked: root.commandCenteredL()

                        SText {
                            anchors.centerIn: parent
                            text: "Centered"
                            textSize: 10
                            color: "#424242"
                        }
                    }
                }

                Item {
                    anchors.right: parent.right
                    width: pageInputSettingContent.widthCR
                    height: parent.height

                    Row {
                        id: in_commandsCR

                        // The room of the sample-source label and drop-down beside the buttons.
                        readonly property real sourceRoom: parent.width - 4 - in_sync.width - in_centeredR.width
                                                           - 2 * spacing

                        anchors.centerIn: parent
                        spacing: 20

                        // The label beside the drop-down, or above it where the canvas is too
                        // narrow for both in one row with the whole entry shown.
                        Grid {
                            readonly property bool oneRow: in_sampleSourceLabel.implicitWidth + columnSpacing + 190
                                                           <= in_commandsCR.sourceRoom

                            anchors.verticalCenter: parent.verticalCenter
                            columns: oneRow ? 2 : 1
                            columnSpacing: 10
                            rowSpacing: 2
                            verticalItemAlignment: Grid.AlignVCenter

                            SText {
                                id: in_sampleSourceLabel
                                text: "Sample Input Source："
                                textSize: 13
                                color: "#FFFFFF"
                            }

                            SMenuTopSeven {
                                id: in_sampleSource
                                // Narrower only where even the room under the label is too narrow.
                                width: parent.oneRow ? 190 : Math.max(100, Math.min(190, in_commandsCR.sourceRoom))
                                height: 34
                                menuText: root.sampleSources
                                text: root.sampleSources[0]
                                onClickedMenu: root.chooseSampleSource(index)
                            }
                        }

                        SButtonS {
                            id: in_sync
                            anchors.verticalCenter: parent.verticalCenter
                            width: 60 * 175 / 128
                            height: 60
                            colorBG: "#929292"
                            colorBD: "#A9A9A9"
                            borderWidth: 3
                            radiusValue: 7
                            onClicked: root.commandSyncLtoR()

                            Image {
                                anchors.centerIn: parent
                                width: parent.width - 4
                                height: parent.height - 4
                                source: in_setting.imagePath + "FourArrows.png"
                            }

                            Column {
                                anchors.centerIn: parent

                                SText {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: "Sync"
                                    textSize: 10
                                    color: "#424242"
                                }
                                SText {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: "Left to Right"
                                    textSize: 9
                                    color: "#424242"
                                }
                                Item {
                                    width: 1
                                    height: 5
                                }
                            }
                        }

                        SButtonS {
                            id: in_centeredR
                            anchors.verticalCenter: parent.verticalCenter
                            width: 70
                            height: 60
                            colorBG: "#929292"
                            colorBD: "#A9A9A9"
                            borderWidth: 3
                            radiusValue: 7
                            onClicked: root.commandCenteredR()

                            SText {
                                anchors.centerIn: parent
                                text: "Centered"
                                textSize: 10
                                color: "#424242"
                            }
                        }
                    }
                }
            }
        }
    }

    // Building a design takes longer than a frame (a few screens already take several):
    // from its start to the first frame that shows it, the pointer is the busy cursor over
    // the whole page.
    MouseArea {
        id: in_busy

        // 1 from the end of a build to the next frame the window prepares, which is the
        // first to show it (the build holds the event loop, so no frame starts in between).
        property int stage: 0

        function during(operation) {
            visible = true
            // The window takes the shape at once, while the build keeps the event loop.
            cursorShape = Qt.ArrowCursor
            cursorShape = Qt.BusyCursor
            try {
                operation()
            } finally {
                var window = root.Window.window
                if (window && window.visible) {
                    stage = 1
                    window.update()
                } else {
                    stage = 0
                    visible = false
                }
            }
        }

        anchors.fill: parent
        z: 1000
        visible: false
        // Clicks pass to the page: the ones made during the build wait in the event loop.
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.BusyCursor

        // afterAnimating comes on this thread; the render thread's signals must not reach
        // the page's objects.
        Connections {
            target: in_busy.stage > 0 ? root.Window.window : null
            function onAfterAnimating() {
                in_busy.stage = 0
                in_busy.visible = false
            }
        }
    }

    SFileDialog {
        id: in_openFile
        title: "Open File"
        selectExisting: true
        nameFilters: ["Image File (*.jpg *.png *.gif *.jpeg *.bmp)"]
        onAccepted: root.useSamplePicture(fileUrl.toString())
    }
}
