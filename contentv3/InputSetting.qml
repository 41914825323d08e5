import QtQuick 2.12

Background {
    id: root

    property QtObject pagePR: QtObject {
        function reScaleWallSize(size) {
        }
    }

    // Builds the wall from the display setup's layout {rows, cols, monitors}.
    function createLumetra(layout) {
    }

    title: "Video Wall Layout and Input Cropping"
}
