import QtQuick.Controls 2.12

// An entry of the kit's menus; SMenu draws it as one of its rows.
Action {
}
