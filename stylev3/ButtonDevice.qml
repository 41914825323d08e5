import QtQuick 2.12

// One controller of the design, named text + index (Device1, Device2, ...), with its
// group of nine screen slots.
Item {
    id: root

    property int index: 1
    property string text: "Device"
    property Item monitorGroup

    // Emitted with each dimension overlay that the controller removes.
    signal delMonitorBC(var delID)

    function setSingle(record) {
        monitorGroup.setSingle(record)
    }

    // Removes the controller's screens, then its slot group and itself a little later.
    function destroyItem() {
        var group = monitorGroup
        var slot
        for (slot = 0; slot < 9; ++slot) {
            var overlay = group.monitorBC[slot]
            if (overlay) {
                delMonitorBC(overlay)
                overlay.destroy()
                group.monitorBC[slot] = null
            }
        }
        for (slot = 0; slot < 9; ++slot) {
            if (group.monitorPR[slot])
                group.monitorPR[slot].destroy()
            group.monitorPR[slot] = null
        }
        for (slot = 0; slot < 9; ++slot) {
            if (group.monitorCR[slot])
                group.monitorCR[slot].destroy()
            group.monitorCR[slot] = null
        }
        group.destroy(100)
        root.destroy(200)
    }
}
