import QtQuick.Controls 2.12

// The combo box of the application's Controls 2 style, unchanged.
ComboBox {
}
