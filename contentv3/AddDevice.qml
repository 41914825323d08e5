import QtQuick 2.14
import QtQuick.Controls 1.4 as Controls1
import QtQuick.Layouts 1.12
import Qt.labs.settings 1.0

// "Connect to Brenvo": finds processors over the network or the serial ports, lists up to
// ten of them with their EDID choice, links their outputs to the screens of the design and
// sends the design to them. The main window turns the links' messages into calls of the
// functions below; every command leaves through its sendCommandAddr.
Background {
    id: root

    // Link of the last search: set only by the two search buttons, read by sendCommandAddr.
    property bool isSearchByNET: true
    property bool isConnectedByNET: false
    property bool isConnectedByCOM: false
    // 0 "Disconnected", 1 "Connected", 2 "Searching", 3 "End of search".
    property int connectStatus: 0
    // Network status waiting for timerNet.
    property int tmpStatus: 0
    property int deviceCount: 0
    // Recorded by the network-settings apply: 1 "CAP4", 2 "CAP9", 0 no processor.
    property int firstDeviceType: 0
    property int deviceTotal: 0
    property bool isSearchEnabledCOM: true
    // The address fields: 140 wide, or wider where the widest address needs it.
    readonly property real addressFieldWidth: Math.max(140, Math.ceil(in_widestAddress.advanceWidth
                                                                      + in_IPAddress.horizontalMargins) + 2)

    // The ten device rows by position: element i belongs to row i + 1. The ID and type
    // texts are replaced as a whole, so the rows follow every change.
    readonly property int maxDevices: 10
    property var deviceid: emptyTexts()
    property var devicetype: emptyTexts()
    readonly property var outputmode: [in_outputmodel1, in_outputmodel2, in_outputmodel3,
        in_outputmodel4, in_outputmodel5, in_outputmodel6, in_outputmodel7, in_outputmodel8,
        in_outputmodel9, in_outputmodel10]

    // The EDID presets by type; the index of an entry is the value sent.
    readonly property var edidCAP4: ["Bypass(Follow Output 1)", "4K60HZ_2CH", "4K30HZ_2CH", "1080P_2CH"]
    readonly property var edidCAP9: ["Bypass(Follow Output 1)", "4K60HZ_2CH_HDR_DLVS",
        "4K30HZ_2CH_HDR_DLVS", "1080P_2CH_HDR_DLVS", "4K60HZ_2CH_HDR", "4K30HZ_2CH_HDR",
        "1080P_2CH_HDR", "4K60HZ_2CH", "4K30HZ_2CH", "1080P_2CH"]

    // Functions that the main window calls --------------------------------------------

    function log(msg) {
        page_Log.log(msg)
    }

    // 1 a processor answered, 3 the connection failed or dropped; the last report within
    // 1200 ms wins.
    function setByNET(status) {
        tmpStatus = status
        timerNet.restart()
    }

    function setByCOM(port) {
        isConnectedByCOM = true
        in_commPort.text = port
        isConnectedByNET = false
    }

    // Fills the rows from the DeviceEntry texts ("address,CAP4"); at most ten are listed.
    function setDevicelist(list) {
        var ids = deviceid.slice()
        var types = devicetype.slice()
        var count = Math.min(list.length, maxDevices)
        for (var i = 0; i < count; ++i) {
            var parts = String(list[i]).split(",")
            var type = parts.length > 1 ? parts[1] : ""
            log("Find device, device id is " + parts[0] + ", type is " + type)
            ids[i] = parts[0]
            types[i] = type
            setOutputlist(i, type)
        }
        deviceid = ids
        devicetype = types
        deviceCount = count
    }

    // Shows a processor's network setting: ["HIP" | "NMK" | "RIP" | "DHCP", value].
    function setNET(message) {
        var value = message.length > 1 && message[1] !== undefined ? String(message[1]) : ""
        switch (message[0]) {
        case "HIP":
            if (value !== "")
                in_IPAddress.text = value
            break
        case "NMK":
            in_SubNet.text = value
            break
        case "RIP":
            in_Router.text = value
            break
        case "DHCP":
            if (value !== "") {
                btn_dhcpStatic.isDHCP = value === "1"
                btn_dhcpStatic.isStatic = value === "0"
            }
            break
        }
    }

    function setStatus(status) {
        connectStatus = status
    }

    function setSearchEnabledCOM(enabled) {
        isSearchEnabledCOM = enabled
    }

    function getStatus() {
        return ["Disconnected", "Connected", "Searching", "End of search"][connectStatus]
    }

    // Searches --------------------------------------------------------------------------

    function searchByNET() {
        isSearchByNET = true
        connectStatus = 2
        commandSearch()
    }

    function searchByCOM() {
        isSearchByNET = false
        isSearchEnabledCOM = false
        timerNet.stop() // a network report still waiting must not end this search
        connectStatus = 2
        commandSearch()
    }

    // Starts a search on the link that isSearchByNET names, from an empty list.
    function commandSearch() {
        deviceCount = 0
        in_leftlist.currentSelect = 0
        log(isSearchByNET ? "Start to search device by Network/LAN" : "Start to search device by USB/RS-232")
        isConnectedByCOM = false
        in_commPort.text = ""
        isConnectedByNET = false
        btn_dhcpStatic.isDHCP = false
        btn_dhcpStatic.isStatic = false
        initDeviceList()
        if (isSearchByNET)
            WORKERNET.on_btConnect_clicked(in_IPAddress.text, 23)
        else
            WORKERCOM.searchDevice()
    }

    function initDeviceList() {
        deviceid = emptyTexts()
        devicetype = emptyTexts()
        for (var i = 0; i < maxDevices; ++i)
            outputmode[i].clear()
    }

    function emptyTexts() {
        var texts = []
        for (var i = 0; i < 10; ++i)
            texts.push("")
        return texts
    }

    // One unlinked entry per output of the type; none for an unknown type.
    function setOutputlist(row, type) {
        var list = outputmode[row]
        list.clear()
        var outputs = type === "CAP4" ? 4 : type === "CAP9" ? 9 : 0
        for (var n = 1; n <= outputs; ++n)
            list.append({ output: String(n), screen: "" })
    }

    // Network settings ------------------------------------------------------------------

    // Sends the address fields and the marked mode to the first listed processor. Refused,
    // with a line in the log, while no mode is marked or no processor is listed: a list
    // without its mode would be dropped by the link without a word.
    function applyChanges() {
        if (!btn_dhcpStatic.isDHCP && !btn_dhcpStatic.isStatic) {
            log("Please check DHCP or Static before applying the network settings")
            return
        }
        var type = deviceCount > 0 ? devicetype[0] : ""
        firstDeviceType = type === "CAP4" ? 1 : type === "CAP9" ? 2 : 0
        deviceTotal = deviceCount
        if (firstDeviceType === 0) {
            log("No device found, please connect to Brenvo before applying the network settings")
            return
        }
        sendCommandAddr(deviceid[0], ["SETNET", in_IPAddress.text, in_SubNet.text, in_Router.text,
                                      btn_dhcpStatic.isStatic ? "0" : "1"])
        if (isSearchByNET)
            isConnectedByNET = false
    }

    // EDID --------------------------------------------------------------------------------

    function chooseEDID(row, index) {
        sendCommandAddr(deviceid[row], ["SetEDID", index])
    }

    // Output links and design apply ----------------------------------------------------

    function readScreens() {
        return pageInputSetting.getScreens()
    }

    // Opens the output dialog for entry `index` of the selected row.
    function editOutput(index) {
        var row = in_leftlist.currentSelect - 1
        var entry = outputmode[row].get(index)
        var dialog = pageDeviceOutput.get()
        dialog.set({
            deviceid: deviceid[row],
            devicetype: devicetype[row],
            output: entry.output,
            screen: entry.screen
        })
        dialog.open()
    }

    // Gives output arg.output of the selected row the screen arg.screen ("" unlinks it);
    // a screen that another output holds is moved.
    function linkOutput(arg) {
        var row = in_leftlist.currentSelect - 1
        if (row < 0)
            return
        if (arg.screen !== "") {
            for (var i = 0; i < maxDevices; ++i) {
                var list = outputmode[i]
                for (var j = 0; j < list.count; ++j) {
                    if (list.get(j).screen === arg.screen) {
                        list.setProperty(j, "screen", "")
                        break
                    }
                }
            }
        }
        var outputs = outputmode[row]
        for (var k = 0; k < outputs.count; ++k) {
            if (outputs.get(k).output === arg.output) {
                outputs.setProperty(k, "screen", arg.screen)
                break
            }
        }
    }

    // "Link to Screen": the outputs of the listed rows in order take the screens in the
    // design's order, until either runs out.
    function autoLinkToScreen() {
        in_leftlist.currentSelect = 1
        for (var i = 0; i < maxDevices; ++i) {
            var list = outputmode[i]
            for (var j = 0; j < list.count; ++j)
                list.setProperty(j, "screen", "")
        }
        var screens = readScreens()
        var next = 0
        for (var row = 0; row < deviceCount && next < screens.length; ++row) {
            var outputs = outputmode[row]
            if (outputs.count === 0)
                break
            for (var k = 0; k < outputs.count && next < screens.length; ++k)
                outputs.setProperty(k, "screen", String(screens[next++].indexUnique))
        }
    }

    // "Apply Settings to All Devices": for every linked output, its screen's resolution,
    // then its crop rectangle. The last line follows 1500 ms after the last press: "done",
    // or, where the link failed meanwhile, how many of the lines it had sent.
    function applyToAllDevice() {
        log("Start to apply settings to all devices")
        if (!in_apply.running) {
            in_apply.link = isSearchByNET ? (typeof WORKERNET !== "undefined" ? WORKERNET : null)
                                          : (typeof WORKERCOM !== "undefined" ? WORKERCOM : null)
            in_apply.lines = 0
            in_apply.sent = 0
            in_apply.failed = false
            in_apply.running = true
        }
        var screens = readScreens()
        for (var row = 0; row < deviceCount; ++row) {
            var outputs = outputmode[row]
            for (var k = 0; k < outputs.count; ++k) {
                var entry = outputs.get(k)
                if (entry.screen === "")
                    continue
                for (var s = 0; s < screens.length; ++s) {
                    if (parseInt(screens[s].indexUnique) !== parseInt(entry.screen))
                        continue
                    in_apply.lines += 2
                    sendCommandAddr(deviceid[row], ["SetEachOutResolution", entry.output, screens[s].outputResoluton])
                    sendCommandAddr(deviceid[row], ["SetOut" + entry.output, screens[s].positions])
                }
            }
        }
        in_applyEnd.restart()
    }

    title: "Connect to Brenvo"

    QtObject {
        id: in_connectType
        // true "Network/LAN", false "USB/RS-232"; persisted, but not the link in use.
        property bool isNET: true
    }

    Settings {
        category: "VazadIdev1"
        property alias isSearchByNET: in_connectType.isNET
        property alias ipAddress: in_IPAddress.text
        property alias subNet: in_SubNet.text
        property alias router: in_Router.text
        property alias firstDeviceType: root.firstDeviceType
        property alias deviceTotal: root.deviceTotal
    }

    Timer {
        id: timerNet
        interval: 1200
        repeat: false
        onTriggered: {
            root.connectStatus = root.tmpStatus
            if (root.tmpStatus === 1) {
                root.isConnectedByNET = true
                root.isConnectedByCOM = false
                in_commPort.text = ""
            } else {
                root.isConnectedByNET = false
            }
        }
    }

    Timer {
        id: in_applyEnd
        interval: 1500
        repeat: false
        onTriggered: {
            in_apply.running = false
            if (in_apply.failed)
                root.log("Apply settings to all devices did not complete: the link failed after " + in_apply.sent
                         + " of " + in_apply.lines + " lines were sent")
            else
                root.log("Apply settings to all devices done")
        }
    }

    // What the link reports about the lines of the running apply: a line counts as sent once
    // the link took it, and a line it could not send, a lost connection or a failed port
    // means that the apply did not complete.
    QtObject {
        id: in_apply
        property bool running: false
        property var link: null
        property int lines: 0
        property int sent: 0
        property bool failed: false
    }

    Connections {
        target: in_apply.running ? in_apply.link : null
        ignoreUnknownSignals: true

        function onMessage(message) {
            switch (message[0]) {
            case "LOGSEND":
                if (in_apply.sent < in_apply.lines)
                    ++in_apply.sent
                break
            case "LOGSENDFail":
            case "ConnectFail":
            case "PortFail":
                in_apply.failed = true
                break
            }
        }
    }

    ListModel { id: in_outputmodel1 }
    ListModel { id: in_outputmodel2 }
    ListModel { id: in_outputmodel3 }
    ListModel { id: in_outputmodel4 }
    ListModel { id: in_outputmodel5 }
    ListModel { id: in_outputmodel6 }
    ListModel { id: in_outputmodel7 }
    ListModel { id: in_outputmodel8 }
    ListModel { id: in_outputmodel9 }
    ListModel { id: in_outputmodel10 }

    // Made at the first edit.
    SDialogHolder {
        id: pageDeviceOutput
        source: "SDeviceOutput.qml"
    }

    Connections {
        target: pageDeviceOutput.dialog
        function onClickedOK(arg) { root.linkOutput(arg) }
    }

    // The page's content: the lower 85 % of the frame.
    Item {
        id: in_content

        y: root.height * 0.15
        width: root.width
        height: root.height * 0.85

        // The top of the System Log: the device list, the output panel and the connection
        // columns end above it, also when the user drags it higher.
        readonly property real logTop: page_Log.y
        // The height of the device list and the output panel at most.
        readonly property real sideHeight: Math.max(0, logTop - 20)

        SText {
            id: in_heading

            // Centred over the columns, but kept clear of the help toggle: where the room
            // beside it is too narrow for the whole heading, its font shrinks.
            x: in_connectionView.x + Math.max(0, Math.min(in_columns.x + (in_columns.width - width) / 2,
                                                          in_help.toggle.x - 10 - width - in_connectionView.x))
            width: Math.min(implicitWidth, Math.max(0, in_help.toggle.x - 10 - in_connectionView.x))
            fontSizeMode: Text.HorizontalFit
            minimumPointSize: 12
            textSize: 28
            text: "Connection Type"
        }

        // The two connection columns, centred on the page while that leaves them clear of
        // the device list and its output panel; where the page is too narrow or too low
        // for them, they scroll.
        SFlickable {
            id: in_connectionView
            objectName: "connectionView"

            // Beside the device list, and beside the output panel while that is shown.
            x: (in_outputPanel.visible ? in_outputPanel.x + in_outputPanel.width : in_leftlist.x + in_leftlist.width) + 10
            y: Math.max(in_heading.height + 10, in_help.toggle.y + in_help.toggle.height + 6)
            width: Math.max(0, in_content.width - x - 7)
            height: Math.max(0, in_content.logTop - 10 - y)
            contentObject: in_connectionArea
            isShowV: in_connectionArea.height + 10 > height
            isShowH: in_connectionArea.width + 10 > width

            Item {
                id: in_connectionArea

                width: in_columns.x + in_columns.width
                height: in_columns.height
            }
        }

        // The columns themselves, shown inside the scroll area above.
        Row {
            id: in_columns

            parent: in_connectionArea
            x: Math.max(0, Math.min((in_content.width - width) / 2 - in_connectionView.x,
                                    in_connectionView.width - 11 - width))
            // 55 apart where the view has room for it, else closer, down to 25, so that
            // both columns are whole in view on a 1366 x 768 screen.
            spacing: Math.max(25, Math.min(55, in_connectionView.width - 11 - 2 * 420))

            // Network/LAN ---------------------------------------------------------------
            Column {
                spacing: 8

                Item {
                    objectName: "chooseNET"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 60
                    height: 50

                    Rectangle {
                        id: in_choiceNET
                        anchors.fill: parent
                        color: "#D6D5D5"
                        border.width: 1
                        border.color: "#5E5E5E"
                    }

                    SShadow {
                        anchors.fill: in_choiceNET
                        source: in_choiceNET
                        transparentBorder: true
                        color: "#aa000000"
                        radius: 8
                        samples: 17
                        horizontalOffset: 2
                        verticalOffset: 2
                    }

                    Image {
                        anchors.centerIn: parent
                        width: 40
                        height: 40
                        visible: in_connectType.isNET
                        source: "../imagesv2/Selected.png"
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: in_connectType.isNET = true
                    }

                    SFocusButton {
                        onClicked: in_connectType.isNET = true
                    }
                }

                SText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textSize: 18
                    text: "Network/LAN"
                }

                Rectangle {
                    objectName: "panelNET"
                    width: 420
                    height: 320
                    color: "#484848"

                    Column {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 15
                        spacing: 4

                        SButtonS {
                            id: in_searchNET
                            objectName: "searchNET"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 68
                            height: 68
                            enabled: in_connectType.isNET
                            opacity: enabled ? 1 : 0.5
                            onClicked: root.searchByNET()

                            Image {
                                anchors.fill: parent
                                anchors.margins: 4
                                source: in_searchNET.isPressed ? "../imagesv2/SearchNetG.png"
                                                               : "../imagesv2/ConnectIconG.png"
                            }
                        }

                        SText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            textSize: 17
                            text: "Connect to Brenvo"
                        }
                    }

                    // The widest address the fields take, shown whole at any font size.
                    TextMetrics {
                        id: in_widestAddress
                        font: in_IPAddress.font
                        text: "255.255.255.255"
                    }

                    Grid {
                        x: 20
                        y: 130
                        columns: 2
                        columnSpacing: 10
                        rowSpacing: 12
                        verticalItemAlignment: Grid.AlignVCenter

                        SText { textSize: 13; text: "IP Addr:" }
                        STextField {
                            id: in_IPAddress
                            objectName: "ipAddress"
                            width: root.addressFieldWidth
                            height: 35
                            font.pointSize: 13
                            colorText: "#6D6D6D"
                            text: "192.168.1.239"
                            validator: in_addressValidator
                        }

                        SText { textSize: 13; text: "Subnet:" }
                        STextField {
                            id: in_SubNet
                            objectName: "subNet"
                            width: root.addressFieldWidth
                            height: 35
                            font.pointSize: 13
                            colorText: "#6D6D6D"
                            text: "255.255.255.0"
                            validator: in_addressValidator
                        }

                        SText { textSize: 13; text: "Router:" }
                        STextField {
                            id: in_Router
                            objectName: "router"
                            width: root.addressFieldWidth
                            height: 35
                            font.pointSize: 13
                            colorText: "#6D6D6D"
                            text: "192.168.1.1"
                            validator: in_addressValidator
                        }
                    }

                    Column {
                        x: 250
                        y: 130
                        spacing: 6

                        SText { textSize: 13; text: "Status:" }

                        Rectangle {
                            width: 150
                            height: 35
                            color: "#D6D5D5"

                            SText {
                                id: in_statusNET
                                objectName: "statusNET"
                                anchors.centerIn: parent
                                textSize: 13
                                color: root.isConnectedByNET ? "green" : "#EE230D"
                                text: root.isSearchByNET ? root.getStatus() : "Not Connected"
                            }
                        }
                    }

                    Row {
                        x: 250
                        y: 130 + 2 * (35 + 12)
                        height: 35
                        spacing: 8

                        SText {
                            anchors.verticalCenter: parent.verticalCenter
                            textSize: 13
                            text: "TCP Port:"
                        }

                        Rectangle {
                            width: 50
                            height: 35
                            color: "#929292"

                            SText {
                                anchors.centerIn: parent
                                textSize: 13
                                color: "black"
                                text: "23"
                            }
                        }
                    }
                }

                Rectangle {
                    width: 420
                    height: 60
                    color: "#484848"

                    Item {
                        id: btn_dhcpStatic
                        objectName: "btn_dhcpStatic"

                        // At most one is true; both false shows no mode.
                        property bool isDHCP: false
                        property bool isStatic: false

                        function markDHCP() {
                            isDHCP = true
                            isStatic = false
                        }

                        function markStatic() {
                            isStatic = true
                            isDHCP = false
                        }

                        anchors.fill: parent

                        Row {
                            x: 20
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10

                            Rectangle {
                                objectName: "markDHCP"
                                width: 40
                                height: 40
                                color: "#D6D5D5"
                                border.width: 1
                                border.color: "#5E5E5E"

                                Image {
                                    anchors.fill: parent
                                    visible: btn_dhcpStatic.isDHCP
                                    source: "../imagesv2/Selected.png"
                                }

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: btn_dhcpStatic.markDHCP()
                                }

                                SFocusButton {
                                    onClicked: btn_dhcpStatic.markDHCP()
                                }
                            }

                            SText {
                                anchors.verticalCenter: parent.verticalCenter
                                textSize: 13
                                text: "DHCP"
                            }

                            Item {
                                width: 20
                                height: 1
                            }

                            Rectangle {
                                objectName: "markStatic"
                                width: 40
                                height: 40
                                color: "#D6D5D5"
                                border.width: 1
                                border.color: "#5E5E5E"

                                Image {
                                    anchors.fill: parent
                                    visible: btn_dhcpStatic.isStatic
                                    source: "../imagesv2/Selected.png"
                                }

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: btn_dhcpStatic.markStatic()
                                }

                                SFocusButton {
                                    onClicked: btn_dhcpStatic.markStatic()
                                }
                            }

                            SText {
                                anchors.verticalCenter: parent.verticalCenter
                                textSize: 13
                                text: "Static"
                            }
                        }

                        SButtonS {
                            objectName: "applyChanges"
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            width: 120
                            height: 50
                            onClicked: root.applyChanges()

                            Column {
                                anchors.centerIn: parent

                                SText {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    textSize: 12
                                    text: "Apply"
                                }

                                SText {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    textSize: 12
                                    text: "Changes"
                                }
                            }
                        }
                    }
                }

                SText {
                    width: 420
                    textSize: 17
                    wrapMode: Text.WordWrap
                    textFormat: Text.RichText
                    text: " <font color='#8DC63F'>NOTE:</font> This software may be used as stand-alone for evaluating the Video Wall features of the Brenvo systems, including Mosaic style arrays - and does not require connection to a Brenvo Video System."
                }
            }

            // USB/RS-232 ----------------------------------------------------------------
            Column {
                spacing: 8

                Item {
                    objectName: "chooseCOM"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 60
                    height: 50

                    Rectangle {
                        id: in_choiceCOM
                        anchors.fill: parent
                        color: "#D6D5D5"
                        border.width: 1
                        border.color: "#5E5E5E"
                    }

                    SShadow {
                        anchors.fill: in_choiceCOM
                        source: in_choiceCOM
                        transparentBorder: true
                        color: "#aa000000"
                        radius: 8
                        samples: 17
                        horizontalOffset: 2
                        verticalOffset: 2
                    }

                    Image {
                        anchors.centerIn: parent
                        width: 40
                        height: 40
                        visible: !in_connectType.isNET
                        source: "../imagesv2/Selected.png"
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: in_connectType.isNET = false
                    }

                    SFocusButton {
                        onClicked: in_connectType.isNET = false
                    }
                }

                SText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    textSize: 18
                    text: "USB/RS-232"
                }

                Rectangle {
                    objectName: "panelCOM"
                    width: 420
                    height: 320
                    color: "#484848"
                    enabled: !in_connectType.isNET
                    opacity: enabled ? 1 : 0.5

                    Column {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 15
                        spacing: 4

                        SButtonS {
                            id: in_searchCOM
                            objectName: "searchCOM"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 68
                            height: 68
                            enabled: root.isSearchEnabledCOM
                            onClicked: root.searchByCOM()

                            Image {
                                anchors.fill: parent
                                anchors.margins: 4
                                source: in_searchCOM.isPressed ? "../imagesv2/SearchCOMG.png"
                                                               : "../imagesv2/SearchCOM.png"
                            }
                        }

                        SText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            textSize: 17
                            text: "Search/Connect to Brenvo"
                        }
                    }

                    Grid {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 150
                        columns: 2
                        columnSpacing: 10
                        rowSpacing: 20
                        verticalItemAlignment: Grid.AlignVCenter

                        SText { textSize: 16; text: "Status:" }
                        Rectangle {
                            width: 270
                            height: 35
                            color: "#D6D5D5"

                            SText {
                                id: in_statusCOM
                                objectName: "statusCOM"
                                anchors.centerIn: parent
                                textSize: 16
                                color: root.isConnectedByCOM ? "green" : "#EE230D"
                                text: root.isSearchByNET ? "Not Connected" : root.getStatus()
                            }
                        }

                        SText { textSize: 16; text: "Comm Port#" }
                        Rectangle {
                            width: 90
                            height: 35
                            color: "#D6D5D5"
                            clip: true

                            SText {
                                id: in_commPort
                                objectName: "commPort"
                                anchors.centerIn: parent
                                // Long port names (/dev/ttyUSB0) keep their distinctive end.
                                width: parent.width - 6
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideLeft
                                textSize: 16
                                font.bold: false
                                color: "black"
                            }
                        }
                    }
                }

                SText {
                    width: 420
                    textSize: 17
                    wrapMode: Text.WordWrap
                    textFormat: Text.RichText
                    text: " <font color='#8DC63F'>NOTE:</font> see <font color='#8DC63F'>Connection Help</font> for instructions on how to stack multiple brenvo devices"
                }
            }
        }

        // The device rows, with the two buttons of the design under them.
        SFlickable {
            id: in_leftlist
            objectName: "deviceList"

            // The selected row: 0 none, 1 to 10 that row.
            property int currentSelect: 0

            x: 7
            y: 7
            width: 250
            // No taller than its rows, so that it takes no clicks from the page beside them.
            height: Math.min(in_content.sideHeight, in_listColumn.height + 11)
            contentObject: in_listColumn
            isShowV: in_listColumn.height + 10 > height

            Column {
                id: in_listColumn

                width: 235
                spacing: 3

                Repeater {
                    id: in_rows
                    model: root.maxDevices

                    delegate: Column {
                        id: in_row

                        readonly property int number: index + 1
                        readonly property string deviceID: root.deviceid[index]
                        readonly property string deviceType: root.devicetype[index]
                        readonly property bool isSelected: in_leftlist.currentSelect === number
                        readonly property real edidAreaHeight: in_edidArea.visible ? in_edidArea.height : 0

                        objectName: "deviceRow" + number
                        visible: deviceID !== ""

                        Rectangle {
                            width: 235
                            height: 50
                            color: "#929292"
                            border.width: in_row.isSelected ? 2 : 0
                            border.color: "#FF9400"

                            Row {
                                x: 8
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 6

                                SText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textSize: 12
                                    text: "Device ID:"
                                }

                                Rectangle {
                                    width: 35
                                    height: 35
                                    color: "#D6D5D5"

                                    SText {
                                        anchors.centerIn: parent
                                        textSize: 12
                                        color: "black"
                                        text: in_row.deviceID
                                    }
                                }

                                SText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    textSize: 12
                                    text: "Type:"
                                }

                                Rectangle {
                                    width: 43
                                    height: 35
                                    color: "#D6D5D5"

                                    SText {
                                        anchors.centerIn: parent
                                        textSize: 10
                                        color: "black"
                                        text: in_row.deviceType
                                    }
                                }
                            }

                            MouseArea {
                                anchors.fill: parent
                                onClicked: in_leftlist.currentSelect = in_row.isSelected ? 0 : in_row.number
                            }

                            // Inside the row: the list clips at its left edge.
                            SFocusButton {
                                outside: 0
                                onClicked: in_leftlist.currentSelect = in_row.isSelected ? 0 : in_row.number
                            }
                        }

                        // The EDID choice of the selected row, by its type.
                        Column {
                            id: in_edidArea
                            visible: in_row.isSelected
                            topPadding: 4

                            SText {
                                textSize: 12
                                text: "Input EDID Settings:"
                            }

                            SMenuTopFour {
                                objectName: "edidCAP4"
                                width: 235
                                height: 34
                                visible: in_row.deviceType === "CAP4"
                                text: "Bypass(Follow Output 1)"
                                menuText: root.edidCAP4
                                onClickedMenu: {
                                    text = menuText[index]
                                    root.chooseEDID(in_row.number - 1, index)
                                }
                            }

                            SMenuTopTen {
                                objectName: "edidCAP9"
                                width: 235
                                height: 34
                                visible: in_row.deviceType === "CAP9"
                                text: "Bypass(Follow Output 1)"
                                menuText: root.edidCAP9
                                onClickedMenu: {
                                    text = menuText[index]
                                    root.chooseEDID(in_row.number - 1, index)
                                }
                            }

                            Item {
                                width: 1
                                height: 30
                            }
                        }
                    }
                }

                // The room of an EDID area while no row shows its own, so that choosing a row
                // (also by "Link to Screen") leaves the buttons below where they were. With
                // no height the column leaves it out, spacing included.
                Item {
                    readonly property Item selectedRow: in_leftlist.currentSelect > 0
                                                        ? in_rows.itemAt(in_leftlist.currentSelect - 1) : null

                    width: 1
                    height: Math.max(0, in_edidLabelTwin.height + 4 + 34 + 30
                                        - (selectedRow ? selectedRow.edidAreaHeight : 0) - in_listColumn.spacing)
                    visible: root.deviceCount !== 0
                }

                SButtonS {
                    objectName: "linkToScreen"
                    width: 235
                    height: 40
                    visible: root.deviceCount !== 0
                    onClicked: root.autoLinkToScreen()

                    SText {
                        anchors.centerIn: parent
                        textSize: 11
                        color: "black"
                        text: "Link to Screen"
                    }
                }

                SButtonS {
                    objectName: "applyToAll"
                    width: 235
                    height: 70
                    borderWidth: 5
                    radiusValue: 10
                    visible: root.deviceCount !== 0
                    onClicked: root.applyToAllDevice()

                    SText {
                        anchors.centerIn: parent
                        textSize: 11
                        text: "Apply Settings to All Devices"
                    }
                }
            }
        }

        // Measures the label of an EDID area for the room kept under the rows.
        SText {
            id: in_edidLabelTwin
            visible: false
            textSize: 12
            text: "Input EDID Settings:"
        }

        // The outputs of the selected row and their screens.
        Rectangle {
            id: in_outputPanel
            objectName: "outputPanel"
            anchors.left: in_leftlist.right
            y: in_leftlist.y
            width: 150
            height: Math.min(in_content.sideHeight, in_outputList.count * 40)
            color: "#484848"
            visible: in_leftlist.currentSelect !== 0

            ListView {
                id: in_outputList
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: in_leftlist.currentSelect !== 0 ? root.outputmode[in_leftlist.currentSelect - 1] : null

                delegate: Item {
                    width: in_outputList.width
                    height: 40

                    SText {
                        x: 6
                        width: parent.width - 8
                        anchors.verticalCenter: parent.verticalCenter
                        textSize: 9
                        elide: Text.ElideRight
                        text: "Output: " + model.output + " -> Screen: " + model.screen
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: "black"
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.editOutput(index)
                    }

                    SFocusButton {
                        outside: 0
                        onClicked: root.editOutput(index)
                    }
                }
            }
        }

        // The System Log, the lower pane of a split whose upper pane stays empty.
        Controls1.SplitView {
            anchors.fill: parent
            orientation: Qt.Vertical

            Item {
                Layout.fillHeight: true
            }

            PageLog {
                id: page_Log
                objectName: "page_Log"
                height: 170
                Layout.minimumHeight: 93
            }
        }

        AddDeviceHelp {
            id: in_help
            anchors.fill: parent
        }
    }

    RegularExpressionValidator {
        id: in_addressValidator
        // One to four numbers 0 to 255 joined by dots; leading zeros allowed (the network
        // link reads every group as decimal and connects only to four of them).
        regularExpression: /^((?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])\.){0,3}(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])$/
    }
}
