import QtQuick
import QtTest
import Orvo.Utils.Native as Utils
import Orvo.Utils.Native 1.0 as Utils10

TestCase {
    id: testCase
    name: "NativeUtils"

    Utils.ValueTransformer {
        id: transformer
    }

    QtObject {
        id: holder
    }

    function init() {
        failOnWarning(/.?/)
    }

    function test_importFormsResolveToTheSameTypes() {
        compare(Utils.NameUtils, Utils10.NameUtils)
        compare(Utils.QObjectUtils, Utils10.QObjectUtils)
    }

    function test_nameRules() {
        compare(Utils.NameUtils.getBaseName("Camera 3"), "Camera")
        compare(Utils.NameUtils.getBaseName(" 5", "Layer"), "Layer")
        compare(Utils.NameUtils.getNameNumber("Scene"), null)
        compare(Utils.NameUtils.getNameNumber("Scene 0"), 0)
        compare(Utils.NameUtils.getUniqueName("Scene", ["Scene", "Scene 1"]), "Scene 2")
    }

    function test_audioLevels() {
        compare(Utils.AudioUtils.decibelsToGain(-60), 0)
        compare(Utils.AudioUtils.decibelsToGain(0), 1)
        compare(Utils.AudioUtils.gainToDecibels(0.0001), -60)
    }

    function test_easing() {
        compare(transformer.transformValue(1.5), 1)
        transformer.easing.type = Easing.InQuad
        compare(transformer.transformValue(0.5), 0.25)
    }

    function test_objectTree() {
        const child = Qt.createQmlObject("import QtQml; QtObject {}", testCase)
        Utils.QObjectUtils.setParent(child, holder, 0)
        compare(Utils.QObjectUtils.parent(child), holder)
        Utils.QObjectUtils.deleteLater(child)
        compare(Utils.QObjectUtils.parent(null), null)
    }

    function test_fontWeights() {
        const weights = Utils.FontUtils.getSupportedFontWeights("DejaVu Sans")
        verify(weights.indexOf(400) >= 0)
    }

    function test_cursorHidden() {
        Utils.CursorOverride.hidden = true
        verify(Utils.CursorOverride.hidden)
        Utils.CursorOverride.hidden = false
        verify(!Utils.CursorOverride.hidden)
    }
}
