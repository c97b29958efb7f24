import QtQuick
import QtTest
import OrvoTestSupport
import Orvo.Theme
import Orvo.UICore as Ui

// The application window type's flags, close keys and blocking area.
TestCase {
    id: root

    name: "OrvoWindow"
    when: windowShown

    Component {
        id: windowComponent
        Ui.OrvoWindow {
            width: 700
            height: 860
        }
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }

    function init() {
        failOnWarning(/.?/)
    }

    function test_fixedSettings() {
        const window = createTemporaryObject(windowComponent, root)
        compare(window.objectName, "window")
        compare(window.minimumWidth, 690)
        compare(window.minimumHeight, 856)
        compare(window.color, Theme.themeColors.orvoWindow.background)
        compare(window.modality, Qt.NonModal)
    }

    function test_flagsFollowTheAllowances_data() {
        const base = Qt.Window | Qt.CustomizeWindowHint | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
            | Qt.WindowSystemMenuHint
        return [
            { tag: "all allowed", min: true, max: true, full: true,
              flags: base | Qt.WindowMinimizeButtonHint | Qt.WindowMaximizeButtonHint | Qt.WindowFullscreenButtonHint },
            { tag: "none allowed", min: false, max: false, full: false, flags: base },
            { tag: "minimise only", min: true, max: false, full: false, flags: base | Qt.WindowMinimizeButtonHint },
        ]
    }

    function test_flagsFollowTheAllowances(data) {
        const window = createTemporaryObject(windowComponent, root, {
            minimizeAllowed: data.min, maximizeAllowed: data.max, fullScreenAllowed: data.full })
        compare(window.flags, data.flags)
    }

    function _shown(properties) {
        const window = createTemporaryObject(windowComponent, null, properties)
        window.show()
        window.requestActivate()
        tryVerify(() => window.active)
        return window
    }

    function test_closeKeys_data() {
        return [
            { tag: "escape", key: Qt.Key_Escape, modifiers: Qt.NoModifier, properties: {}, closes: true },
            { tag: "standard close", key: Qt.Key_W, modifiers: Qt.ControlModifier, properties: {}, closes: true },
            { tag: "escape off", key: Qt.Key_Escape, modifiers: Qt.NoModifier,
              properties: { enableEscapeToCloseShortcut: false }, closes: false },
            { tag: "close off", key: Qt.Key_W, modifiers: Qt.ControlModifier,
              properties: { enableStandardCloseShortcut: false }, closes: false },
        ]
    }

    function test_closeKeys(data) {
        const window = root._shown(data.properties)
        const closing = createTemporaryObject(spyComponent, root, { target: window, signalName: "closing" })
        TestInput.keyClick(window, data.key, data.modifiers)
        if (data.closes) {
            tryCompare(closing, "count", 1)
        } else {
            wait(50)
            compare(closing.count, 0)
        }
        window.close()
    }

    function test_blockingAreaShowsWhileEnabled() {
        const window = root._shown({})
        const area = findChild(window.contentItem, "blockingMouseArea")
        verify(!area.visible)
        area.enabled = true
        verify(area.visible)
        compare(area.width, window.width)
    }
}
