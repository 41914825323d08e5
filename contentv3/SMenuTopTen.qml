import QtQuick 2.12

// The ten-entry drop-down.
SMenuTopTwo {
    textSize: 12
}
