import QtQuick 2.12
import QtQuick.Window 2.12
import "./contentv3"

Window {
    id: mainWindow

    // The interface that the window holds and fills. The application makes it before its
    // window and hands it over here (see main.cpp); where none is given, the window makes
    // its own. Set once, when the window is made.
    property Item lumetra: null

    // The window's usual smallest size. On a smaller screen the window keeps to what the
    // screen leaves free, less room for a window manager's frame and title bar, so that
    // it can always be shown whole; the pages scroll what they cannot show at that size.
    readonly property size standardMinimum: Qt.size(1436, 840)
    readonly property size frameAllowance: Qt.size(16, 48)
    // How long after the window is shown the pages, and the dialogs of the page shown, are
    // built ahead (in ms; see PageLoader and SDialogHolder): past the first moments, which
    // stay the window's own, and before the user's first choice, which then does not wait.
    readonly property int buildAheadAfter: 2000

    // standard where the screen has room for it (or tells nothing), else what it has.
    function fitted(standard, available, allowance) {
        return available > allowance ? Math.min(standard, available - allowance) : standard
    }

    visible: true
    width: minimumWidth
    height: minimumHeight
    minimumWidth: fitted(standardMinimum.width, Screen.desktopAvailableWidth, frameAllowance.width)
    minimumHeight: fitted(standardMinimum.height, Screen.desktopAvailableHeight, frameAllowance.height)
    title: qsTr("Lumetra V2.07")

    Component.onCompleted: {
        if (lumetra)
            lumetra.parent = contentItem
        else
            lumetra = in_interface.createObject(contentItem)
        lumetra.anchors.fill = contentItem
        visibility = Window.Maximized
    }

    Component {
        id: in_interface
        Lumetra {}
    }
}
