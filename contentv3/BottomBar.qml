import QtQuick 2.12
import QtQuick.Controls 2.12
import "geometry.js" as Geometry

// The zoom bar under a canvas view: the zoom drop-down, the zoom buttons and slider,
// the "Keep Aspect Ratio" check box and the size box.
Rectangle {
    id: root

    property alias value: in_slider.value
    property string outSize: ""
    property bool isShowKeepAspectRatio: true
    property alias keepAspectRatio: in_keepAspectRatio.checked
    readonly property alias zoomMenu: in_zoomMenu
    readonly property alias zoomOutButton: in_zoomOut
    readonly property alias zoomInButton: in_zoomIn
    readonly property alias slider: in_slider
    readonly property alias keepAspectRatioBox: in_keepAspectRatio
    readonly property alias sizeBox: in_sizeBox

    signal clickedFitToSize()
    signal clickedFitToWidth()
    signal clickedFitToHeight()
    signal clickedScale25()
    signal clickedScale50()
    signal clickedScale75()
    signal clickedScale100()
    signal clickedZoomOut()
    signal clickedZoomIn()
    signal clickedValueChanged(real value)
    signal clickedDouble()

    height: 25
    color: "#F0F0F0"

    Row {
        id: in_row

        readonly property real itemHeight: root.height - 5
        // What the row leaves to the slider and the padding beside "Keep Aspect Ratio": both
        // give room where the canvas is narrow, so that the size box keeps its text in view.
        readonly property real spare: width - in_zoomMenu.width - in_zoomOut.width - in_zoomIn.width
                                      - (root.isShowKeepAspectRatio ? in_keepAspectRatio.implicitWidth : 0)
                                      - in_sizeText.implicitWidth - 16
        readonly property real keepAspectRatioPadding: root.isShowKeepAspectRatio ? Math.max(10, Math.min(30, spare - 80)) : 0

        anchors.centerIn: parent
        width: root.width - 15
        height: itemHeight

        SMenuScale {
            id: in_zoomMenu
            width: 80
            height: in_row.itemHeight
            text: Geometry.zoomText(in_slider.value)
            // Rows wide enough for the longest entry beside the menu's strip and margin.
            rowWidth: Math.max(140, Math.ceil(in_entryMetrics.width) + 25 + rowHeight + 6)
            menuText: ["Fit to Size", "Fit to Width", "Fit to Height", "25%", "50%", "75%", "100%"]
            onClickedMenu: {
                switch (index) {
                case 0: root.clickedFitToSize(); break
                case 1: root.clickedFitToWidth(); break
                case 2: root.clickedFitToHeight(); break
                case 3: root.clickedScale25(); break
                case 4: root.clickedScale50(); break
                case 5: root.clickedScale75(); break
                case 6: root.clickedScale100(); break
                }
            }
        }

        TextMetrics {
            id: in_entryMetrics
            text: "Fit to Height"
        }

        // The zoom buttons leave the focus where it is (a screen that the arrow keys move).
        SButtonN {
            id: in_zoomOut
            width: 30
            height: in_row.itemHeight
            focusOnPress: false
            onClicked: root.clickedZoomOut()

            Rectangle {
                anchors.centerIn: parent
                width: 14
                height: 2
                color: "#424242"
            }
        }

        Slider {
            id: in_slider
            width: Math.max(80, Math.min(170, in_row.spare - in_row.keepAspectRatioPadding))
            height: in_row.itemHeight
            from: Geometry.minimumZoom
            to: Geometry.maximumZoom
            stepSize: Geometry.zoomGrid
            snapMode: Slider.SnapAlways
            value: 1

            // The slider holds its value on its grid; a value set from outside is moved
            // to the nearest grid point before it is passed on.
            onValueChanged: {
                var onGrid = Geometry.sliderValue(value)
                if (onGrid !== value) {
                    value = onGrid
                    // Unless the slider took the grid value as equal to its own, the
                    // change above has passed it on already.
                    if (value === onGrid)
                        return
                }
                root.clickedValueChanged(value)
            }

            SFocusFrame {
                focused: in_slider.visualFocus
            }

            background: Rectangle {
                x: in_slider.leftPadding
                y: in_slider.topPadding + (in_slider.availableHeight - height) / 2
                width: in_slider.availableWidth
                height: 8
                radius: 8
                color: "#A0A0A0"
            }
        }

        SButtonN {
            id: in_zoomIn
            width: 30
            height: in_row.itemHeight
            focusOnPress: false
            onClicked: root.clickedZoomIn()

            Rectangle {
                anchors.centerIn: parent
                width: 14
                height: 2
                color: "#424242"
            }
            Rectangle {
                anchors.centerIn: parent
                width: 2
                height: 14
                color: "#424242"
            }
        }

        Item {
            width: root.isShowKeepAspectRatio ? in_keepAspectRatio.implicitWidth + in_row.keepAspectRatioPadding : 0
            height: in_row.itemHeight

            CheckBox {
                id: in_keepAspectRatio
                anchors.centerIn: parent
                height: parent.height
                visible: root.isShowKeepAspectRatio
                padding: 0
                checked: true
                text: qsTr("Keep Aspect Ratio")

                // The box is only as tall as the bar: the style's own vertical padding would
                // leave the caption a few pixels of height.
                verticalPadding: 0

                // The caption beside the indicator, not under it.
                contentItem: Item {
                    implicitWidth: in_caption.x + in_caption.implicitWidth
                    implicitHeight: in_caption.implicitHeight

                    Text {
                        id: in_caption
                        x: in_keepAspectRatio.indicator.width + in_keepAspectRatio.spacing
                        width: parent.width - x
                        height: parent.height
                        text: in_keepAspectRatio.text
                        color: "black"
                        font: in_keepAspectRatio.font
                        verticalAlignment: Text.AlignVCenter
                    }
                }

                SFocusFrame {
                    focused: in_keepAspectRatio.visualFocus
                }
            }
        }

        Rectangle {
            id: in_sizeBox
            width: Math.max(0, in_row.width - x)
            height: in_row.itemHeight
            color: "white"
            border.width: 1
            border.color: "#A0A0A0"

            Text {
                id: in_sizeText
                anchors.centerIn: parent
                text: root.outSize
                color: "black"
                font.pointSize: 8
            }

            MouseArea {
                anchors.fill: parent
                onDoubleClicked: root.clickedDouble()
            }
        }
    }
}
