import QtQuick 2.12

// The four-entry drop-down: its face keeps 14 points, its rows SMenu's 12.
SMenuTopTwo {
    textSize: 12
    in_textSize: 14
}
