import QtQuick 2.12
import Lumetra.Files 1.0
import "project.js" as Project

// The frame of every page: the top bar with the project buttons, the page title and the
// brand logo, and the dialogs behind the buttons. A page's own content takes the lower
// 85 % of the frame.
Item {
    id: root

    property alias title: in_title.text

    // Reads the project file at fileUrl into the display setup and design pages. A file
    // that cannot be read, is refused by WorkerCOM (too large, not UTF-8), is no JSON
    // text or fails the check changes nothing and is reported to the user. Returns
    // whether the project was opened.
    function openProject(fileUrl) {
        var path = Project.localPath(fileUrl)
        var refusal = ""
        function openFailed(message) {
            if (message[0] === "OpenFail" && message[1] === path)
                refusal = message[2]
        }
        WORKERCOM.message.connect(openFailed)
        var text = WORKERCOM.open(path)
        WORKERCOM.message.disconnect(openFailed)
        if (refusal !== "") {
            console.log("Project file refused:", path, refusal)
            tellUser(qsTr("The project file %1 cannot be opened: %2. Nothing was changed.").arg(path).arg(refusal))
            return false
        }
        if (text.indexOf("{") < 0) {
            console.log("Unvalid data")
            tellUser(text === "" ? qsTr("The project file %1 could not be read.").arg(path)
                                 : qsTr("The file %1 is not a project file.").arg(path))
            return false
        }
        var doc
        try {
            doc = JSON.parse(text)
        } catch (error) {
            console.log("Project file refused:", path, error)
            tellUser(qsTr("The project file %1 is damaged: it is not complete JSON text. Nothing was changed.").arg(path))
            return false
        }
        var problem = Project.check(doc)
        if (problem !== "") {
            console.log("Project file refused:", path, problem)
            tellUser(qsTr("The project file %1 cannot be opened: %2. Nothing was changed.").arg(path).arg(problem))
            return false
        }
        try {
            pageOutputSetting.setSaveInfo(doc)
            pageInputSetting.setSaveInfo(doc)
        } catch (error) {
            console.log("Project file not restored:", path, error)
            tellUser(qsTr("The project file %1 could not be opened completely.").arg(path))
            return false
        }
        return true
    }

    // Writes the display setup and the design to fileUrl. A file that cannot be written
    // is reported to the user. Returns whether the project was saved.
    function saveProject(fileUrl) {
        var path = Project.localPath(fileUrl)
        var text = JSON.stringify(Project.compose(pageOutputSetting.getSaveInfo(), pageInputSetting.getSaveInfo()))
        var reason = ""
        function saveFailed(message) {
            if (message[0] === "SaveFail" && message[1] === path)
                reason = message[2]
        }
        WORKERCOM.message.connect(saveFailed)
        var saved = WORKERCOM.save(path, text)
        WORKERCOM.message.disconnect(saveFailed)
        if (!saved) {
            tellUser(reason === "" ? qsTr("The project could not be saved to %1.").arg(path)
                                   : qsTr("The project could not be saved to %1: %2.").arg(path).arg(reason))
        }
        return saved
    }

    // The Save Project dialog's choice. A name that got ".vwp" after it was typed may name a
    // file that the dialog did not ask about: the user is asked before it is replaced, and
    // "Cancel" leaves it as it was.
    function saveChosen(fileUrl, suffixAdded) {
        var path = Project.localPath(fileUrl)
        if (!suffixAdded || !LocalFiles.exists(path))
            return saveProject(fileUrl)
        var component = Qt.createComponent("Popup.qml")
        var question = component.createObject(root, {
            title: "Save Project",
            text: qsTr("%1 already exists. Do you want to replace it?").arg(path),
            width: 460,
            height: 170,
            showCancelBtn: true
        })
        if (question === null) {
            console.log("Error creating object:", component.errorString())
            return false
        }
        question.clicked.connect(function() { root.saveProject(fileUrl) })
        question.closing.connect(function() { question.destroy() })
        question.show()
        return false
    }

    function tellUser(text) {
        showMessage(text, 460, 170)
    }

    width: 1300
    height: 800

    Rectangle {
        anchors.fill: parent
        color: "#383838"
    }

    Item {
        id: in_topBar
        width: parent.width
        height: parent.height * 0.15

        Rectangle {
            id: in_band
            y: in_topBar.height - 29
            width: parent.width
            height: 19
            color: "#8DC63F"
        }

        SShadow {
            anchors.fill: in_band
            source: in_band
            transparentBorder: true
            color: "#5E5F5E"
            radius: 8
            samples: 17
            spread: 0
            horizontalOffset: 2
            verticalOffset: 4
        }

        Row {
            id: in_buttons
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 40
            anchors.left: parent.left
            // Clear of the navigation panel's chevron (50 x 50 over the page's top left
            // corner) where the top bar is too low to keep the buttons below it.
            anchors.leftMargin: in_topBar.height - 40 - 35 < 50 ? 70 : 20
            spacing: 10

            SButtonS {
                width: 100
                height: 35
                onClicked: in_newProject.open()
                SText {
                    anchors.centerIn: parent
                    text: "New Project"
                }
            }

            SButtonS {
                width: 100
                height: 35
                onClicked: in_openDialog.open()
                SText {
                    anchors.centerIn: parent
                    text: "Open Project"
                }
            }

            SButtonS {
                width: 100
                height: 35
                onClicked: in_saveDialog.open()
                SText {
                    anchors.centerIn: parent
                    text: "Save Project"
                }
            }
        }

        SText {
            id: in_title

            // Centred, but never over the buttons nor the logo: where the bar is too narrow
            // for the whole title it starts right of the buttons and its font shrinks.
            readonly property real leftLimit: in_buttons.x + in_buttons.width + 20
            readonly property real rightLimit: in_topBar.width - in_logo.width - 15 - 20

            x: Math.max((in_topBar.width - in_logo.width - width) / 2, leftLimit)
            y: (in_topBar.height - 29 - height) / 2
            width: Math.min(implicitWidth, Math.max(0, rightLimit - leftLimit))
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 8
            textSize: 25
            font.bold: true
            color: "#FFFFFF"
        }

        Image {
            id: in_logo
            // At least 30 high while the bar has room for it above the band (a low window).
            height: Math.max(in_topBar.height - 78, Math.min(30, in_topBar.height - 42))
            width: height * 321 / 105
            y: (in_topBar.height - 20 - height) / 2
            anchors.right: parent.right
            anchors.rightMargin: in_title.implicitWidth > in_topBar.width - width - 35 ? 15 : 35
            source: "../imagesv2/Zentik-Logo.png"
        }
    }

    SFileDialog {
        id: in_openDialog
        title: "Open Project"
        selectExisting: true
        nameFilters: ["Video Wall Project File (*.vwp)"]
        onAccepted: root.openProject(fileUrl)
    }

    SFileDialog {
        id: in_saveDialog
        title: "Save Project"
        selectExisting: false
        nameFilters: ["Video Wall Project File (*.vwp)"]
        defaultSuffix: "vwp"
        onAccepted: root.saveChosen(fileUrl, suffixAdded)
    }

    // Made ahead while the page is shown, or else at the first press.
    SDialogHolder {
        id: in_newProject
        source: "SNewProject.qml"
        prepareAhead: root.visible
    }

    Connections {
        target: in_newProject.dialog
        function onClickedOK(arg) { pageOutputSetting.initData(arg) }
    }
}
