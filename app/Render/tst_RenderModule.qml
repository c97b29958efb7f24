import QtQuick
import QtTest
import Orvo as Orvo
import Orvo.Backend as OrvoBackend
import Orvo.Render as OrvoRender

// Module Orvo.Render as the canvases' scene views import it.
TestCase {
    id: root

    name: "RenderModule"

    function init() { failOnWarning(/.?/) }

    function test_theVirtualCameraStatesAreScoped() {
        compare(OrvoRender.VirtualCamera.State.NotInstalled, 0)
        compare(OrvoRender.VirtualCamera.State.Started, 6)
        compare(OrvoRender.VirtualCamera.State.Error, 8)
    }

    function test_uncreatableTypesGiveTheirReasons_data() {
        return [
            { tag: "VirtualCamera", qml: "import Orvo.Render; VirtualCamera {}", reason: "" },
            { tag: "SceneViewContainer", qml: "import Orvo; SceneViewContainer {}",
              reason: "Managed by the SceneVewRepeater" },
        ]
    }

    function test_uncreatableTypesGiveTheirReasons(data) {
        let message = ""
        try {
            Qt.createQmlObject(data.qml, root)
        } catch (error) {
            message = error.qmlErrors.map(e => e.message).join("\n")
        }
        verify(message.length > 0, "created " + data.tag)
        verify(message.indexOf(data.reason) >= 0, message)
    }

    function test_aRepeaterStartsHiddenWithoutNestingLimit() {
        const repeater = Qt.createQmlObject(
            "import Orvo.Render; SceneViewRepeater {}", root)
        compare(repeater.visible, false)
        compare(repeater.depth, 0)
        compare(repeater.remainingNestingLevels, -1)
        compare(repeater.item, null)
        compare(repeater.sortedViewItems().length, 0)
        repeater.destroy()
    }

    function test_aStingerThatCannotPlayReportsFailure() {
        const browser = Qt.createQmlObject("import Orvo.Backend; StingerBrowser {}", root)
        const failed = Qt.createQmlObject("import QtTest; SignalSpy { signalName: 'failed' }", root)
        failed.target = browser
        browser.beginConfiguration()
        browser.source = "file:///nowhere/stinger.webm"
        browser.prepare()
        compare(browser.ready, false)
        failed.wait(1000)
        compare(failed.count, 1)
        browser.destroy()
        failed.destroy()
    }

    function test_aLayerItemsFirstTransformIsItsScale() {
        const item = Qt.createQmlObject("import Orvo; LayerItem {}", root)
        compare(item.transform.length, 1)
        verify(item.transform[0].xScale !== undefined)
        compare(item.effects, null)
        item.destroy()
    }
}
