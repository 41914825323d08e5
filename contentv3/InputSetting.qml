import QtQuick 2.12

Background {
    id: root

    property QtObject pagePR: QtObject {
        function reScaleWallSize(size) {
        }
    }

    title: "Video Wall Layout and Input Cropping"
}
