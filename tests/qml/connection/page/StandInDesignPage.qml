import QtQuick 2.12

// Stands in for the design page: getScreens() gives the layout entries the test set.
Item {
    property var screens: []
    property QtObject pagePR: QtObject {
        function reScaleWallSize(size) {
        }
    }

    function getScreens() {
        return screens
    }

    function createLumetra(layout) {
    }
}
