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
        return within(item, area)
    }

    function within(item, container) {
        for (var up = item; up; up = up.parent) {
            if (up === container)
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

    // Follows the focus; where it left the area, it is brought back once the change that
    // took it away is done (a focus moved while it moves would be taken again).
    function followFocus() {
        var item = area.Window.activeFocusItem
        if (!active || !item)
            return
        if (holds(item))
            in_state.last = item
        else
            Qt.callLater(bringBack)
    }

    function bringBack() {
        var item = area.Window.activeFocusItem
        if (!active || !item || holds(item))
            return
        var stops = tabStops()
        if (stops.length === 0) {
            area.forceActiveFocus()
            return
        }
        // The stop that had the focus last, and whether Tab or Shift+Tab took it from there.
        var from = null
        for (var up = in_state.last; up && !from; up = up.parent) {
            if (stops.indexOf(up) >= 0)
                from = up
        }
        var target = !from ? stops[0]
                   : within(item, from.nextItemInFocusChain(true)) ? stops[0]
                   : within(item, from.nextItemInFocusChain(false)) ? stops[stops.length - 1]
                   : from
        target.forceActiveFocus(Qt.TabFocusReason)
    }

    onActiveChanged: in_state.last = null

    QtObject {
        id: in_state
        property Item last: null
    }

    Connections {
        target: root.active ? root.area.Window.window : null
        function onActiveFocusItemChanged() { root.followFocus() }
    }
}
