import QtQuick 2.12
import QtQuick.Window 2.12
import "dialogcount.js" as Count

// A dialog window for the holder's tests; every one made is counted (dialogcount.js).
Window {
    width: 200
    height: 100

    function open() {
        show()
    }

    Component.onCompleted: Count.made += 1
}
