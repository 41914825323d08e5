import QtQuick 2.12
import QtQuick.Dialogs 1.3

// The dialog window of an SFileDialog (`owner`), made at its first open(): a page frame
// does not compile or build the Qt Quick Dialogs until a file is to be chosen.
FileDialog {
    property Item owner

    title: owner.title
    selectExisting: owner.selectExisting
    selectMultiple: false
    selectFolder: false
    nameFilters: owner.nameFilters
    onVisibleChanged: owner.visible = visible
    onAccepted: owner.chooseFile(fileUrl)
    onRejected: owner.rejected()
}
