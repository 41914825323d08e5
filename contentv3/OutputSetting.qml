import QtQuick 2.12

Background {
    id: root

    function initData(arg) {
    }

    title: "Output/Display Settings"
}
