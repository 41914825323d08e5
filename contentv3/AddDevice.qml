import QtQuick 2.12

Background {
    id: root

    property bool isSearchByNET: true

    function log(msg) {
        in_log.log(msg)
    }

    function setByNET(status) {
    }

    function setByCOM(port) {
    }

    function setDevicelist(entries) {
    }

    function setNET(message) {
    }

    function setStatus(status) {
    }

    function setSearchEnabledCOM(enabled) {
    }

    title: "Connect to Brenvo"

    PageLog {
        id: in_log
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 15
        height: parent.height * 0.3
    }
}
