import QtQuick
import QtTest
import Orvo.Theme
import Orvo.UICore as Ui

// Check box, radio button and switch looks by state, from grabbed pixels.
Item {
    id: scene

    width: 200
    height: 120

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    Component {
        id: checkBoxComponent
        Ui.CheckBox { x: 20; y: 20 }
    }

    Component {
        id: radioComponent
        Ui.RadioButton { x: 20; y: 20 }
    }

    Component {
        id: switchComponent
        Ui.Switch { x: 20; y: 20 }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    TestCase {
        id: root

        name: "CheckControls"
        when: windowShown

        function init() {
            failOnWarning(/.?/)
        }

        function _sameColor(actual, expected, message) {
            const a = Qt.color(actual)
            const e = Qt.color(expected)
            const close = ["r", "g", "b"].every(c => Math.abs(a[c] - e[c]) <= 3 / 255)
            verify(close, (message || "") + ": " + a + " != " + e)
        }

        function _grab(control) {
            waitForRendering(control)
            return grabImage(scene)
        }

        function test_checkBoxStates_data() {
            return [
                { tag: "unchecked", state: Qt.Unchecked, border: Theme.colors.gray_700, inside: Theme.colors.gray_900, mark: "" },
                { tag: "checked", state: Qt.Checked, border: null, inside: null, mark: Theme.imageIcons.checkmarkIcon },
                { tag: "partial", state: Qt.PartiallyChecked, border: null, inside: null, mark: Theme.imageIcons.partialCheckIcon },
            ]
        }

        function test_checkBoxStates(data) {
            const box = createTemporaryObject(checkBoxComponent, scene, { tristate: true, checkState: data.state })
            compare(box.implicitWidth, 12)
            compare(box.implicitHeight, 12)
            compare(String(box.indicator.source), data.mark)
            const image = root._grab(box)
            if (data.border) {
                root._sameColor(image.pixel(box.x, box.y + 6), data.border, "border")
                root._sameColor(image.pixel(box.x + 2, box.y + 6), data.inside, "inside")
            } else {
                // The gradient runs from blue at the left to violet at the right.
                const left = Qt.color(image.pixel(box.x + 1, box.y + 9))
                const right = Qt.color(image.pixel(box.x + 10, box.y + 9))
                verify(left.b > 0.5 && right.r > left.r, left + " " + right)
            }
        }

        function test_radioDotOnlyWhenChecked() {
            const radio = createTemporaryObject(radioComponent, scene)
            let image = root._grab(radio)
            root._sameColor(image.pixel(radio.x + 6, radio.y + 6), Theme.colors.gray_900, "off")
            radio.checked = true
            image = root._grab(radio)
            root._sameColor(image.pixel(radio.x + 6, radio.y + 6), Theme.colors.gray_50, "dot")
        }

        function test_switchKnobPlaces_data() {
            return [
                { tag: "default off", w: 0, h: 0, checked: false, knobW: 10.05, knobH: 10.16, x: 2, y: 1.92 },
                { tag: "default on", w: 0, h: 0, checked: true, knobW: 10.05, knobH: 10.16, x: 11.95, y: 1.92 },
                { tag: "48x28 off", w: 48, h: 28, checked: false, knobW: 20.1, knobH: 20.32, x: 2, y: 3.84 },
                { tag: "48x28 on", w: 48, h: 28, checked: true, knobW: 20.1, knobH: 20.32, x: 25.9, y: 3.84 },
            ]
        }

        function test_switchKnobPlaces(data) {
            const control = createTemporaryObject(switchComponent, scene, { checked: data.checked })
            if (data.w > 0) {
                control.width = data.w
                control.height = data.h
            } else {
                compare(control.width, 24)
                compare(control.height, 14)
            }
            const knob = control.indicator
            fuzzyCompare(knob.width, data.knobW, 0.001)
            fuzzyCompare(knob.height, data.knobH, 0.001)
            fuzzyCompare(knob.x, data.x, 0.001)
            fuzzyCompare(knob.y, data.y, 0.001)
            fuzzyCompare(knob.radius, data.knobW / 2, 0.001)
        }

        function test_drivenSwitchIsMustard() {
            const control = createTemporaryObject(switchComponent, scene, { driven: true, enabled: false, width: 48, height: 28 })
            compare(control.opacity, Theme.disabledOpacity)
            let image = root._grab(control)
            verify(Qt.color(image.pixel(control.x + 12, control.y + 14)).r > 0.3, "mustard knob at the left")
            control.enabled = true
            control.checked = true
            image = root._grab(control)
            root._sameColor(image.pixel(control.x + 10, control.y + 14), Theme.colors.orvo_dijon_mustard, "track")
            root._sameColor(image.pixel(control.x + 36, control.y + 14), Theme.colors.orvo_mustard, "knob on")
        }

        function test_togglingChangesTheLookInTheSameFrame() {
            const box = createTemporaryObject(checkBoxComponent, scene)
            const clicks = createTemporaryObject(spyComponent, scene, { target: box, signalName: "toggled" })
            mouseClick(box)
            compare(clicks.count, 1)
            compare(String(box.indicator.source), Theme.imageIcons.checkmarkIcon)
        }
    }
}
