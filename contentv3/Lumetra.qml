import QtQuick 2.12

Item {
    id: root
    width: 1490
    height: 900
}
