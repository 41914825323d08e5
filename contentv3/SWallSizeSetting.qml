import QtQuick 2.12

Item {
    id: root

    signal clickedOK(var arg)

    visible: false
}
