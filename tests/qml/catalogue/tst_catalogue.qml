import QtQuick 2.12
import QtTest 1.2

// The catalogue as QML calls it: JavaScript strings, numbers and arrays in, arrays out.
TestCase {
    id: root
    name: "Catalogue"

    function init() {
        SDATABASE.delAllMonitor()
    }

    function test_seedRowsOfJavaScriptNumbers() {
        SDATABASE.saveAllMonitor([["LG", "55VM5B", 1209.6, 680.4, 0.9, 0.9, 0.9, 0.9, 1920, 1080, 60],
                                  ["Christie", "FHD461-X", 1017.6, 572.4, 3.8, 2.4, 3.7, 2.3, 1920, 1080, 60],
                                  ["LG", "49VL5", 1073, 604, 1.5, 1.5, 1.5, 1.5, 1920, 1080, 60]])
        compare(SDATABASE.getMonitorCount(), 3)
        compare(SDATABASE.getMonitorManufacturer().join("|"), "LG|Christie")
        compare(SDATABASE.getMonitorModel("LG").join("|"), "55VM5B|49VL5")
        compare(SDATABASE.getMonitor("LG", "55VM5B").join("|"), "LG|55VM5B|0.9|0.9|0.9|0.9|1209.6|680.4")
        compare(SDATABASE.getMonitor("Christie", "FHD461-X").join("|"),
                "Christie|FHD461-X|3.7|2.3|3.8|2.4|1017.6|572.4")
        compare(SDATABASE.getMonitor("LG", "49VL5").join("|"), "LG|49VL5|1.5|1.5|1.5|1.5|1073|604")
    }

    function test_addChangeAndDeleteAModel() {
        SDATABASE.saveMonitor(["O'Neil", "Wall's End 55", "1", "2", "3", "4", "1200", "675"])
        compare(SDATABASE.getMonitorModel("O'Neil").join("|"), "Wall's End 55")
        SDATABASE.updateMonitor(["O'Neil", "Wall's End 55",
                                 "O'Neil", "Wall's End 65", "1", "2", "3", "4", "1400", "790"])
        compare(SDATABASE.getMonitor("O'Neil", "Wall's End 65").join("|"), "O'Neil|Wall's End 65|1|2|3|4|1400|790")
        SDATABASE.delMonitor("O'Neil", "Wall's End 65")
        compare(SDATABASE.getMonitorCount(), 0)
    }

    function test_emptyTextsAreFoundLikeOthers() {
        SDATABASE.saveMonitor(["", "", "", "", "", "", "", ""])
        compare(SDATABASE.getMonitorModel("").length, 1)
        compare(SDATABASE.getMonitor("", "").length, 8)
        SDATABASE.delMonitor("", "")
        compare(SDATABASE.getMonitorCount(), 0)
    }
}
