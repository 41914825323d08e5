import QtQuick 2.12
import QtTest 1.2
import "qrc:/contentv3"

// A screen rectangle whose picture comes from the input picture's one texture looks as it
// did with a clipped Image of its own, to the pixel and to a level of colour rounding: at
// the canvas's zooms, turned and upright, with crops inside the picture, stretched, off
// whole pixels and partly beyond the picture's edge.
Item {
    id: scene
    width: 1300
    height: 700

    // Both screens are drawn in turn at the same place.
    Rectangle {
        id: in_frame
        width: 360
        height: 240
        color: "#DCDCDC"

        Item {
            id: in_layer
            transformOrigin: Item.TopLeft
            width: 4320
            height: 3240
        }
    }

    // The input picture and a crop rectangle on it, as the input canvas holds them.
    Image {
        id: in_input
        x: 400
        width: 1920
        height: 1080
        scale: 0.3
        transformOrigin: Item.TopLeft
        source: "qrc:/imagesv2/Geometry 178 HD.jpg"
        Item { id: in_crop }
    }

    Component { id: in_screen; SRectangleFixed {} }
    Component { id: in_reference; ReferenceScreen {} }

    TestCase {
        name: "ScreenPicture"
        when: windowShown

        function initTestCase() {
            tryCompare(in_input, "status", Image.Ready)
        }

        // Pixels that differ by more than one level of a colour channel: a picture cut to
        // its area, where it was clipped, interpolates its texture over a smaller quad and
        // may round a blend of two texels the other way.
        function differingPixels(first, second) {
            var count = 0
            for (var x = 0; x < in_frame.width; ++x) {
                for (var y = 0; y < in_frame.height; ++y) {
                    var a = first.pixel(x, y)
                    var b = second.pixel(x, y)
                    if (Math.abs(a.r - b.r) * 255 > 1.5 || Math.abs(a.g - b.g) * 255 > 1.5
                            || Math.abs(a.b - b.b) * 255 > 1.5)
                        ++count
                }
            }
            return count
        }

        // No edge of a picture area falls exactly halfway between two pixels: there a clip
        // leaves out the pixel whose centre lies on the edge and a drawn edge takes it.
        function test_looksAsBefore_data() {
            var quarter = [0, 0, 960, 540]
            var stretched = [1017.3, 333.7, 503.1, 250.9]
            var beyond = [1700, 900, 400, 300]
            var whole = [0, 0, 1920, 1080]
            var at50 = { zoom: 0.5, screen: [10.4, 20.25, 600, 338] }
            var at20 = { zoom: 0.2, screen: [100.3, 60.7, 1308, 737] }
            var at8 = { zoom: 0.08, screen: [900, 400, 2616, 1474] }
            var rows = [
                { tag: "a quarter of the picture at 50 %", crop: quarter, view: at50, rotation: 0 },
                { tag: "a quarter of the picture at 20 %, turned", crop: quarter, view: at20, rotation: 180 },
                { tag: "stretched, off whole pixels, at 50 %, turned", crop: stretched, view: at50, rotation: 180 },
                { tag: "stretched, off whole pixels, at 8 %", crop: stretched, view: at8, rotation: 0 },
                { tag: "beyond the right and bottom edges at 20 %", crop: beyond, view: at20, rotation: 0 },
                { tag: "beyond the right and bottom edges at 8 %, turned", crop: beyond, view: at8, rotation: 180 },
                { tag: "the whole picture at 20 %", crop: whole, view: at20, rotation: 0 },
                { tag: "the whole picture at 50 %, turned", crop: whole, view: at50, rotation: 180 }
            ]
            for (var i = 0; i < rows.length; ++i) {
                rows[i].zoom = rows[i].view.zoom
                rows[i].screen = rows[i].view.screen
            }
            return rows
        }

        function draw(component, data) {
            in_crop.x = data.crop[0]
            in_crop.y = data.crop[1]
            in_crop.width = data.crop[2]
            in_crop.height = data.crop[3]
            in_layer.scale = data.zoom
            var screen = createTemporaryObject(component, in_layer, {
                x: data.screen[0], y: data.screen[1], width: data.screen[2], height: data.screen[3],
                bezelTop: 20, bezelBottom: 40, bezelLeft: 12.5, bezelRight: 30,
                currentRotation: data.rotation, indexUnique: 7, manufacturer: "LG", model: "55VM5B",
                areaSelected: in_crop, areaImageSource: in_input,
                source: "qrc:/imagesv2/Geometry 178 HD.jpg"
            })
            verify(screen)
            if (component === in_screen) {
                screen.sharedPicture = in_input
                screen.sharedSource = screen.source
            }
            // The reference loads its own picture.
            var picture = screen.picture
            if (picture.status !== undefined)
                tryCompare(picture, "status", Image.Ready)
            waitForRendering(scene)
            var image = grabImage(in_frame)
            screen.destroy()
            waitForRendering(scene)
            return image
        }

        function test_looksAsBefore(data) {
            var drawn = draw(in_screen, data)
            var before = draw(in_reference, data)
            compare(differingPixels(drawn, before), 0)
        }
    }
}
