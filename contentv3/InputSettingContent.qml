import QtQuick 2.12
import QtQuick.Controls 2.13

// The two canvases side by side, the wall on the left and the input on the right, with a
// divider the user can move. Keeps their selections equal and passes a rotation chosen
// on the wall to the layout controller.
Item {
    id: root

    // The device list and the layout controller of the design page.
    property var pageDL
    property var pageDLC
    readonly property alias outpagePR: in_pagePR
    readonly property alias outpageCR: in_pageCR
    readonly property alias widthPR: in_pagePR.width
    readonly property alias widthCR: in_pageCR.width

    function setSourcePath(path) {
        in_pageCR.sourcePath = path
    }

    SplitView {
        anchors.fill: parent
        orientation: Qt.Vertical

        Rectangle {
            SplitView.fillHeight: true
            color: "#DCDCDC"

            SplitView {
                anchors.fill: parent
                orientation: Qt.Horizontal

                PagePhysicalRegion {
                    id: in_pagePR
                    SplitView.preferredWidth: root.width / 2
                    SplitView.fillHeight: true
                    text: qsTr("Video Wall Layout")
                    areaImageSource: in_pageCR.bgImageDisplay
                    sourcePath: in_pageCR.sourcePath

                    onCurrentIndexChanged: {
                        in_pageCR.currentIndex = currentIndex
                        if (root.pageDL)
                            root.pageDL.reSelectedByUnique(currentIndex)
                    }
                    onRotationChangedByMouse: {
                        if (!root.pageDLC)
                            return
                        root.pageDLC.setRotation(indexUnique, currentRotation)
                        root.pageDLC.syncLtoR()
                    }
                }

                PageCaptureRegion {
                    id: in_pageCR
                    SplitView.fillWidth: true
                    SplitView.fillHeight: true
                    text: qsTr("Input Cropping")
                    // Dragging and zooming the wall change nothing in the crop rectangles,
                    // which then draw as one picture beside the wall's frames.
                    cached: in_pagePR.view.pointerEngaged

                    onCurrentIndexChanged: in_pagePR.currentIndex = currentIndex
                }
            }
        }
    }
}
