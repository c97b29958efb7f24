import QtQuick
import QtQuick.Shapes
import QtTest
import Orvo.SceneEditor

// The canvas's drawn indicators on the window's own renderer: the dashed
// outline shapes draw (dashes and gaps along the edge, nothing inside), and
// a reveal highlight fades out and hides itself for reuse.
Item {
    id: scene

    width: 200
    height: 200

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    Shape {
        id: dashed
        x: 20
        y: 20
        width: 120
        height: 80
        DashedRectPath {
            shapeWidth: dashed.width
            shapeHeight: dashed.height
            strokeWidth: 3
            strokeColor: "#00ff00"
            dashPattern: [3, 5]
        }
    }

    // Drawn like a crop corner bracket: filled and outlined.
    Shape {
        id: bracket
        x: 150
        y: 20
        width: 21
        height: 21
        ShapePath {
            fillColor: "white"
            strokeColor: "#0083CB"
            strokeWidth: 1
            startX: 1
            startY: 1
            PathLine { x: 20; y: 1 }
            PathLine { x: 20; y: 8 }
            PathLine { x: 8; y: 8 }
            PathLine { x: 8; y: 20 }
            PathLine { x: 1; y: 20 }
            PathLine { x: 1; y: 1 }
        }
    }

    CanvasHighlightRect {
        id: highlight
        x: 150
        y: 150
        width: 20
        height: 20
        viewPortScale: 0.5
    }

    TestCase {
        name: "CanvasIndicators"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function test_theDashedOutlineDrawsDashesAndGapsOnly() {
            const grabbed = grabImage(scene)
            let green = 0, dark = 0
            // Along the top edge.
            for (let x = 30; x < 130; ++x) {
                const c = grabbed.pixel(x, 20)
                if (c.g > 0.6 && c.r < 0.3)
                    ++green
                else if (c.g < 0.2)
                    ++dark
            }
            verify(green > 20, "dashes drawn: " + green)
            verify(dark > 20, "gaps left: " + dark)
            const inside = grabbed.pixel(80, 60)
            verify(inside.g < 0.1, "nothing inside")
        }

        function test_aBracketDrawsFilled() {
            const grabbed = grabImage(scene)
            const arm = grabbed.pixel(150 + 14, 20 + 4)
            verify(arm.r > 0.9 && arm.g > 0.9 && arm.b > 0.9, "white arm")
            const notch = grabbed.pixel(150 + 15, 20 + 15)
            verify(notch.r < 0.1 && notch.g < 0.1, "empty notch")
        }

        function test_aHighlightFadesAndHidesItself() {
            compare(highlight.border.width, 6)
            highlight.opacity = 1
            highlight.visible = true
            highlight.fadeAnim.start()
            verify(highlight.fadeAnim.running)
            tryVerify(() => !highlight.visible, 5000)
            compare(highlight.opacity, 0)
        }
    }
}
