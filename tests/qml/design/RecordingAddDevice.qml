import QtQuick 2.12

// Stands in for the connection page: keeps the lines written to the System Log.
Item {
    property bool isSearchByNET: false
    property var logged: []

    function log(msg) { logged.push(msg) }
    function setByNET(status) { }
    function setByCOM(port) { }
    function setDevicelist(entries) { }
    function setNET(message) { }
    function setStatus(status) { }
    function setSearchEnabledCOM(enabled) { }
}
