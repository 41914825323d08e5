import QtQuick 2.12
import QtQuick.Window 2.12
import "filedialog.js" as Rules

// A file dialog to open or save one file. Qt shows the desktop's own dialog where its
// platform theme offers one (on Linux the GTK dialog of the gtk3 theme, which main.cpp
// chooses), else the Qt Quick Dialogs window, opened large enough to read names and the
// filter. It opens in the home folder, then in the folder of the last file chosen in the
// same group. The dialog itself (SFileDialogWindow.qml) is made on the first open().
// While it is shown, this item's visible is true.
Item {
    id: root

    property string title: ""
    // true to open an existing file, false to name a file to save.
    property bool selectExisting: true
    readonly property bool selectMultiple: false
    readonly property bool selectFolder: false
    property var nameFilters: []
    // Added to a name typed for saving that has no extension (without the dot).
    property string defaultSuffix: ""
    // Dialogs of one group share their last folder.
    property string folderGroup: nameFilters.join(";;")
    // The folder the dialog opens in (empty until the first open()).
    readonly property url folder: in_state.dialog ? in_state.dialog.folder : ""
    // The file chosen last, the suffix rule applied.
    property url fileUrl: ""
    // Whether fileUrl got the default suffix: then it names a file that the dialog did
    // not check (a desktop dialog asks about replacing only the name as typed).
    property bool suffixAdded: false
    // The dialog itself, once made.
    readonly property alias dialog: in_state.dialog

    signal accepted()
    signal rejected()

    function open() {
        if (!in_state.dialog)
            in_state.dialog = Qt.createComponent("SFileDialogWindow.qml").createObject(root, { owner: root })
        in_state.dialog.folder = Rules.startFolder(folderGroup, in_state.dialog.shortcuts.home)
        in_state.dialog.open()
        // The Qt Quick window takes its small natural size when shown; the desktop's
        // dialog chooses its own.
        in_state.dialog.width = Math.min(900, Screen.desktopAvailableWidth - 40)
        in_state.dialog.height = Math.min(600, Screen.desktopAvailableHeight - 40)
    }

    function close() {
        if (in_state.dialog)
            in_state.dialog.close()
    }

    function reject() {
        if (in_state.dialog)
            in_state.dialog.reject()
    }

    // What accepting url in the dialog does.
    function chooseFile(url) {
        var chosen = selectExisting ? String(url) : Rules.withDefaultSuffix(url, defaultSuffix)
        Rules.remember(folderGroup, chosen)
        suffixAdded = chosen !== String(url)
        fileUrl = chosen
        accepted()
    }

    visible: false
    width: 0
    height: 0

    QtObject {
        id: in_state
        property QtObject dialog: null
    }
}
