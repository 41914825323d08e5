import QtQuick 2.12
import "monitors.js" as Monitors

// The catalogue panel: makers and their models from the catalogue, the chosen model's
// name, display area and bezels, and the dialogs that add, change and delete models.
// valueChange() tells of a pick by the user, after the fields show the picked model.
Row {
    id: root

    property int textSize: 12
    property real mmWidth: 60
    property real inputHeight: 25
    property int spacingWidth: 5

    property alias manufacturerIndex: in_manufacturer.currentIndex
    property alias manufacturer: in_manufacturer.currentText
    property alias modelIndex: in_model.currentIndex
    property alias model: in_model.currentText
    property alias displayAreaWidth: in_displayAreaWidth.text
    property alias displayAreaHeight: in_displayAreaHeight.text
    property alias bezelTop: in_bezelTop.text
    property alias bezelBottom: in_bezelBottom.text
    property alias bezelLeft: in_bezelLeft.text
    property alias bezelRight: in_bezelRight.text
    property alias comManufacturer: in_manufacturer
    property alias comModel: in_model

    readonly property string defaultManufacturer: "LG"
    readonly property string defaultModel: "55VM5B"

    signal valueChange()

    // The catalogue back end; absent only where the panel runs without one.
    function catalogue() {
        return typeof SDATABASE === "undefined" ? null : SDATABASE
    }

    function initData(factory, typename) {
        in_manufacturer.model = []
        in_model.model = []
        var db = catalogue()
        if (!db)
            return
        var makers = db.getMonitorManufacturer()
        if (makers.length === 0)
            return
        in_manufacturer.model = makers
        var index = Math.max(0, makers.indexOf(factory))
        in_manufacturer.currentIndex = index
        setModel(makers[index], typename)
    }

    function setModel(modelname, typename) {
        var db = catalogue()
        var models = db ? db.getMonitorModel(modelname) : []
        in_model.model = models
        if (models.length === 0)
            return
        var index = Math.max(0, models.indexOf(typename))
        in_model.currentIndex = index
        getMonitor({ manufacturer: modelname, model: models[index] })
    }

    function getMonitor(arg) {
        if (!arg.manufacturer || !arg.model)
            return
        in_new_manufacturer.text = arg.manufacturer
        in_new_model.text = arg.model
        var db = catalogue()
        var values = db ? db.getMonitor(arg.manufacturer, arg.model) : []
        if (values.length === 0) {
            console.log("----------------")
            return
        }
        in_bezelTop.text = values[2]
        in_bezelBottom.text = values[3]
        in_bezelLeft.text = values[4]
        in_bezelRight.text = values[5]
        in_displayAreaWidth.text = values[6]
        in_displayAreaHeight.text = values[7]
    }

    function isProtected(maker, model) {
        return maker === defaultManufacturer && model === defaultModel
    }

    width: 420

    // The catalogue file, as start-up names it; empty where nobody named it.
    function catalogueFile() {
        return typeof CATALOGUE_FILE === "undefined" ? "" : CATALOGUE_FILE
    }

    // Through the root's message window, where the panel runs inside one.
    function tellUser(text) {
        if (typeof showMessage === "function")
            showMessage(text, 560, 240)
        else
            console.log(text)
    }

    // Seeds an empty catalogue. A count that fails (-1) is a damaged file, not an empty
    // one: nothing is written over it. A seed that fails is rolled back by the catalogue
    // and tried again at the next start. A catalogue whose folder cannot be made holds
    // nothing: the user is told which folder and why.
    function seedCatalogue(db) {
        if (db.closedReason) {
            tellUser("The display catalogue " + catalogueFile() + " cannot be kept: " + db.closedReason
                     + ". The built-in display models are missing, and display models you add are not stored. "
                     + "Let Lumetra write to that folder, or move what is in its way, then start Lumetra again.")
            return
        }
        var count = db.getMonitorCount()
        if (count < 0) {
            tellUser("The display catalogue " + catalogueFile() + " is damaged. Nothing was written to it; "
                     + "replace it with a copy that works, or remove it to start again with the built-in models.")
            return
        }
        if (count !== 0)
            return
        var entries = Monitors.getMonitors().entries
        db.saveAllMonitor(entries)
        if (entries.length > 0 && db.getMonitorCount() <= 0)
            tellUser("The built-in display models could not be stored in the catalogue " + catalogueFile()
                     + ". Nothing was stored; they are stored at the next start. Check that the disk has free space and that its folder can be written.")
    }

    // A change that the catalogue did not store is told with the system's reason; the lists
    // then show the catalogue as it is, with `maker` and `model` selected.
    function changeFailed(db, what, outcome, maker, model) {
        if (!db.writeError)
            return false
        tellUser(what + " " + catalogueFile() + ": " + db.writeError + ". " + outcome)
        initData(maker, model)
        return true
    }

    Component.onCompleted: {
        var db = catalogue()
        if (db)
            seedCatalogue(db)
        initData(defaultManufacturer, defaultModel)
    }

    Column {
        width: root.width
        spacing: 3

        Column {
            width: parent.width
            spacing: root.spacingWidth
            SText { text: "Manufacturer"; textSize: root.textSize; color: "#25B4DE" }
            SComboBox {
                id: in_manufacturer
                width: parent.width
                height: 43
                onCurrentTextChanged: {
                    if (currentIndex !== -1 && enabled)
                        root.setModel(currentText)
                }
                onActivated: root.valueChange()
            }
        }

        Item { width: 30; height: 1 }

        Column {
            width: parent.width
            spacing: root.spacingWidth
            SText { text: "Model"; textSize: root.textSize; color: "#25B4DE" }
            SComboBox {
                id: in_model
                width: parent.width
                height: 43
                onCurrentTextChanged: {
                    if (currentIndex !== -1 && enabled)
                        root.getMonitor({ manufacturer: in_manufacturer.currentText, model: currentText })
                }
                onActivated: root.valueChange()
            }
        }

        Item { width: 1; height: 15 }

        SText { text: "Display properties"; textSize: 15 }

        Column {
            width: parent.width
            spacing: root.spacingWidth
            SText { text: "Manufacturer"; textSize: root.textSize; color: "#25B4DE" }
            STextField {
                id: in_new_manufacturer
                width: parent.width
                height: root.inputHeight
                readOnly: true
            }
        }

        Item { width: 30; height: 1 }

        Column {
            width: parent.width
            spacing: root.spacingWidth
            SText { text: "Model"; textSize: root.textSize; color: "#25B4DE" }
            STextField {
                id: in_new_model
                width: parent.width
                height: root.inputHeight
                readOnly: true
            }
        }

        Item { width: 30; height: 1 }

        Row {
            Column {
                spacing: root.spacingWidth
                SText { text: "Display Width"; textSize: root.textSize; color: "#25B4DE" }
                Row {
                    spacing: 2
                    STextField {
                        id: in_displayAreaWidth
                        width: 100
                        height: root.inputHeight
                        readOnly: true
                    }
                    SText {
                        anchors.bottom: in_displayAreaWidth.bottom
                        text: "mm"
                        textSize: root.textSize
                    }
                }
            }

            Item { width: 32; height: 1 }

            Column {
                spacing: root.spacingWidth
                SText { text: "Display Height"; textSize: root.textSize; color: "#25B4DE" }
                Row {
                    spacing: 2
                    STextField {
                        id: in_displayAreaHeight
                        width: 100
                        height: root.inputHeight
                        readOnly: true
                    }
                    SText {
                        anchors.bottom: in_displayAreaHeight.bottom
                        text: "mm"
                        textSize: root.textSize
                    }
                }
            }

            Item { width: 25; height: 1 }

            SButtonS {
                id: in_help
                width: 50
                height: 50
                colorBG: "#484848"
                colorBD: "#A2A2A2"
                borderWidth: 4
                radiusValue: 8
                onClicked: pageBezelHelp.open()

                Image {
                    anchors.centerIn: parent
                    width: parent.width * 0.7
                    height: width * 80 / 75
                    source: "../imagesv2/HelpOpen.png"
                }
            }
        }

        Item { width: 30; height: 8 }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: root.width * 0.3
                height: 3
                color: "#0096FF"
            }
            SText { text: "Bezel"; textSize: 13; color: "#25B4DE" }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: root.width * 0.3
                height: 3
                color: "#0096FF"
            }
        }

        Row {
            spacing: 4

            Column {
                spacing: root.spacingWidth
                SText { text: "Top"; textSize: root.textSize; color: "#25B4DE" }
                Row {
                    spacing: 2
                    STextField { id: in_bezelTop; width: root.mmWidth; height: root.inputHeight; readOnly: true }
                    SText { anchors.bottom: in_bezelTop.bottom; text: "mm"; textSize: root.textSize }
                }
            }
            Column {
                spacing: root.spacingWidth
                SText { text: "Bottom"; textSize: root.textSize; color: "#25B4DE" }
                Row {
                    spacing: 2
                    STextField { id: in_bezelBottom; width: root.mmWidth; height: root.inputHeight; readOnly: true }
                    SText { anchors.bottom: in_bezelBottom.bottom; text: "mm"; textSize: root.textSize }
                }
            }
            Column {
                spacing: root.spacingWidth
                SText { text: "Left"; textSize: root.textSize; color: "#25B4DE" }
                Row {
                    spacing: 2
                    STextField { id: in_bezelLeft; width: root.mmWidth; height: root.inputHeight; readOnly: true }
                    SText { anchors.bottom: in_bezelLeft.bottom; text: "mm"; textSize: root.textSize }
                }
            }
            Column {
                spacing: root.spacingWidth
                SText { text: "Right"; textSize: root.textSize; color: "#25B4DE" }
                Row {
                    spacing: 2
                    STextField { id: in_bezelRight; width: root.mmWidth; height: root.inputHeight; readOnly: true }
                    SText { anchors.bottom: in_bezelRight.bottom; text: "mm"; textSize: root.textSize }
                }
            }
        }

        Item { width: 1; height: 10 }

        Item {
            width: parent.width
            height: 35

            SButtonS {
                id: in_newButton
                anchors.left: parent.left
                width: 110
                height: 35
                onClicked: {
                    var dialog = in_newDialog.get()
                    dialog.setType(1)
                    dialog.open()
                }
                SText { anchors.centerIn: parent; text: "New Display" }
            }

            SButtonS {
                id: in_modifyButton
                anchors.horizontalCenter: parent.horizontalCenter
                width: 110
                height: 35
                onClicked: {
                    var dialog = in_newDialog.get()
                    dialog.setType(2)
                    dialog.set({
                        manufacturer: in_manufacturer.currentText,
                        model: in_model.currentText,
                        displayAreaWidth: in_displayAreaWidth.text,
                        displayAreaHeight: in_displayAreaHeight.text,
                        bezelTop: in_bezelTop.text,
                        bezelBottom: in_bezelBottom.text,
                        bezelLeft: in_bezelLeft.text,
                        bezelRight: in_bezelRight.text
                    })
                    dialog.open()
                }
                SText { anchors.centerIn: parent; text: "Modify Display" }
            }

            SButtonS {
                id: in_deleteButton
                anchors.right: parent.right
                width: 110
                height: 35
                onClicked: {
                    var dialog = in_deleteDialog.get()
                    if (root.isProtected(in_manufacturer.currentText, in_model.currentText)) {
                        dialog.setType(2)
                    } else {
                        dialog.setType(1)
                        dialog.set({ manufacturer: in_manufacturer.currentText,
                                     model: in_model.currentText })
                    }
                    dialog.open()
                }
                SText { anchors.centerIn: parent; text: "Delete Display" }
            }
        }
    }

    // Made ahead while the page is shown, or else at the first press; the new-or-modify
    // dialog keeps what was typed for the next time.
    SDialogHolder {
        id: in_newDialog
        source: "SMonitorNew.qml"
        prepareAhead: root.visible
    }

    Connections {
        target: in_newDialog.dialog
        function onClickedOK(arg) {
            displayProp(arg)
            var db = root.catalogue()
            if (db) {
                if (arg.type === 1) {
                    db.saveMonitor([arg.manufacturer, arg.model, arg.bezelTop, arg.bezelBottom,
                                    arg.bezelLeft, arg.bezelRight,
                                    arg.displayAreaWidth, arg.displayAreaHeight])
                    if (root.changeFailed(db, "The display model " + arg.manufacturer + " " + arg.model
                                          + " could not be added to the catalogue",
                                          "What you typed is still in the dialog.",
                                          in_manufacturer.currentText, in_model.currentText)) {
                        in_newDialog.dialog.refused = true
                        return
                    }
                } else {
                    db.updateMonitor([arg.manufacturerOrg, arg.modelOrg, arg.manufacturer, arg.model,
                                      arg.bezelTop, arg.bezelBottom, arg.bezelLeft, arg.bezelRight,
                                      arg.displayAreaWidth, arg.displayAreaHeight])
                    if (root.changeFailed(db, "The display model " + arg.manufacturerOrg + " " + arg.modelOrg
                                          + " could not be changed in the catalogue",
                                          "Nothing was changed; what you typed is still in the dialog.",
                                          arg.manufacturerOrg, arg.modelOrg)) {
                        in_newDialog.dialog.refused = true
                        return
                    }
                }
            }
            root.initData(arg.manufacturer, arg.model)
        }
    }

    SDialogHolder {
        id: in_deleteDialog
        source: "SMonitorDelete.qml"
    }

    Connections {
        target: in_deleteDialog.dialog
        function onClickedOK(arg) {
            if (root.isProtected(arg.manufacturer, arg.model))
                return
            var db = root.catalogue()
            if (db) {
                db.delMonitor(arg.manufacturer, arg.model)
                if (root.changeFailed(db, "The display model " + arg.manufacturer + " " + arg.model
                                      + " could not be deleted from the catalogue", "Nothing was deleted.",
                                      arg.manufacturer, arg.model))
                    return
            }
            root.initData(root.defaultManufacturer, root.defaultModel)
        }
    }
}
