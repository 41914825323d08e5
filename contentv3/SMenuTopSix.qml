import QtQuick 2.12

// The six-entry drop-down.
SMenuTopTwo {
    textSize: 13
}
