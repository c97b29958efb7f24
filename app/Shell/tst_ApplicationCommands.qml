import QtQuick
import QtTest
// Qualified: module Orvo's `Object` type would hide JavaScript's Object.
import Orvo as Orvo

// The application commands of the main window that act on the session, the
// editor workspace, the App API and the audio mixer: each reaches its target
// with the right arguments, and the ones with a condition do nothing while it
// does not hold.
TestCase {
    id: testCase
    name: "ApplicationCommands"
    when: windowShown

    property var window: null
    // What the commands asked of their targets, in order.
    property var calls: []

    function sceneName(scene) { return scene ? scene.objectName : "null" }

    QtObject {
        id: focusedScene
        objectName: "scene"
        readonly property QtObject selectionModel: QtObject {
            function clear() { testCase.calls.push("clearSelection scene") }
        }
    }

    // The session as the window and its commands use it.
    QtObject {
        id: session
        property QtObject focusedScene: null
        property bool clipboardContainsSceneObjects: false
        property bool clipboardContainsEffects: false
        property bool verticalCanvasEnabled: false
        property bool isInitialized: false
        readonly property QtObject outputs: null
        readonly property QtObject virtualCamera: null
        readonly property QtObject userPrefs: QtObject {
            property bool isEncoderViewVisible: false
            property bool isFirstRun: false
            readonly property QtObject user: QtObject { property bool isAuthenticated: true }
        }
        signal logoutInitiated()
        function copy(scene) { testCase.calls.push("copy " + testCase.sceneName(scene)) }
        function paste(scene) { testCase.calls.push("paste " + testCase.sceneName(scene)) }
        function addScene() { testCase.calls.push("addScene"); return null }
        function takeScreenshot(mainCanvas) { testCase.calls.push("takeScreenshot " + mainCanvas) }
        function ensureAudioReadyForEncoding() { return true }
        function recordInteraction(name, details) {}
        function skipLoginForSession() {}
        function setPlatformWindowFlags(window) {}
    }

    // Stands in for the session's audio context model, which needs a session
    // of its own.
    QtObject {
        id: audioContextModel
        function addTrack(umaSource) { testCase.calls.push("addTrack " + umaSource); return null }
    }

    Connections {
        target: Orvo.App
        function onShowInstantReplay() { testCase.calls.push("showInstantReplay") }
        function onDismissInstantReplay() { testCase.calls.push("dismissInstantReplay") }
        function onToggleEncoderView() { testCase.calls.push("toggleEncoderView") }
    }

    // One window for the whole file: its commands join the process's one
    // command registry, where an identifier may be registered only once.
    function initTestCase() {
        const component = Qt.createComponent("qrc:/Orvo/Shell/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        window = component.createObject(null, { session: session, skipLogin: true })
        verify(window)
        findChild(window, "applicationCommands").audioContextModel = audioContextModel
        window.show()
    }

    function cleanupTestCase() {
        window.destroy()
        window = null
    }

    function init() {
        failOnWarning(/.?/)
        session.focusedScene = null
        session.clipboardContainsSceneObjects = false
        session.clipboardContainsEffects = false
        session.verticalCanvasEnabled = false
        calls = []
    }

    function command(id) {
        const found = window.getCommandByName(id)
        verify(found, id)
        return found
    }

    function test_commands_reach_their_targets_data() {
        return [
            { tag: "copy the focused scene", command: "orvo.copyAction", focused: true, calls: ["copy scene"] },
            { tag: "copy without a focused scene", command: "orvo.copyAction", calls: ["copy null"] },
            { tag: "paste layers", command: "orvo.pasteAction", focused: true, layers: true, calls: ["paste scene"] },
            { tag: "paste effects", command: "orvo.pasteAction", focused: true, effects: true, calls: ["paste scene"] },
            { tag: "paste with an empty clipboard", command: "orvo.pasteAction", focused: true, enabled: false, calls: [] },
            { tag: "paste without a focused scene", command: "orvo.pasteAction", layers: true, effects: true,
              enabled: false, calls: [] },
            { tag: "add a scene", command: "orvo.addNewSceneAction", calls: ["addScene"] },
            { tag: "deselect all", command: "orvo.scene.deselectAllAction", focused: true, calls: ["clearSelection scene"] },
            { tag: "deselect all without a focused scene", command: "orvo.scene.deselectAllAction", calls: [] },
            { tag: "screenshot", command: "orvo.screenshot", calls: ["takeScreenshot true"] },
            { tag: "screenshot with the portrait canvas on", command: "orvo.screenshot", portrait: true,
              calls: ["takeScreenshot true"] },
            { tag: "portrait screenshot", command: "orvo.screenshot.vertical", portrait: true, calls: ["takeScreenshot false"] },
            { tag: "portrait screenshot with the portrait canvas off", command: "orvo.screenshot.vertical", calls: [] },
            { tag: "add an audio track", command: "orvo.mixerView.audioTrack.addAudioTrackAction",
              calls: ["addTrack mainAddAudioTrackCommandAction"] },
            { tag: "show the replay", command: "orvo.replay.show", calls: ["showInstantReplay"] },
            { tag: "dismiss the replay", command: "orvo.replay.dismiss", calls: ["dismissInstantReplay"] },
            { tag: "encoder view", command: "orvo.toggleEncoderViewAction", calls: ["toggleEncoderView"] },
        ]
    }

    function test_commands_reach_their_targets(data) {
        session.focusedScene = data.focused ? focusedScene : null
        session.clipboardContainsSceneObjects = !!data.layers
        session.clipboardContainsEffects = !!data.effects
        session.verticalCanvasEnabled = !!data.portrait
        const c = command(data.command)
        compare(c.enabled, data.enabled !== false)
        c.trigger()
        compare(calls, data.calls)
    }

    function test_paste_follows_focus_and_clipboard() {
        const paste = command("orvo.pasteAction")
        verify(!paste.enabled)
        session.clipboardContainsEffects = true
        verify(!paste.enabled, "no scene has the focus")
        session.focusedScene = focusedScene
        verify(paste.enabled)
        session.clipboardContainsEffects = false
        verify(!paste.enabled, "the clipboard is empty")
        session.clipboardContainsSceneObjects = true
        verify(paste.enabled)
        session.focusedScene = null
        verify(!paste.enabled)
    }

    function test_encoder_view_text_follows_the_window() {
        const c = command("orvo.toggleEncoderViewAction")
        for (let i = 0; i < 2; ++i) {
            const shown = window.encoderViewVisible
            compare(c.text, shown ? "Close Encoder View" : "Open Encoder View")
            c.trigger()
            // The window flips the view on the request.
            compare(window.encoderViewVisible, !shown)
            compare(c.text, shown ? "Open Encoder View" : "Close Encoder View")
        }
    }

    function test_achievements_open_in_the_editor_workspace_data() {
        return [
            { tag: "new achievements", command: "orvo.showNewAchievementsAction", card: "achievements" },
            { tag: "achievement prompt", command: "orvo.showAchievementPromptAction", card: "achievementPrompt" },
        ]
    }

    function test_achievements_open_in_the_editor_workspace(data) {
        const workspace = window.editorWorkspace
        verify(workspace)
        workspace.shownCard = ""
        command(data.command).trigger()
        compare(workspace.shownCard, data.card)
    }

    function test_restore_dialog_opens() {
        const loader = findChild(window, "backupDialogLoader")
        verify(loader)
        verify(!loader.item || !loader.item.visible)
        command("orvo.openRestoreDialogAction").trigger()
        tryVerify(() => loader.item && loader.item.visible)
        loader.item.close()
    }
}
