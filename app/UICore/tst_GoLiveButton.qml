import QtQuick
import QtTest
import Orvo.UICore as Ui

// The go-live button's looks, read from its pixels: the gradient from blue to
// indigo while ready, its right end lighter while hovered, flat grey while
// live.
Item {
    id: scene
    width: 300
    height: 100

TestCase {
    id: testCase
    name: "GoLiveButton"
    when: windowShown

    Component {
        id: buttonComponent
        Ui.GoLiveButton {
            x: 20
            y: 20
            labelText: "Go live"
            toolTipText: ""
            showStartingIndicator: false
            showGoLiveGradient: true
            useLiveAFTheme: false
        }
    }

    function init() {
        failOnWarning(/.?/)
    }

    function near(actual, expected) {
        const e = Qt.color(expected)
        return Math.abs(actual.r - e.r) <= 10 / 255 && Math.abs(actual.g - e.g) <= 10 / 255
            && Math.abs(actual.b - e.b) <= 10 / 255
    }

    // The colour two pixels inside the left or right end, at mid height,
    // clear of the rounded corners and the label.
    function endColor(button, side) {
        let color = null
        const x = side === "left" ? 2 : button.width - 3
        tryVerify(() => {
            color = grabImage(scene).pixel(button.x + x, button.y + button.height / 2)
            return !!color
        })
        return color
    }

    function test_the_gradient_runs_from_blue_to_indigo_and_lightens_on_hover() {
        const button = createTemporaryObject(buttonComponent, scene)
        tryVerify(() => near(endColor(button, "left"), "#247ADF"))
        tryVerify(() => near(endColor(button, "right"), "#8E51ED"))
        mouseMove(scene, 290, 90)
        mouseMove(button, button.width / 2, button.height / 2)
        tryVerify(() => button.hovered)
        tryVerify(() => near(endColor(button, "right"), "#AD79FF"))
        tryVerify(() => near(endColor(button, "left"), "#247ADF"))
    }

    function test_live_is_flat_grey() {
        const button = createTemporaryObject(buttonComponent, scene, { showGoLiveGradient: false })
        tryVerify(() => near(endColor(button, "left"), "#373739"))
        tryVerify(() => near(endColor(button, "right"), "#373739"))
    }

    function test_disabled_is_half_transparent() {
        const button = createTemporaryObject(buttonComponent, scene, { enabled: false })
        compare(button.opacity, 0.5)
    }
}
}
