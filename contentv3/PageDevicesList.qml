import QtQuick 2.12
import "../stylev3"

// The controllers of the design, in order; a controller's position k gives its screens
// the numbers 9k + 1 to 9k + 9. Never shown: it only holds the model.
Item {
    id: root

    property var devices: []
    property var currentDevice: null
    readonly property int maximumDevices: 16

    // Every controller's delMonitorBC comes out here.
    signal clickedDelMonitorBC(var delID)

    // Appends a controller with a new, empty slot group and makes it the current one.
    // Returns it, or null when it cannot be made.
    function create() {
        var device = in_private.makeDevice(devices.length + 1)
        if (device === null)
            return null
        devices = devices.concat([device])
        currentDevice = device
        return device
    }

    // Appends count controllers as count calls of create() would, and gives the list its
    // new length once: opening a project makes one controller for each of its screens.
    function createMany(count) {
        var made = []
        for (var i = 0; i < count; ++i) {
            var device = in_private.makeDevice(devices.length + made.length + 1)
            if (device !== null)
                made.push(device)
        }
        if (made.length === 0)
            return
        devices = devices.concat(made)
        currentDevice = made[made.length - 1]
    }

    // Appends a controller while the design has fewer than 16.
    function addDevice() {
        if (devices.length < maximumDevices)
            return create()
        return null
    }

    // Removes every controller and its screens. The screens leave the design at once
    // and are hidden; destroying them (as long as making them) waits until the design
    // that replaces them has been shown: see destroyRetiredLater.
    function delAll() {
        currentDevice = null
        var old = devices
        devices = []
        for (var i = 0; i < old.length; ++i)
            old[i].destroyItem(in_private.retired)
        destroyRetiredLater()
    }

    // Destroys the removed screens a little after now; a layout operation calls it when
    // it is done, so that its first frame comes first.
    function destroyRetiredLater() {
        if (in_private.retired.length > 0)
            in_reaper.restart()
    }

    function getCurrentDevice() {
        return currentDevice ? currentDevice : ""
    }

    function getMonitorsPR() {
        return in_private.collect(function (group) { return group.monitorPR })
    }

    function getMonitorsCR() {
        return in_private.collect(function (group) { return group.monitorCR })
    }

    // The controller that holds screen number indexUnique becomes the current one;
    // 0 (no screen) changes nothing.
    function reSelectedByUnique(indexUnique) {
        if (indexUnique === 0)
            return
        for (var k = 0; k < devices.length; ++k) {
            var group = devices[k].monitorGroup
            for (var slot = 0; slot < 9; ++slot) {
                if (group.holds(slot) && group.monitors[slot].indexUnique === indexUnique) {
                    currentDevice = devices[k]
                    return
                }
            }
        }
    }

    visible: false

    Timer {
        id: in_reaper
        interval: 300
        onTriggered: {
            in_private.destroyRetired()
            in_collector.restart()
        }
    }

    // The replaced design's garbage is collected while the new one is looked at, right
    // after its objects are gone, and not by the next layout operation that happens to
    // allocate enough to start a collection.
    Timer {
        id: in_collector
        interval: 0
        onTriggered: gc()
    }

    QtObject {
        id: in_private

        // Screen rectangles, crop rectangles and overlays removed and not yet destroyed.
        property var retired: []

        function destroyRetired() {
            var list = retired
            retired = []
            for (var i = 0; i < list.length; ++i) {
                if (list[i])
                    list[i].destroy()
            }
        }

        // The two components of a controller, loaded at the first one made.
        property var groupComponent: null
        property var deviceComponent: null

        // A controller numbered index with a new, empty slot group, or null.
        function makeDevice(index) {
            if (groupComponent === null)
                groupComponent = Qt.createComponent("../stylev3/MonitorGroup.qml")
            if (deviceComponent === null)
                deviceComponent = Qt.createComponent("../stylev3/ButtonDevice.qml")
            var group = make(groupComponent, {})
            if (group === null)
                return null
            var device = make(deviceComponent, {
                text: "Device",
                index: index,
                monitorGroup: group
            })
            if (device === null) {
                group.destroy()
                return null
            }
            device.delMonitorBC.connect(root.clickedDelMonitorBC)
            return device
        }

        function make(component, properties) {
            if (component.status !== Component.Ready) {
                console.log("Error loading component:", component.errorString())
                return null
            }
            var object = component.createObject(in_column, properties)
            if (object === null)
                console.log("Error creating object")
            return object
        }

        // The parts of every placed screen, by controller and within it by slot.
        function collect(partsOf) {
            var list = []
            for (var k = 0; k < root.devices.length; ++k) {
                var group = root.devices[k].monitorGroup
                var parts = partsOf(group)
                for (var slot = 0; slot < 9; ++slot) {
                    if (group.holds(slot))
                        list.push(parts[slot])
                }
            }
            return list
        }
    }

    Column {
        id: in_column
    }
}
