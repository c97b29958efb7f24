import QtQuick
import QtTest
// Qualified: module Orvo's `Object` type would hide JavaScript's Object.
import Orvo as Orvo
import Orvo.UICore as Ui
import Orvo.SceneEditor
import Orvo.SceneEditor.Keybindings
import OrvoTestSupport

// How the main window starts and what it holds: the completion steps in their
// order, the onboarding shown to a new user, the guard against the click that
// only activates the application, the keys that close windows and the
// developer windows.
TestCase {
    id: testCase
    name: "MainLifecycle"
    when: windowShown

    property var window: null
    property var calls: []

    QtObject {
        id: focusedScene
        readonly property QtObject selectionModel: QtObject {
            function clear() { testCase.calls.push("clearSelection") }
        }
    }

    // The session as the window uses it; each case sets what it needs.
    QtObject {
        id: session
        property bool isInitialized: false
        property QtObject focusedScene: null
        readonly property QtObject userPrefs: QtObject {
            property bool isEncoderViewVisible: false
            property bool isFirstRun: false
            readonly property QtObject user: QtObject { property bool isAuthenticated: false }
        }
        readonly property QtObject undoSystem: QtObject {
            readonly property bool canUndo: true
            readonly property string nextUndoText: "Move layer"
            readonly property string nextRedoText: ""
            function undo() { testCase.calls.push("undo") }
            function redo() { testCase.calls.push("redo") }
        }
        signal logoutInitiated()
        function setPlatformWindowFlags(w) { testCase.calls.push("setPlatformWindowFlags " + w.objectName) }
        function recordInteraction(name, details) {}
        function skipLoginForSession() {}
    }

    Connections {
        target: Orvo.App
        function onOpenSettingsDialog(tag, props) { testCase.calls.push("settings " + tag + " " + props.umaSource) }
    }

    // Stand-ins that record the completion steps.
    Component {
        id: registryComponent
        QtObject {
            property list<QtObject> commands
            function getCommandByName(id) { return null }
            function removeCommand(command) {}
        }
    }
    Component {
        id: keybindingsComponent
        QtObject {
            property QtObject registry
            function registerAll() { testCase.calls.push("registerAll after " + registry.commands.length + " commands") }
        }
    }
    Component {
        id: shortcutSyncComponent
        QtObject {
            function refresh() { testCase.calls.push("refresh") }
        }
    }
    Component {
        id: probeComponent
        MouseArea {
            property int presses: 0
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onPressed: ++presses
        }
    }
    Component {
        id: plainWindowComponent
        Ui.OrvoWindow {
            width: 700
            height: 500
        }
    }

    function makeWindow(properties) {
        const component = Qt.createComponent("qrc:/Orvo/Shell/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        const w = component.createObject(null, Object.assign({ session: session, skipLogin: true }, properties || {}))
        verify(w)
        return w
    }

    function showAndActivate(w) {
        w.show()
        w.requestActivate()
        tryVerify(() => w.active)
    }

    // Runs the event loop until callbacks queued for a later turn have run.
    function waitForLaterTurn() {
        let ran = false
        Qt.callLater(() => { ran = true })
        tryVerify(() => ran)
    }

    function init() {
        failOnWarning(/.?/)
        calls = []
        session.isInitialized = false
        session.focusedScene = null
        session.userPrefs.isFirstRun = false
        session.userPrefs.user.isAuthenticated = false
        OnboardingState.dismiss()
        OnboardingState._settings.pending = false
        OnboardingState._settings.completed = false
        TestSupport.setApplicationState(Qt.ApplicationActive)
    }

    function cleanup() {
        if (window)
            window.destroy()
        window = null
        tryCompare(CommandRegistry.commands, "length", 0)
    }

    function test_completion_steps_data() {
        return [
            { tag: "OS-global hot keys on", hotkeys: true },
            { tag: "OS-global hot keys off", hotkeys: false },
        ]
    }

    function test_completion_steps(data) {
        const registry = registryComponent.createObject(testCase)
        window = makeWindow({
            commandRegistry: registry,
            globalKeybindings: keybindingsComponent.createObject(testCase, { registry: registry }),
            globalShortcutSync: shortcutSyncComponent.createObject(testCase),
            globalHotkeysEnabled: data.hotkeys
        })
        const count = registry.commands.length
        verify(count > 0)
        const expected = ["setPlatformWindowFlags mainWindow", "registerAll after " + count + " commands"]
        if (data.hotkeys)
            expected.push("refresh")
        compare(calls, expected)
        // The window keeps none; the registry has them in declaration order.
        compare(window._commands.length, 0)
        compare(registry.commands[0].commandID, "orvo.showNewAchievementsAction")
        compare(registry.commands[1].commandID, "orvo.showAchievementPromptAction")
        compare(registry.commands[2].commandID, "orvo.toggleEncoderViewAction")
    }

    function test_commands_reach_the_registry_with_their_default_chords() {
        window = makeWindow()
        compare(window._commands.length, 0)
        verify(CommandRegistry.getCommandByName("orvo.openPreferencesDialogAction"))
        compare(KeybindingService.defaultKbLookupByCommandID("orvo.openPreferencesDialogAction").shortcut, "Ctrl+,")
        compare(KeybindingService.defaultKbLookupByCommandID("orvo.scene.deselectAllAction").shortcut, "Esc")
        compare(KeybindingService.defaultKbLookupByCommandID("orvo.startStreamingAction").shortcut, "")
        // Going, the window takes its commands back.
        window.destroy()
        window = null
        tryVerify(() => CommandRegistry.getCommandByName("orvo.openPreferencesDialogAction") === null)
    }

    // The chords the default key bindings give reach their commands in the
    // main window; a modal message over the window holds them back.
    function test_default_chords_trigger_their_commands() {
        session.focusedScene = focusedScene
        window = makeWindow()
        showAndActivate(window)
        calls = []
        TestSupport.keySequence(window, "Ctrl+,")
        TestSupport.keySequence(window, "Escape")
        compare(calls, ["settings general hotkey", "clearSelection"])
        const message = window.openMessageDialog({ id: "chordProbe", message: "m" })
        tryVerify(() => message.opened)
        calls = []
        TestSupport.keySequence(window, "Ctrl+,")
        compare(calls, [])
        message.close()
        tryVerify(() => !window.openDialog("chordProbe"))
    }

    function test_onboarding_auto_show_data() {
        return [
            { tag: "first run, signed in at start", firstRun: true, signedIn: true, shown: true },
            { tag: "no first run, signed in at start", firstRun: false, signedIn: true, shown: false },
            { tag: "first run, not signed in", firstRun: true, signedIn: false, shown: false },
            { tag: "first run, signing in later", firstRun: true, signedIn: false, signsIn: true, shown: true },
            { tag: "no first run, signing in later", firstRun: false, signedIn: false, signsIn: true, shown: false },
        ]
    }

    function test_onboarding_auto_show(data) {
        session.userPrefs.isFirstRun = data.firstRun
        session.userPrefs.user.isAuthenticated = data.signedIn
        window = makeWindow()
        const loader = findChild(window.contentItem, "onboardingLoader")
        compare(OnboardingState.shouldAutoShow, data.firstRun)
        if (data.signsIn)
            session.userPrefs.user.isAuthenticated = true
        // Never inside the handler that asked.
        verify(!OnboardingState.active)
        verify(!loader.active)
        waitForLaterTurn()
        compare(OnboardingState.active, data.shown)
        compare(loader.active, data.shown)
        compare(window.editorWorkspace.onboardingOverlayActive, data.shown)
        if (!data.shown)
            return
        // Completing it takes the overlay down and it is owed no more.
        findChild(loader.item, "getStartedButton").clicked()
        verify(!loader.active)
        verify(!OnboardingState.shouldAutoShow)
    }

    function test_inactive_window_blocker() {
        // A window made while the application is inactive starts blocked.
        TestSupport.setApplicationState(Qt.ApplicationInactive)
        window = makeWindow()
        const blocker = findChild(window.contentItem, "inactiveWindowBlocker")
        verify(blocker.visible)
        showAndActivate(window)
        TestSupport.setApplicationState(Qt.ApplicationActive)
        tryVerify(() => !blocker.visible)
        const probe = probeComponent.createObject(window.editorWorkspace)

        // Inactive: the click that would bring the window forward is
        // swallowed, whichever button makes it.
        TestSupport.setApplicationState(Qt.ApplicationInactive)
        tryVerify(() => blocker.visible)
        mouseClick(window.editorWorkspace, 100, 100)
        mouseClick(window.editorWorkspace, 100, 100, Qt.RightButton)
        mouseClick(window.editorWorkspace, 100, 100, Qt.MiddleButton)
        compare(probe.presses, 0)

        // Active again: the blocker stays until the timer has read the state,
        // then clicks go through.
        TestSupport.setApplicationState(Qt.ApplicationActive)
        verify(blocker.visible)
        tryVerify(() => !blocker.visible)
        mouseClick(window.editorWorkspace, 100, 100)
        compare(probe.presses, 1)

        // Injected automation input passes even while inactive.
        TestSupport.setApplicationState(Qt.ApplicationInactive)
        tryVerify(() => blocker.visible)
        window.automationPointerInputActive = true
        mouseClick(window.editorWorkspace, 100, 100)
        compare(probe.presses, 2)
        window.automationPointerInputActive = false

        // Above the workspace, below the overlays.
        verify(blocker.z > window.editorWorkspace.z)
        verify(blocker.z < findChild(window.contentItem, "loggedOutLoader").z)
    }

    function test_the_blocker_reads_the_state_when_its_timer_fires() {
        window = makeWindow()
        showAndActivate(window)
        const blocker = findChild(window.contentItem, "inactiveWindowBlocker")
        const timer = findChild(blocker, "inactiveWindowBlockerTimer")
        tryVerify(() => !timer.running)
        verify(!blocker.visible)
        // Inactive and back before the timer fires: it ends as it began.
        TestSupport.setApplicationState(Qt.ApplicationInactive)
        TestSupport.setApplicationState(Qt.ApplicationActive)
        verify(timer.running)
        tryVerify(() => !timer.running)
        verify(!blocker.visible)
    }

    // The login and onboarding overlays let no press of any button through
    // to the editor under them.
    function test_overlays_take_every_press_data() {
        return [
            { tag: "login", loader: "loggedOutLoader" },
            { tag: "onboarding", loader: "onboardingLoader" },
        ]
    }

    function test_overlays_take_every_press(data) {
        window = makeWindow({ skipLogin: data.loader !== "loggedOutLoader" })
        showAndActivate(window)
        if (data.loader === "onboardingLoader")
            OnboardingState.show()
        const loader = findChild(window.contentItem, data.loader)
        tryVerify(() => loader.status === Loader.Ready)
        const probe = probeComponent.createObject(window.editorWorkspace)
        for (const button of [Qt.LeftButton, Qt.RightButton, Qt.MiddleButton])
            mouseClick(window.editorWorkspace, 10, 300, button)
        compare(probe.presses, 0)
    }

    function test_close_keys_data() {
        return [
            { tag: "Escape closes a window", main: false, key: "Escape", closes: true },
            { tag: "Escape leaves the main window open", main: true, key: "Escape", closes: false },
            { tag: "the standard close key closes the main window", main: true, key: StandardKey.Close, closes: true },
        ]
    }

    function test_close_keys(data) {
        const w = data.main ? makeWindow() : plainWindowComponent.createObject(null)
        if (data.main)
            window = w
        showAndActivate(w)
        TestSupport.keySequence(w, data.key)
        if (data.closes)
            tryVerify(() => !w.visible)
        else
            verify(w.visible)
        if (!data.main)
            w.destroy()
    }

    function test_debug_windows_data() {
        return [
            { tag: "browser devices", loader: "browserDevicesWindowLoader" },
            { tag: "capture audio", loader: "captureAudioWindowLoader" },
            { tag: "undo and redo", loader: "undoRedoWindowLoader" },
        ]
    }

    function test_debug_windows(data) {
        window = makeWindow()
        showAndActivate(window)
        const loader = findChild(window.contentItem, data.loader)
        verify(!loader.active)
        loader.active = true
        const debugWindow = loader.item
        verify(debugWindow.visible)
        // Its bottom-right corner meets the main window's.
        compare(debugWindow.x, window.x + window.width - debugWindow.width)
        compare(debugWindow.y, window.y + window.height - debugWindow.height)
        // Hidden, it goes; shown again, it is made afresh.
        debugWindow.close()
        tryVerify(() => !loader.active)
        compare(loader.item, null)
        loader.active = true
        verify(loader.item.visible)
        loader.item.close()
        tryVerify(() => !loader.active)
    }

    function test_undo_redo_debug_window() {
        ContextKeys.isHorizontalCanvasFocused = true
        window = makeWindow()
        showAndActivate(window)
        const loader = findChild(window.contentItem, "undoRedoWindowLoader")
        loader.active = true
        const debugWindow = loader.item
        compare(debugWindow.width, 600)
        compare(debugWindow.height, 300)
        compare(String(debugWindow.color), "#333333")
        const undo = findChild(debugWindow.contentItem, "undoButton")
        const redo = findChild(debugWindow.contentItem, "redoButton")
        compare(undo.text, "Undo")
        compare(redo.text, "Redo")
        mouseClick(undo)
        mouseClick(redo)
        compare(calls.slice(1), ["undo", "redo"])
        const lines = findChild(debugWindow.contentItem, "undoRedoState").text.split("\n")
        compare(lines.slice(0, 5), ["canUndo: true", "nextUndoText: Move layer", "nextRedoText: ",
            "isACanvasFocused: true", "isSceneObjectListViewFocused: false"])
        verify(lines[5].startsWith("activeFocusItem: "))
        ContextKeys.isHorizontalCanvasFocused = false
        debugWindow.close()
        tryVerify(() => !loader.active)
    }

    function test_settings_dialog_loads_after_the_first_frame_once_the_session_is_ready() {
        session.isInitialized = true
        window = makeWindow()
        const loader = findChild(window.contentItem, "settingsDialogLoader")
        verify(loader.asynchronous)
        // Not before the window has shown a frame.
        verify(!loader.active)
        session.isInitialized = false
        showAndActivate(window)
        tryVerify(() => window._firstFrameSwapped)
        // Nor before the session is ready.
        verify(!loader.active)
        session.isInitialized = true
        verify(loader.active)
        tryCompare(loader, "status", Loader.Ready)
        verify(loader.item.readyForOpen)
        compare(loader.item.transientParent, window)
    }

    function test_import_dialog_timer() {
        window = makeWindow()
        const timer = findChild(window.contentItem, "_importDialogTimer")
        verify(timer)
        compare(timer.interval, 150)
        verify(!timer.repeat)
        verify(!timer.running)
    }
}
