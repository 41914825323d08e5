import QtQuick 2.12

// Stands in for the connection page and records every call the main window makes.
Item {
    property bool isSearchByNET: true
    property var calls: []

    function log(msg) { calls.push(["log", msg]) }
    function setByNET(status) { calls.push(["setByNET", status]) }
    function setByCOM(port) { calls.push(["setByCOM", port]) }
    function setDevicelist(entries) { calls.push(["setDevicelist", Array.prototype.slice.call(entries)]) }
    function setNET(message) { calls.push(["setNET", Array.prototype.slice.call(message)]) }
    function setStatus(status) { calls.push(["setStatus", status]) }
    function setSearchEnabledCOM(enabled) { calls.push(["setSearchEnabledCOM", enabled]) }
}
