import QtQuick 2.12

// One slot of a controller: the display model placed there, its sizes in millimetres and
// the screen number (0 while the slot is empty or not yet numbered).
Item {
    property int index: 1
    property int indexUnique: 0
    property string manufacturer: ""
    property string model: ""
    property real bezelTop: 0
    property real bezelBottom: 0
    property real bezelLeft: 0
    property real bezelRight: 0
    property real displayAreaWidth: 0
    property real displayAreaHeight: 0
}
