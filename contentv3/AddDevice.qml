import QtQuick 2.14
import QtQuick.Controls 1.4 as Controls1
import QtQuick.Layouts 1.12
import Qt.labs.settings 1.0

// "Connect to Brenvo": finds processors over the network or the serial ports, lists up to
// ten of them with their EDID choice, links their outputs to the screens of the design and
// sends the design to them. The main window turns the links' messages into calls of the
// functions below; every command leaves through its sendCommandAddr. The page holds the
// state, the settings and the logic; its panels show them and report the user's clicks:
// SNetworkColumn and SSerialColumn (the two connection types), SDeviceRows (the device
// list with its EDID choice and the two buttons of the design) and SOutputPanel (the
// outputs of the selected row).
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

    // The ten device rows by position: element i belongs to row i + 1. The ID and type
    // texts are replaced as a whole, so the rows follow every change; the output lists
    // ({output, screen} entries) are made with the page and refilled by setOutputlist.
    readonly property int maxDevices: 10
    property var deviceid: emptyTexts()
    property var devicetype: emptyTexts()
    readonly property var outputmode: newOutputLists()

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
        in_serial.port = port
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
                in_network.ipAddress = value
            break
        case "NMK":
            in_network.subNet = value
            break
        case "RIP":
            in_network.router = value
            break
        case "DHCP":
            if (value !== "") {
                in_network.isDHCP = value === "1"
                in_network.isStatic = value === "0"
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
        in_serial.port = ""
        isConnectedByNET = false
        in_network.isDHCP = false
        in_network.isStatic = false
        initDeviceList()
        if (isSearchByNET)
            WORKERNET.on_btConnect_clicked(in_network.ipAddress, 23)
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

    // One empty output list per row, owned by the page.
    function newOutputLists() {
        var lists = []
        for (var i = 0; i < maxDevices; ++i)
            lists.push(in_outputList.createObject(root))
        return lists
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
        if (!in_network.isDHCP && !in_network.isStatic) {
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
        sendCommandAddr(deviceid[0], ["SETNET", in_network.ipAddress, in_network.subNet, in_network.router,
                                      in_network.isStatic ? "0" : "1"])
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
        property alias ipAddress: in_network.ipAddress
        property alias subNet: in_network.subNet
        property alias router: in_network.router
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
                in_serial.port = ""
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

    // A row's output list.
    Component {
        id: in_outputList
        ListModel {}
    }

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

            SNetworkColumn {
                id: in_network
                isChosen: in_connectType.isNET
                status: root.isSearchByNET ? root.getStatus() : "Not Connected"
                isConnected: root.isConnectedByNET
                onChoiceClicked: in_connectType.isNET = true
                onSearchClicked: root.searchByNET()
                onApplyClicked: root.applyChanges()
            }

            SSerialColumn {
                id: in_serial
                isChosen: !in_connectType.isNET
                status: root.isSearchByNET ? "Not Connected" : root.getStatus()
                isConnected: root.isConnectedByCOM
                isSearchEnabled: root.isSearchEnabledCOM
                onChoiceClicked: in_connectType.isNET = false
                onSearchClicked: root.searchByCOM()
            }
        }

        // The device rows, with the two buttons of the design under them.
        SDeviceRows {
            id: in_leftlist
            objectName: "deviceList"
            x: 7
            y: 7
            maximumHeight: in_content.sideHeight
            rowCount: root.maxDevices
            deviceIDs: root.deviceid
            deviceTypes: root.devicetype
            deviceCount: root.deviceCount
            onEdidChosen: root.chooseEDID(row, index)
            onLinkClicked: root.autoLinkToScreen()
            onApplyClicked: root.applyToAllDevice()
        }

        // The outputs of the selected row and their screens.
        SOutputPanel {
            id: in_outputPanel
            objectName: "outputPanel"
            anchors.left: in_leftlist.right
            y: in_leftlist.y
            maximumHeight: in_content.sideHeight
            visible: in_leftlist.currentSelect !== 0
            outputs: in_leftlist.currentSelect !== 0 ? root.outputmode[in_leftlist.currentSelect - 1] : null
            onOutputClicked: root.editOutput(index)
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
}
