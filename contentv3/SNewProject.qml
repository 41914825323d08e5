import QtQuick 2.12
import QtQuick.Controls 2.12 as Controls2
import QtQuick.Dialogs 1.3

// "New Project": a list of wall templates. OK reports the chosen template's rows and
// columns as strings, or 0 and 0 for "Customize". The list has the focus: the arrows move
// through it, Enter or a double click on a template is OK, Escape is Cancel.
Dialog {
    id: root

    signal clickedOK(var arg)
    signal clickedCancel()

    title: "New Project"
    width: 370
    height: 300

    contentItem: Rectangle {
        implicitWidth: 370
        implicitHeight: 300
        color: "#484848"
        // The dialog gives its content the focus when it opens; the list takes it.
        onActiveFocusChanged: if (activeFocus) in_list.forceActiveFocus()
        Keys.onReturnPressed: root.accept()
        Keys.onEnterPressed: root.accept()
        Keys.onEscapePressed: root.reject()

        Row {
            anchors.centerIn: parent
            spacing: 50

            Rectangle {
                width: 190
                height: 249
                color: "#787878"
                radius: 2

                ListView {
                    id: in_list
                    anchors.fill: parent
                    clip: true
                    focus: true
                    currentIndex: 0
                    model: in_templates

                    delegate: Item {
                        width: 182
                        height: 45

                        SText {
                            anchors.centerIn: parent
                            textSize: 12
                            text: index === in_templates.count - 1
                                  ? "Customize" : "Template: " + model.rows + " X " + model.cols
                        }

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: "black"
                        }

                        MouseArea {
                            anchors.fill: parent
                            onPressed: in_list.forceActiveFocus()
                            onClicked: in_list.currentIndex = index
                            onDoubleClicked: {
                                in_list.currentIndex = index
                                root.accept()
                            }
                        }
                    }

                    highlight: Rectangle {
                        width: in_list.width - 8
                        color: "black"
                        opacity: 0.5
                        radius: 2
                    }

                    Controls2.ScrollBar.vertical: Controls2.ScrollBar {
                        width: 8
                        policy: Controls2.ScrollBar.AlwaysOn
                    }
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                SButtonN {
                    width: 72
                    height: 23
                    text: "OK"
                    onClicked: root.accept()
                }

                SButtonN {
                    width: 72
                    height: 23
                    text: "Cancel"
                    onClicked: root.reject()
                }
            }
        }
    }

    ListModel {
        id: in_templates
        ListElement { rows: "2"; cols: "2" }
        ListElement { rows: "3"; cols: "3" }
        ListElement { rows: "4"; cols: "4" }
        ListElement { rows: "1"; cols: "2" }
        ListElement { rows: "1"; cols: "3" }
        ListElement { rows: "1"; cols: "4" }
        ListElement { rows: "2"; cols: "1" }
        ListElement { rows: "3"; cols: "1" }
        ListElement { rows: ""; cols: "" }
    }

    onAccepted: {
        var last = in_templates.count - 1
        var entry = in_templates.get(in_list.currentIndex)
        clickedOK(in_list.currentIndex === last ? { rows: 0, cols: 0 }
                                                : { rows: entry.rows, cols: entry.cols })
    }
    onRejected: clickedCancel()
}
