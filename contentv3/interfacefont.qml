pragma Singleton
import QtQuick 2.12

// The typeface of the interface's texts, loaded once for all of them; registered as the
// singleton InterfaceFont of Lumetra.Controls.
FontLoader {
    source: "../fonts/Roboto-Regular.ttf"
}
