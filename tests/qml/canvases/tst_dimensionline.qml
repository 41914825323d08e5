import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

// The dimension lines drawn by one item each look, to the pixel, as they did when drawn
// from separate rectangles and arrowhead pictures: long and short, with and without
// arrowheads, in both colours, at both breadths and off whole pixels.
Item {
    id: scene
    width: 1300
    height: 620

    // Both lines are drawn in turn at the same place: text off whole pixels is drawn a
    // shade differently elsewhere in the window.
    Rectangle {
        id: in_frame
        width: 640
        height: 300
        color: "white"
    }

    Component { id: in_horizontal; SLineHorizontal { text: "1000mm" } }
    Component { id: in_vertical; SLineVertical { text: "1000mm" } }
    Component { id: in_referenceHorizontal; ReferenceLineHorizontal { text: "1000mm" } }
    Component { id: in_referenceVertical; ReferenceLineVertical { text: "1000mm" } }

    TestCase {
        name: "DimensionLine"
        when: windowShown

        function differingPixels(first, second) {
            var count = 0
            for (var x = 0; x < in_frame.width; ++x) {
                for (var y = 0; y < in_frame.height; ++y) {
                    if (!Qt.colorEqual(first.pixel(x, y), second.pixel(x, y)))
                        ++count
                }
            }
            return count
        }

        function test_looksAsBefore_data() {
            var rows = []
            var horizontal = [
                { tag: "long", length: 560 },
                { tag: "arrowheads just shown", extra: 22 },
                { tag: "no arrowheads, exactly 10 a side", extra: 20 },
                { tag: "shorter than its label", length: 40 },
                { tag: "off whole pixels", length: 333.3, offset: 10.5 }
            ]
            for (var i = 0; i < horizontal.length; ++i) {
                for (var breadth = 50; breadth <= 90; breadth += 40) {
                    for (var z = 0; z <= 1; ++z) {
                        var row = Object.assign({}, horizontal[i])
                        row.tag = "horizontal, " + row.tag + ", " + breadth + (z ? ", red" : ", black")
                        row.type = "LineHorizontal"
                        row.breadth = breadth
                        row.z = z
                        rows.push(row)
                    }
                }
            }
            var vertical = [
                { tag: "long", length: 280 },
                { tag: "arrowheads just shown", extra: 22 },
                { tag: "no arrowheads, exactly 10 a side", extra: 20 },
                { tag: "shorter than its label", length: 40 },
                { tag: "off whole pixels", length: 201.7, offset: 7.25 },
                { tag: "label outside", length: 240, outside: true }
            ]
            for (var j = 0; j < vertical.length; ++j) {
                for (var across = 50; across <= 90; across += 40) {
                    for (var red = 0; red <= 1; ++red) {
                        var upright = Object.assign({}, vertical[j])
                        upright.tag = "vertical, " + upright.tag + ", " + across + (red ? ", red" : ", black")
                        upright.type = "LineVertical"
                        upright.breadth = across
                        upright.z = red
                        rows.push(upright)
                    }
                }
            }
            return rows
        }

        // The picture of one line of data's kind, length long (or its label's length and
        // data.extra); with its label's length when it has arrowheadsShown.
        function draw(component, data) {
            var horizontal = data.type === "LineHorizontal"
            var offset = data.offset || 0
            var line = createTemporaryObject(component, in_frame, { z: data.z })
            if (data.outside)
                line.labelOutside = true
            if (horizontal)
                line.height = data.breadth
            else
                line.width = data.breadth
            // The label's length along the line, from what the bars leave of it.
            var labelLength = (horizontal ? line.width : line.height) - 2 * (line.barLength + 5)
            var length = data.length !== undefined ? data.length : labelLength + data.extra
            if (horizontal) {
                // Centred, so that a label longer than the line stays inside the frame.
                line.width = length
                line.x = (in_frame.width - length) / 2 + offset
                line.y = (in_frame.height - data.breadth) / 2 + offset
            } else {
                line.height = length
                line.x = 320 + offset
                line.y = 10 + offset
            }
            if (line.arrowheadsShown !== undefined)
                compare(line.arrowheadsShown, (length - labelLength) / 2 > 10)
            waitForRendering(scene)
            var picture = grabImage(in_frame)
            line.destroy()
            waitForRendering(scene)
            return picture
        }

        function test_looksAsBefore(data) {
            var horizontal = data.type === "LineHorizontal"
            var drawn = draw(horizontal ? in_horizontal : in_vertical, data)
            var before = draw(horizontal ? in_referenceHorizontal : in_referenceVertical, data)
            compare(differingPixels(drawn, before), 0)
        }
    }
}
