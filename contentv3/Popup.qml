import QtQuick 2.12
import QtQuick.Window 2.13
import QtQuick.Controls 1.4

// A small window-modal message with "Ok" and, unless hidden, "Cancel". Closing only
// hides it. The creator's size is where it starts: a message that does not fit makes the
// window taller, up to nine tenths of the window it stands over (or of the screen); a
// message taller still scrolls, so "Ok" always stays in view. It takes the keyboard when it
// opens, with the focus on "Ok": Enter is the focused button (else "Ok"), Escape is
// "Cancel", or "Ok" where that is the only button.
Window {
    id: root

    property int popupType: 3
    property string text: ""
    property string returnValue: ""
    property alias showCancelBtn: in_cancel.visible

    signal clicked(string text)

    function ok() {
        if (popupType === 3)
            returnValue = text
        close()
        clicked(returnValue)
    }

    // The window's height for the message: the height asked for while the text and the
    // button strip fit in it (its margins may give way), else enough for both with their
    // margins, up to the ceiling.
    function fittedHeight(askedHeight, textHeight) {
        var needed = Math.ceil(textHeight) + in_column.spacing + in_buttons.height
        if (needed <= askedHeight)
            return askedHeight
        var over = transientParent ? Math.min(transientParent.height, Screen.desktopAvailableHeight)
                                   : Screen.desktopAvailableHeight
        var ceiling = Math.max(askedHeight, Math.floor(over * 0.9))
        return Math.min(ceiling, needed + 20)
    }

    function fit() {
        if (!in_size.ready)
            return
        height = fittedHeight(in_size.askedHeight, in_text.contentHeight)
    }

    title: "MyPopup"
    width: 300
    height: 100
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    flags: Qt.Dialog
    modality: Qt.WindowModal

    Component.onCompleted: {
        in_size.askedHeight = height
        in_size.ready = true
        fit()
    }
    onTextChanged: fit()
    onTransientParentChanged: fit()
    onVisibleChanged: {
        if (visible) {
            in_ok.forceActiveFocus()
            requestActivate()
        }
    }

    QtObject {
        id: in_size
        property real askedHeight: 0
        property bool ready: false
    }

    Item {
        anchors.centerIn: parent
        width: root.width - 20
        height: root.height - 20
        focus: true
        Keys.onReturnPressed: in_cancel.activeFocus ? root.close() : root.ok()
        Keys.onEnterPressed: in_cancel.activeFocus ? root.close() : root.ok()
        Keys.onEscapePressed: in_cancel.visible ? root.close() : root.ok()

        Column {
            id: in_column
            anchors.centerIn: parent
            width: parent.width
            spacing: 15

            Flickable {
                id: in_message
                anchors.horizontalCenter: in_column.horizontalCenter
                width: root.width - 40
                // The whole text while it fits the window; else the room within the
                // margins, and the text scrolls.
                readonly property real room: root.height - in_column.spacing - in_buttons.height
                height: in_text.contentHeight <= room ? in_text.contentHeight : room - 20
                contentWidth: width
                contentHeight: in_text.contentHeight
                clip: true
                interactive: contentHeight > height
                boundsBehavior: Flickable.StopAtBounds

                Text {
                    id: in_text
                    width: in_message.width
                    horizontalAlignment: Text.AlignLeft
                    // A long path has no blank to break at: it breaks anywhere.
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    font.pointSize: 16
                    text: root.text
                    onContentHeightChanged: root.fit()
                }
            }

            Item {
                id: in_buttons
                width: in_column.width
                height: 27

                Row {
                    anchors.centerIn: parent
                    spacing: 15

                    Button {
                        id: in_ok
                        height: 27
                        text: "Ok"
                        onClicked: root.ok()
                        SFocusFrame {}
                    }

                    Button {
                        id: in_cancel
                        height: 27
                        text: "Cancel"
                        onClicked: root.close()
                        SFocusFrame {}
                    }
                }
            }
        }
    }
}
