import QtQuick 2.12
import Lumetra.Controls 1.0

// A whole-number field with up and down arrows, in the look and with the behaviour of the
// desktop spin box of Qt Quick Controls 1: the value follows what is typed while it is in
// range and falls back to the last value when the editing ends, a value set outside the
// range is clamped, and the arrows, the arrow keys and the wheel step it (an arrow held
// down repeats). `background` draws the frame. Built on a TextInput, it needs none of
// Controls 1 until its right-click edit menu is first opened.
FocusScope {
    id: root

    property alias value: in_validator.value
    property alias minimumValue: in_validator.minimumValue
    property alias maximumValue: in_validator.maximumValue
    property alias stepSize: in_validator.stepSize
    property alias font: in_input.font
    property alias cursorPosition: in_input.cursorPosition
    property bool activeFocusOnPress: true
    property int horizontalAlignment: Qt.AlignRight
    property Component background: null
    readonly property bool hovered: in_area.containsMouse || in_textMouse.containsMouse
                                    || in_up.containsMouse || in_down.containsMouse
    // The edit menu, once made at the first right click; null until then.
    readonly property alias editMenu: in_textMouse.menu

    signal editingFinished()

    function increment() {
        in_validator.increment()
        if (activeFocus)
            in_input.selectValue()
    }

    function decrement() {
        in_validator.decrement()
        if (activeFocus)
            in_input.selectValue()
    }

    activeFocusOnTab: true
    onActiveFocusChanged: if (activeFocus) in_input.selectValue()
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
        color: in_palette.text
        selectionColor: in_palette.highlight
        selectedTextColor: in_palette.highlightedText
        opacity: root.enabled ? 1 : 0.5
        validator: SpinValidator {
            id: in_validator
            property bool ready: false // the field follows the value once all is set
            onTextChanged: if (ready) in_input.text = text
            Component.onCompleted: {
                in_input.text = text
                ready = true
            }
        }
        onAccepted: {
            text = in_validator.text
            selectValue()
        }
        onEditingFinished: root.editingFinished()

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
}
