import QtQuick 2.12
import QtQuick.Window 2.12
import Lumetra.Controls 1.0

// The display setup page: rows, columns and outputs of the wall, one cell per screen and
// the "Display Selection" panel. A click selects a cell and loads the panel; every change
// in the panel is written into the selected cell. "Generate New Layout" hands the cells
// to the design page.
Background {
    id: root

    property var vwcells: []
    property int currentIndex: -1
    property var cellComponent: null
    property var linesComponent: null
    // A grid of up to this many cells gets the lines of every cell at once; a larger one
    // gets those of the cells in view at once and the rest over the following turns of
    // the event loop, a few milliseconds each, so that the grid shows without a freeze.
    property int linesAtOnce: 2500
    property int linesNext: 0
    property bool linesPending: false
    // A build that takes longer than a frame shows the busy cursor until the grid is
    // drawn and every cell has its lines.
    property bool busy: false
    property bool waitingForFrame: false
    // A grid of more cells than that draws only the cells in view (and a row and a column
    // around them); the others stand at opacity 0, which keeps them in the layout and
    // leaves them out of every frame, so that a change costs what it costs on a grid that
    // fits the view.
    readonly property int drawnAtOnce: linesAtOnce
    // Whether only the cells in view are drawn, and the positions in vwcells of those.
    property bool cellsCulled: false
    property var cellsDrawn: []

    // New Project: arg = {rows, cols}, numbers or numeric texts.
    function initData(arg) {
        in_rows.value = 0
        in_cols.value = 0
        // Rows and columns may both be 0 already while an opened project left cells.
        changeCells(0)
        in_rows.value = toCount(arg.rows)
        in_cols.value = toCount(arg.cols)
        in_monitorSetting.initData()
    }

    function getSaveInfo() {
        var cells = []
        for (var i = 0; i < vwcells.length; ++i)
            cells.push(vwcells[i].get())
        var panel = in_monitorSetting.get()
        return {
            rows: parseInt(in_rows.value, 10),
            cols: parseInt(in_cols.value, 10),
            totalOutputs: parseInt(in_total.value, 10),
            monitors: cells,
            currentMonitorManufacturer: panel.manufacturer,
            currentMonitorModel: panel.model,
            currentMonitorResolution: panel.outputResoluton
        }
    }

    function setSaveInfo(ret) {
        in_rows.value = toCount(ret.rows)
        in_cols.value = toCount(ret.cols)
        in_total.value = toCount(ret.totalOutputs)
        removeCells(0)
        var started = Date.now()
        for (var i = 0; i < ret.monitors.length; ++i) {
            var cell = createVWCell(ret.monitors[i], ret.monitors.length > drawnAtOnce)
            if (cell)
                vwcells.push(cell)
        }
        drawCellsInView()
        buildLines(started)
        in_monitorSetting.initDataAll(ret.currentMonitorManufacturer, ret.currentMonitorModel,
                                      ret.currentMonitorResolution)
    }

    // A spin box value from outside: a number or a numeric text; anything else is 0.
    function toCount(value) {
        var count = parseInt(value, 10)
        return isFinite(count) ? count : 0
    }

    function changeRowOrCol() {
        in_layout.rows = parseInt(in_rows.value, 10)
        in_layout.columns = parseInt(in_cols.value, 10)
        var n = parseInt(in_rows.value, 10) * parseInt(in_cols.value, 10)
        in_total.maximumValue = n
        in_total.value = n
        changeCells(n)
    }

    function changeCells(counts) {
        var started = Date.now()
        var cells = vwcells
        if (cells.length < counts) {
            busy = true
            // Every new cell starts as the panel stands; one reading serves them all.
            var value = in_monitorSetting.get()
            var hidden = counts > drawnAtOnce
            while (cells.length < counts) {
                value.index = cells.length + 1
                var cell = createVWCell(value, hidden)
                if (!cell)
                    break
                cells.push(cell)
            }
        }
        removeCells(counts)
        drawCellsInView()
        buildLines(started)
    }

    // Shows the cells in view of a large grid and hides those that left it; a small grid
    // shows all its cells.
    function drawCellsInView() {
        var i
        if (vwcells.length <= drawnAtOnce) {
            if (cellsCulled) {
                for (i = 0; i < vwcells.length; ++i)
                    vwcells[i].draw(true)
            }
            cellsCulled = false
            cellsDrawn = []
            return
        }
        var columns = in_layout.columns > 0 ? in_layout.columns : vwcells.length
        var pitchX = 144 + in_layout.columnSpacing
        var pitchY = 80 + in_layout.rowSpacing
        var firstColumn = Math.max(0, Math.floor(in_flickable.contentX / pitchX) - 1)
        var lastColumn = Math.min(columns - 1, Math.floor((in_flickable.contentX + in_flickable.width) / pitchX) + 1)
        var firstRow = Math.max(0, Math.floor(in_flickable.contentY / pitchY) - 1)
        var lastRow = Math.floor((in_flickable.contentY + in_flickable.height) / pitchY) + 1
        // The positions in vwcells of the cells to draw.
        var shown = []
        var inView = {}
        for (var row = firstRow; row <= lastRow; ++row) {
            for (var column = firstColumn; column <= lastColumn; ++column) {
                var at = row * columns + column
                if (at >= vwcells.length)
                    break
                inView[at] = true
                shown.push(at)
            }
        }
        if (!cellsCulled) {
            // Cells of a smaller grid were all drawn.
            for (i = 0; i < vwcells.length; ++i)
                vwcells[i].draw(inView[i] === true)
            cellsCulled = true
        } else {
            for (i = 0; i < cellsDrawn.length; ++i) {
                var drawn = cellsDrawn[i]
                if (!inView[drawn] && drawn < vwcells.length)
                    vwcells[drawn].draw(false)
            }
            for (i = 0; i < shown.length; ++i)
                vwcells[shown[i]].draw(true)
        }
        cellsDrawn = shown
    }

    // The lines of the cells: all of a small grid, the cells in view of a large one.
    function buildLines(started) {
        linesNext = Math.min(linesNext, vwcells.length)
        if (vwcells.length <= linesAtOnce) {
            for (; linesNext < vwcells.length; ++linesNext)
                buildCellLines(vwcells[linesNext])
        } else {
            buildLinesInView()
        }
        var pending = linesNext < vwcells.length
        if (pending && !linesPending)
            Qt.callLater(buildLinesLater)
        linesPending = pending
        if (pending || Date.now() - started > 16) {
            busy = true
            waitingForFrame = true
        } else {
            busy = false
        }
    }

    function buildLinesInView() {
        var columns = in_layout.columns > 0 ? in_layout.columns : vwcells.length
        var pitchX = 144 + in_layout.columnSpacing
        var pitchY = 80 + in_layout.rowSpacing
        var firstColumn = Math.max(0, Math.floor(in_flickable.contentX / pitchX))
        var lastColumn = Math.min(columns - 1, Math.floor((in_flickable.contentX + in_flickable.width) / pitchX))
        var firstRow = Math.max(0, Math.floor(in_flickable.contentY / pitchY))
        var lastRow = Math.floor((in_flickable.contentY + in_flickable.height) / pitchY)
        for (var row = firstRow; row <= lastRow; ++row) {
            for (var column = firstColumn; column <= lastColumn; ++column) {
                var i = row * columns + column
                if (i >= vwcells.length)
                    return
                buildCellLines(vwcells[i])
            }
        }
    }

    // The five lines of a cell, shown when the cell is drawn.
    function buildCellLines(cell) {
        if (cell.lines !== null)
            return
        if (!linesComponent)
            linesComponent = Qt.createComponent("OutputSettingCellLines.qml")
        if (linesComponent.status !== Component.Ready) {
            console.log("Error loading component:", linesComponent.errorString())
            return
        }
        cell.lines = linesComponent.createObject(cell, { cell: cell, visible: cell.opacity > 0 })
    }

    function viewMoved() {
        if (vwcells.length > drawnAtOnce)
            drawCellsInView()
        if (linesPending)
            buildLinesInView()
    }

    function buildLinesLater() {
        if (!linesPending)
            return
        var started = Date.now()
        buildLinesInView()
        while (linesNext < vwcells.length && Date.now() - started < 10)
            buildCellLines(vwcells[linesNext++])
        if (linesNext < vwcells.length) {
            Qt.callLater(buildLinesLater)
        } else {
            linesPending = false
            busy = waitingForFrame
        }
    }

    function frameDrawn() {
        waitingForFrame = false
        if (!linesPending)
            busy = false
    }

    // Cells go from the end; they leave the grid at once and are deleted later.
    function removeCells(counts) {
        linesNext = Math.min(linesNext, counts)
        var removed = Math.max(0, vwcells.length - counts)
        while (vwcells.length > counts) {
            var cell = vwcells.pop()
            cell.visible = false
            cell.destroy()
        }
        if (counts === 0) {
            cellsCulled = false
            cellsDrawn = []
        }
        if (removed > drawnAtOnce)
            in_release.restart()
    }

    // A cell of a large grid is made hidden; drawCellsInView shows it when it is in view.
    // Nothing is handed to createObject: initial properties cost more than setting them
    // afterwards, before the cell is ever drawn.
    function createVWCell(arg, hidden) {
        var component = cellComponent
        if (!component) {
            component = Qt.createComponent("OutputSettingCell.qml")
            cellComponent = component
        }
        if (component.status !== Component.Ready) {
            console.log("Error loading component:", component.errorString())
            return null
        }
        var cell = component.createObject(in_layout)
        if (cell === null) {
            console.log("Error creating object")
            return null
        }
        if (hidden)
            cell.draw(false)
        cell.currentIndex = currentIndex
        cell.set(arg)
        return cell
    }

    // Every cell knows the selection (it is selected when its number is the selection's).
    onCurrentIndexChanged: {
        for (var i = 0; i < vwcells.length; ++i)
            vwcells[i].currentIndex = currentIndex
    }

    function vwcellClicked(data) {
        currentIndex = currentIndex === data[0] ? -1 : data[0]
        in_monitorSetting.set([data[1], data[2], data[3], data[4]])
    }

    // The panel's change goes to the selected cell, which keeps its own number.
    function panelChanged(value) {
        if (currentIndex === -1)
            return
        var cell = vwcells[currentIndex - 1]
        if (!cell)
            return
        value.index = cell.index
        cell.set(value)
    }

    function setLumetra() {
        var monitors = []
        for (var i = 0; i < vwcells.length; ++i) {
            var cell = vwcells[i].get()
            monitors.push({
                index: i,
                manufacturer: cell.manufacturer,
                model: cell.model,
                bezelTop: cell.bezelTop,
                bezelBottom: cell.bezelBottom,
                bezelLeft: cell.bezelLeft,
                bezelRight: cell.bezelRight,
                displayAreaWidth: cell.displayAreaWidth,
                displayAreaHeight: cell.displayAreaHeight,
                outputResoluton: cell.outputResoluton,
                currentRotation: cell.currentRotation
            })
        }
        return {
            rows: parseInt(in_rows.value, 10),
            cols: parseInt(in_cols.value, 10),
            monitors: monitors
        }
    }

    function generateLayout() {
        openPage(1)
        pageInputSetting.createLumetra(setLumetra())
    }

    title: "Output/Display Settings"

    Component {
        id: in_spinBoxFrame
        Rectangle {
            implicitWidth: 55
            implicitHeight: 30
            border.color: "gray"
            radius: 2
        }
    }

    // The page's content scrolls sideways where the window is narrower than the grid's
    // controls and the right column, and the right column scrolls where the page is lower
    // than it (a window on a small screen). Scroll bars take room of their own, so they
    // never cover a control.
    SFlickable {
        id: in_content

        // The panel's controls wrap into a second row before the page scrolls across.
        readonly property real leastWidth: Math.max(in_sizeBox.width, in_totalBox.width + in_controls.spacing + in_confirm.width)
                                           + in_row.spacing + in_right.width + 12
        readonly property bool needsH: leastWidth + 15 > width

        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height * 0.85
        contentObject: in_row
        contentWidth: Math.max(width, in_row.width + 15)
        contentHeight: height
        isShowH: needsH

        Row {
            id: in_row
            x: 7.5
            width: Math.max(in_content.width - 15, in_content.leastWidth)
            height: in_content.height - (in_content.needsH ? 10 : 0)
            spacing: 7

            Rectangle {
                id: in_panel
                width: in_row.width - in_rightView.width - in_row.spacing
                height: in_row.height
                color: "#484848"

                Column {
                    spacing: 10

                    Rectangle {
                        width: in_panel.width
                        height: 50
                        color: "#585858"

                        Rectangle {
                            width: parent.width
                            height: 1
                            color: "#949494"
                        }

                        SText {
                            anchors.centerIn: parent
                            text: "Video Wall Display Configuration"
                            textSize: 16
                        }
                    }

                    // One row where the panel is wide enough, else two.
                    Flow {
                        id: in_controls
                        width: in_panel.width
                        spacing: 20

                        Rectangle {
                            id: in_sizeBox
                            width: 300
                            height: 50
                            color: "#787878"
                            border.width: 2
                            border.color: "#ACACAC"

                            Row {
                                x: 10
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 50

                                Row {
                                    spacing: 10
                                    SText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "Rows"
                                        color: "black"
                                    }
                                    SSpinBox {
                                        id: in_rows
                                        objectName: "rows"
                                        width: 55
                                        height: 30
                                        minimumValue: 0
                                        maximumValue: 99
                                        stepSize: 1
                                        font.pixelSize: 17
                                        font.bold: true
                                        background: in_spinBoxFrame
                                        onValueChanged: root.changeRowOrCol()
                                    }
                                }

                                Row {
                                    spacing: 10
                                    SText {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "Columns"
                                        color: "black"
                                    }
                                    SSpinBox {
                                        id: in_cols
                                        objectName: "columns"
                                        width: 55
                                        height: 30
                                        minimumValue: 0
                                        maximumValue: 99
                                        stepSize: 1
                                        font.pixelSize: 17
                                        font.bold: true
                                        background: in_spinBoxFrame
                                        onValueChanged: root.changeRowOrCol()
                                    }
                                }
                            }
                        }

                        Rectangle {
                            id: in_totalBox
                            width: 200
                            height: 50
                            color: "#787878"
                            border.width: 2
                            border.color: "#ACACAC"

                            Row {
                                anchors.centerIn: parent
                                spacing: 10
                                SText {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Total Outputs = "
                                }
                                // Wide enough for the four digits of 99 x 99 beside its arrows.
                                // Enter in it is "Confirm".
                                SSpinBox {
                                    id: in_total
                                    width: 80
                                    height: 30
                                    minimumValue: 0
                                    maximumValue: 0
                                    stepSize: 1
                                    font.pixelSize: 17
                                    font.bold: true
                                    background: in_spinBoxFrame
                                    onAccepted: root.changeCells(parseInt(value, 10))
                                }
                            }
                        }

                        SButtonS {
                            id: in_confirm
                            width: 100
                            height: 50
                            onClicked: root.changeCells(parseInt(in_total.value, 10))
                            SText {
                                anchors.centerIn: parent
                                text: "Confirm"
                                font.bold: true
                            }
                        }
                    }

                    SFlickable {
                        id: in_flickable
                        width: in_panel.width
                        height: in_panel.height - y
                        contentObject: in_layout
                        isShowV: in_layout.height + 10 > height
                        isShowH: in_layout.width + 10 > width
                        onContentXChanged: root.viewMoved()
                        onContentYChanged: root.viewMoved()
                        onWidthChanged: root.viewMoved()
                        onHeightChanged: root.viewMoved()

                        Grid {
                            id: in_layout
                            rowSpacing: 2
                            columnSpacing: 2
                        }

                        // A click on a cell, for all of them.
                        MouseArea {
                            x: in_layout.x
                            y: in_layout.y
                            width: in_layout.width
                            height: in_layout.height
                            onClicked: {
                                var cell = in_layout.childAt(mouse.x, mouse.y)
                                if (cell && typeof cell.click === "function")
                                    root.vwcellClicked(cell.click())
                            }
                        }
                    }
                }
            }

            SFlickable {
                id: in_rightView
                width: in_right.width + (isShowV ? 12 : 0)
                height: in_row.height
                contentObject: in_right
                contentWidth: width
                contentHeight: in_right.height
                isShowV: in_right.height > height

                Column {
                    id: in_right
                    spacing: 30

                    SMonitorSetting {
                        id: in_monitorSetting
                        width: 390
                        height: 680
                        onValueChange: root.panelChanged(value)
                    }

                    SButtonN {
                        id: in_generate
                        width: 195
                        height: 30
                        textSize: 12
                        text: "Generate New Layout"
                        enabled: in_rows.value >= 1 && in_cols.value >= 1
                        onClicked: root.generateLayout()
                    }
                }
            }
        }
    }

    // Many removed cells: once they are deleted (on later turns of the event loop), their
    // memory goes back to the system.
    Timer {
        id: in_release
        interval: 300
        onTriggered: Memory.release()
    }

    Connections {
        target: root.Window.window
        enabled: root.waitingForFrame
        function onFrameSwapped() { root.frameDrawn() }
    }

    MouseArea {
        objectName: "busyCursor"
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        cursorShape: root.busy ? Qt.BusyCursor : undefined
    }

    // The bezel help, made at its first opening.
    SDialogHolder {
        id: pageBezelHelp
        source: "SBezelHelp.qml"
    }
}
