import QtQuick 2.12
import QtQuick.Window 2.12

// The root of the interface: the navigation panel over the three pages, the wall-size
// dialog, and the dispatch of every message of the two links to the pages. Components
// reach its functions and the page ids below by their unqualified names.
Item {
    id: root

    // The design and connection pages are built when they are first shown or reached; their
    // names reach them (or, until they are built, a stand-in that builds them at once).
    readonly property var pageInputSetting: in_designPage.page
    readonly property var pageAddDevice: in_connectionPage.page
    // The same for the wall size dialog.
    readonly property var pageWallSizeSetting: in_wallSizeDialog.page
    readonly property bool pagesBuilt: in_designPage.status === Loader.Ready
                                       && in_connectionPage.status === Loader.Ready
    // false builds every page before the interface is complete (hosts that test one page).
    property bool buildPagesOnFirstUse: true

    width: 1490
    height: 900

    function openPage(index) {
        pageLeft.currentIndex = index
    }

    // The short text of a resolution index (0 to 5); anything else reads as 1080p.
    function getResolutionText(currentResolution) {
        var texts = ["4K60(444)", "4K60(420)", "4K30(444)", "1920x1080P", "1280x720P", "1920x1080P"]
        var text = texts[currentResolution]
        return text === undefined ? "1920x1080P" : text
    }

    // Sends one command list over the link of the connection page's last search.
    function sendCommandAddr(address, cmd) {
        console.log("sendCommandAddr:" + address + " cmd:" + cmd)
        if (pageAddDevice.isSearchByNET)
            WORKERNET.sendCommand(address, cmd)
        else
            WORKERCOM.sendCommand(address, cmd)
    }

    // Diagnostics: every enumerable property of obj, then obj as JSON, on one line.
    function displayProp(obj) {
        var line = ""
        for (var name in obj)
            line += name + ": " + obj[name] + ", "
        console.log(line + JSON.stringify(obj))
    }

    // The messages that both links send and that are handled alike for either.
    function dispatchCommonMessage(message) {
        switch (message[0]) {
        case "HIP":
        case "NMK":
        case "RIP":
        case "DHCP":
            pageAddDevice.setNET(message)
            break
        case "SetEDIDError":
            showMessage("EDID is set to copy out1 by DIP switch 5, please change it to 0 (software).", 380, 130)
            break
        case "SetTimingError":
            showMessage("Timing is set by DIP switch 3&4, please change them to 00 (software).", 380, 130)
            break
        case "LOGSEND":
            logLine(message, "Send command '", "' success")
            break
        case "LOGSENDFail":
            logLine(message, "Send command '", "' fail")
            break
        case "LOGResponse":
            logLine(message, "Received data '", "' from device")
            break
        }
    }

    // Logs the protocol line that a message carries; a message without one logs nothing.
    function logLine(message, before, after) {
        if (message.length < 2)
            return
        pageAddDevice.log(before + String(message[1]).trim() + after)
    }

    // A window-modal message over the main window; each call opens one more. A message
    // asked for before the main window is shown (the catalogue's, at start-up) waits for
    // it: a dialog made without its window would never be seen.
    function showMessage(text, width, height) {
        if (!in_waitingMessages.windowShown) {
            in_waitingMessages.list.push({ text: text, width: width, height: height })
            return
        }
        var component = Qt.createComponent("Popup.qml")
        if (component.status !== Component.Ready) {
            if (component.status === Component.Error)
                console.log("Error loading component:", component.errorString())
            return
        }
        var popup = component.createObject(root, {
            title: "Message",
            text: text,
            width: width,
            height: height,
            showCancelBtn: false
        })
        if (popup === null) {
            console.log("Error creating object")
            return
        }
        dialogConnection.target = popup
        popup.show()
    }

    QtObject {
        id: in_waitingMessages

        property var list: []
        readonly property bool windowShown: root.Window.window !== null && root.Window.window.visible

        onWindowShownChanged: {
            if (!windowShown)
                return
            var waiting = list
            list = []
            for (var i = 0; i < waiting.length; ++i)
                root.showMessage(waiting[i].text, waiting[i].width, waiting[i].height)
        }
    }

    // Where the window asks for it (its buildAheadAfter, in ms after it is shown), the design
    // and connection pages are built ahead, in small steps between frames, so that their
    // first showing does not wait for them.
    Timer {
        readonly property var window: root.Window.window
        interval: window && window.buildAheadAfter > 0 ? window.buildAheadAfter : 0
        running: interval > 0 && in_waitingMessages.windowShown && !root.pagesBuilt
        onTriggered: {
            in_designPage.prepare()
            in_connectionPage.prepare()
        }
    }

    FontLoader {
        id: fontNimbusSanL
        source: "../fonts/Roboto-Regular.ttf"
    }

    Item {
        anchors.right: parent.right
        width: root.width - pageLeft.width
        height: root.height

        OutputSetting {
            id: pageOutputSetting
            anchors.fill: parent
            visible: pageLeft.currentIndex === 0
        }

        PageLoader {
            id: in_designPage
            anchors.fill: parent
            active: !root.buildPagesOnFirstUse
            visible: pageLeft.currentIndex === 1
            source: "InputSetting.qml"
        }

        PageLoader {
            id: in_connectionPage
            anchors.fill: parent
            active: !root.buildPagesOnFirstUse
            visible: pageLeft.currentIndex === 2
            source: "AddDevice.qml"
        }
    }

    Item {
        id: pageLeft

        property int currentIndex: 0
        property bool isExpanded: true

        width: isExpanded ? 206 : 50
        height: root.height

        Rectangle {
            id: in_panel
            anchors.fill: parent
            color: "#484848"
        }

        SShadow {
            anchors.fill: in_panel
            source: in_panel
            transparentBorder: true
            color: "#313131"
            radius: 8
            samples: 17
            spread: 0
            horizontalOffset: 4
            verticalOffset: 2
        }

        Column {
            width: parent.width

            Item {
                width: 1
                height: pageLeft.isExpanded ? 35 + 130 * 234 / 412 : 35
            }

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 130
                height: 130 * 234 / 412
                visible: pageLeft.isExpanded
                source: "../imagesv2/Brenvo-Logo-Updated-White.png"
            }

            Item {
                width: 1
                height: 25
            }

            Repeater {
                // Every entry shows a picture per state: white, or dark grey on the green of
                // the current entry (drawn that way, so that no shader effect tints them).
                model: [
                    { label: "Display Setup", icon: "../imagesv2/DisplaySetup_white.png",
                      currentIcon: "../imagesv2/DisplaySetup_black.png" },
                    { label: "Design Video Wall", icon: "../imagesv2/DesignLumetra.svg",
                      currentIcon: "../imagesv2/DesignLumetra_dark.svg" },
                    { label: "Connect to Brenvo", icon: "../imagesv2/ConnecttoBrenvo.svg",
                      currentIcon: "../imagesv2/ConnecttoBrenvo_dark.svg" }
                ]

                delegate: Rectangle {
                    readonly property bool isCurrent: pageLeft.currentIndex === index
                    readonly property color ink: isCurrent ? "#484848" : "#FFFFFF"

                    width: pageLeft.width
                    height: 57
                    color: isCurrent ? "#8DC63F" : "transparent"

                    Row {
                        anchors.verticalCenter: parent.verticalCenter

                        Item {
                            width: 13
                            height: 1
                        }

                        Image {
                            anchors.verticalCenter: parent.verticalCenter
                            width: index === 0 ? 20 * 152 / 96 : 25
                            height: index === 0 ? 20 : 25
                            sourceSize: Qt.size(width, height)
                            source: isCurrent ? modelData.currentIcon : modelData.icon
                        }

                        Item {
                            width: 10
                            height: 1
                        }

                        SText {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: pageLeft.isExpanded
                            textSize: 14
                            color: ink
                            text: modelData.label
                        }
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: pageLeft.currentIndex = index
                    }

                    SFocusButton {
                        onClicked: pageLeft.currentIndex = index
                    }
                }
            }
        }

        Item {
            x: pageLeft.width
            width: 50
            height: 50

            // The chevrons are drawn white.
            Image {
                anchors.centerIn: parent
                width: 39
                height: 39
                sourceSize: Qt.size(width, height)
                source: pageLeft.isExpanded ? "../imagesv2/chevron_left.svg"
                                            : "../imagesv2/chevron_right.svg"
            }

            MouseArea {
                anchors.fill: parent
                onClicked: pageLeft.isExpanded = !pageLeft.isExpanded
            }

            SFocusButton {
                onClicked: pageLeft.isExpanded = !pageLeft.isExpanded
            }
        }
    }

    // The links exist only in the application; a host that loads the interface without
    // them (a tool, a test of one page) gets no dispatch rather than errors.
    Connections {
        target: typeof WORKERNET !== "undefined" ? WORKERNET : null

        function onMessage(message) {
            switch (message[0]) {
            case "SearchDeviceByNET":
                pageAddDevice.setByNET(1)
                break
            case "DEVICELIST":
                pageAddDevice.setDevicelist(message.slice(1))
                break
            case "ConnectSuccess":
                break
            case "ConnectFail":
                // A connection left over from before a serial search is not that search.
                if (!pageAddDevice.isSearchByNET)
                    break
                pageAddDevice.log("Search device fail")
                pageAddDevice.setByNET(3)
                break
            case "SetResolutionSuccess":
                break
            default:
                root.dispatchCommonMessage(message)
            }
        }
    }

    Connections {
        target: typeof WORKERCOM !== "undefined" ? WORKERCOM : null

        function onMessage(message) {
            switch (message[0]) {
            case "SearchDeviceByCOM":
                pageAddDevice.log("Find device on " + message[1])
                pageAddDevice.setByCOM(message[1])
                break
            case "DEVICELIST":
                pageAddDevice.setSearchEnabledCOM(true)
                pageAddDevice.setStatus(1)
                pageAddDevice.setDevicelist(message.slice(1))
                break
            case "SetResolutionSuccess":
            case "SetResolutionFail":
                break
            case "SearchFail":
                pageAddDevice.log("Search device fail")
                pageAddDevice.setSearchEnabledCOM(true)
                pageAddDevice.setStatus(3)
                break
            case "PortFail":
                // A port that the user may not open, or one that failed: the link's reason.
                if (message.length > 2)
                    pageAddDevice.log(message[2])
                break
            default:
                root.dispatchCommonMessage(message)
            }
        }
    }

    // The wall size dialog, made when the design page first asks for it.
    PageLoader {
        id: in_wallSizeDialog
        anchors.fill: parent
        buildWhenShown: false
        source: "SWallSizeSetting.qml"
    }

    Connections {
        target: in_wallSizeDialog.item
        function onClickedOK(arg) { pageInputSetting.pagePR.reScaleWallSize(arg) }
    }

    Connections {
        id: dialogConnection
        target: null

        function onVisibleChanged() {
            if (!target.visible)
                console.log(target.returnValue)
        }
    }
}
