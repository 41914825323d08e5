import QtQuick 2.12

// The nine slots of one controller. A slot holds a screen exactly when its element of
// monitorPR is set; monitorPR, monitorCR and monitorBC are filled and emptied together
// with the screen rectangle, the crop rectangle and the dimension overlay.
Item {
    id: root

    readonly property var monitors: [m1, m2, m3, m4, m5, m6, m7, m8, m9]
    property var monitorPR: [null, null, null, null, null, null, null, null, null]
    property var monitorCR: [null, null, null, null, null, null, null, null, null]
    property var monitorBC: [null, null, null, null, null, null, null, null, null]

    // Whether slot (0 to 8) holds a screen.
    function holds(slot) {
        return monitorPR[slot] !== null && monitorPR[slot] !== undefined
    }

    // Fills the slot entry monitors[record.index] with the record's display model; the
    // screen is numbered later.
    function setSingle(record) {
        var monitor = monitors[record.index]
        monitor.indexUnique = 0
        monitor.manufacturer = record.manufacturer
        monitor.model = record.model
        monitor.bezelTop = record.bezelTop
        monitor.bezelBottom = record.bezelBottom
        monitor.bezelLeft = record.bezelLeft
        monitor.bezelRight = record.bezelRight
        monitor.displayAreaWidth = record.displayAreaWidth
        monitor.displayAreaHeight = record.displayAreaHeight
    }

    Monitor { id: m1; index: 1 }
    Monitor { id: m2; index: 2 }
    Monitor { id: m3; index: 3 }
    Monitor { id: m4; index: 4 }
    Monitor { id: m5; index: 5 }
    Monitor { id: m6; index: 6 }
    Monitor { id: m7; index: 7 }
    Monitor { id: m8; index: 8 }
    Monitor { id: m9; index: 9 }
}
