import QtQuick 2.12

// The seven-entry drop-down.
SMenuTopTwo {
    textSize: 13
}
