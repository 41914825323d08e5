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
    // With a list, the screen rectangles, crop rectangles and overlays are hidden and
    // put into it instead of being destroyed at once: whoever passes it destroys them.
    function destroyItem(retired) {
        var group = monitorGroup
        var slot
        for (slot = 0; slot < 9; ++slot) {
            var overlay = group.monitorBC[slot]
            if (overlay) {
                delMonitorBC(overlay)
                in_private.remove(overlay, retired)
                group.monitorBC[slot] = null
            }
        }
        for (slot = 0; slot < 9; ++slot) {
            if (group.monitorPR[slot])
                in_private.remove(group.monitorPR[slot], retired)
            group.monitorPR[slot] = null
        }
        for (slot = 0; slot < 9; ++slot) {
            if (group.monitorCR[slot])
                in_private.remove(group.monitorCR[slot], retired)
            group.monitorCR[slot] = null
        }
        group.destroy(100)
        root.destroy(200)
    }

    QtObject {
        id: in_private

        function remove(item, retired) {
            if (retired) {
                item.visible = false
                retired.push(item)
            } else {
                item.destroy()
            }
        }
    }
}
