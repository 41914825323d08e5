import QtQuick 2.12
import QtQuick.Window 2.12

// Keeps the keyboard inside `area` while `active`, as a modal dialog or an overlay holds
// it: Tab past the area's last control comes round to its first, Shift+Tab before its first
// to its last, and a focus sent anywhere else comes back to the control that had it.
// enter() gives the first control the focus.
Item {
    id: root

    property Item area: parent
    property bool active: false

    // Whether item lies within the area.
    function holds(item) {
        for (var up = item; up; up = up.parent) {
            if (up === area)
                return true
        }
        return false
    }

    // The area's own Tab stops, in their order.
    function tabStops() {
        var stops = []
        for (var item = area.nextItemInFocusChain(true); item && holds(item) && stops.indexOf(item) < 0;
             item = item.nextItemInFocusChain(true))
            stops.push(item)
        return stops
    }

    function enter() {
        var stops = tabStops()
        if (stops.length > 0)
            stops[0].forceActiveFocus(Qt.TabFocusReason)
        else
            area.forceActiveFocus()
    }

    function keepFocus() {
        var item = area.Window.activeFocusItem
        if (!active || !item)
            return
        if (holds(item)) {
            in_state.last = item
            return
        }
        var stops = tabStops()
        if (stops.length === 0) {
            area.forceActiveFocus()
            return
        }
        // The stop that had the focus last.
        var from = null
        for (var up = in_state.last; up && !from; up = up.parent) {
            if (stops.indexOf(up) >= 0)
                from = up
        }
        var target = from === stops[stops.length - 1] ? stops[0]
                   : from === stops[0] ? stops[stops.length - 1]
                   : from ? from : stops[0]
        target.forceActiveFocus(Qt.TabFocusReason)
    }

    onActiveChanged: in_state.last = null

    QtObject {
        id: in_state
        property Item last: null
    }

    Connections {
        target: root.active ? root.area.Window.window : null
        function onActiveFocusItemChanged() { root.keepFocus() }
    }
}
