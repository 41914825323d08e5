import QtQuick 2.12
import Lumetra.Controls 1.0

// A whole-number field with up and down arrows, in the look of the desktop spin box of Qt
// Quick Controls 1. A typed number becomes the value once, when the typing ends (Enter,
// Tab, the focus leaving the box); until then the value stays as it was. A text that can
// be no value of the box shows in red: Enter leaves it standing, and leaving the box
// brings the value's own text back. A value set outside the range is clamped, and the
// arrows, the arrow keys and the wheel step at once (an arrow held down repeats), from the
// typed number where there is one. `background` draws the frame. Built on a TextInput, it
// needs none of Controls 1 until its right-click edit menu is first opened.
FocusScope {
    id: root

    property alias value: in_model.value
    property alias minimumValue: in_model.minimumValue
    property alias maximumValue: in_model.maximumValue
    property alias stepSize: in_model.stepSize
    property alias font: in_input.font
    property alias cursorPosition: in_input.cursorPosition
    property bool activeFocusOnPress: true
    property int horizontalAlignment: Qt.AlignRight
    property Component background: null
    readonly property bool hovered: in_area.containsMouse || in_textMouse.containsMouse
                                    || in_up.containsMouse || in_down.containsMouse
    // The edit menu, once made at the first right click; null until then.
    readonly property alias editMenu: in_textMouse.menu
    // The value, its range and the check of what is typed.
    readonly property SpinBoxModel valueModel: SpinBoxModel {
        id: in_model
        property bool ready: false // the field follows the value once all is set
        // A new value shows at once, selected while the box has the focus (as on Tab).
        onTextChanged: {
            if (!ready)
                return
            in_input.text = text
            if (root.activeFocus)
                in_input.selectValue()
        }
        Component.onCompleted: {
            in_input.text = text
            ready = true
        }
    }

    // The typing has ended: its number, where it was one, is the value.
    signal editingFinished()
    // Enter took the typed number (or confirmed the value standing).
    signal accepted()

    // A step goes from the typed number where there is one.
    function increment() {
        finishTyping()
        in_model.increment()
        if (activeFocus)
            in_input.selectValue()
    }

    function decrement() {
        finishTyping()
        in_model.decrement()
        if (activeFocus)
            in_input.selectValue()
    }

    // The end of the typing: the number becomes the value; a text that is none gives way to
    // the value's own text.
    function finishTyping() {
        var typed = in_input.text !== in_model.text
        if (typed)
            in_model.take(in_input.text)
        in_input.text = in_model.text
        if (typed)
            editingFinished()
    }

    activeFocusOnTab: true
    onActiveFocusChanged: {
        if (activeFocus)
            in_input.selectValue()
        else
            finishTyping()
    }
    Keys.onUpPressed: increment()
    Keys.onDownPressed: decrement()

    SystemPalette {
        id: in_palette
        colorGroup: root.enabled ? SystemPalette.Active : SystemPalette.Disabled
    }

    Loader {
        anchors.fill: parent
        sourceComponent: root.background
    }

    MouseArea {
        id: in_area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: if (root.activeFocusOnPress) in_input.forceActiveFocus()
        onWheel: {
            if (wheel.angleDelta.y > 0)
                root.increment()
            else
                root.decrement()
        }
    }

    TextInput {
        id: in_input

        // The desktop style's margins: half the text's height on the left, room for the
        // arrows on the right.
        readonly property int contentHeightHint: Math.max(implicitHeight, 16)
        readonly property int arrowsWidth: Math.max(22, Math.round(contentHeightHint))

        function selectValue() {
            select(0, text.length)
        }

        anchors.fill: parent
        anchors.leftMargin: Math.round(contentHeightHint / 2)
        anchors.rightMargin: arrowsWidth
        anchors.topMargin: 1
        focus: true
        clip: contentWidth > width
        activeFocusOnPress: root.activeFocusOnPress
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: Qt.AlignVCenter
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        selectByMouse: true
        renderType: Text.NativeRendering
        color: acceptableInput ? in_palette.text : "red"
        selectionColor: in_palette.highlight
        selectedTextColor: in_palette.highlightedText
        opacity: root.enabled ? 1 : 0.5
        validator: in_model.validator
        // Enter with a number: it becomes the value. Enter with a text that is none leaves
        // it standing in red (TextInput then does not accept).
        onAccepted: {
            root.finishTyping()
            selectValue()
            root.accepted()
        }

        SEditMenuArea {
            id: in_textMouse
            anchors.fill: parent
            field: in_input
        }
    }

    // The arrows: the upper and the lower half of the right margin.
    SSpinBoxArrow {
        id: in_up
        x: root.width - width
        width: in_input.arrowsWidth
        height: root.height / 2 + 1
        source: "../imagesv2/spin-up.png"
        imageOffset: 1
        boxEnabled: root.enabled
        onPressed: if (root.activeFocusOnPress) in_input.forceActiveFocus()
        onStep: root.increment()
    }

    SSpinBoxArrow {
        id: in_down
        x: root.width - width
        y: root.height / 2
        width: in_input.arrowsWidth
        height: root.height / 2
        source: "../imagesv2/spin-down.png"
        imageOffset: -2
        boxEnabled: root.enabled
        onPressed: if (root.activeFocusOnPress) in_input.forceActiveFocus()
        onStep: root.decrement()
    }

    SFocusFrame {
        keyboardOnly: false
    }
}
