import QtCore
import QtQuick
import QtQuick.Controls
// Qualified: module Orvo's `Object` and `Item` types would hide JavaScript's
// Object and Qt Quick's Item.
import Orvo as Orvo
import Orvo.UICore as Ui
import Orvo.SceneEditor
import Orvo.SceneEditor.Keybindings

// The one main window: the editor, the login and onboarding overlays, the
// menu bar, the holders of the application-wide dialogs and developer
// windows, the application's commands and a guard against the click that only
// brings the application to the front. Built invisible; the window-state
// store places and shows it.
Ui.OrvoWindow {
    id: root

    // The session whose outputs, preferences and undo system the window
    // uses: the process's `Session` unless whoever loads the window hands in
    // another (tests do). Read through `root.session ?? Orvo.Session`, which
    // reaches the singleton only when none was handed in.
    property QtObject session: null
    // The skip-login switch of the command line, as the App API reads it;
    // whoever loads the window may hand in another value (tests do).
    property bool skipLogin: Orvo.App.skipLogin
    // The command registry, default key bindings and OS-global shortcut sync
    // the window completes with; null means the module's singletons. Tests
    // hand in others.
    property QtObject commandRegistry: null
    property QtObject globalKeybindings: null
    property QtObject globalShortcutSync: null
    property bool globalHotkeysEnabled: !!Orvo.App.globalHotkeysEnabled
    // Developer automation sets it only around one injected pointer event,
    // which the inactive-window blocker must let through.
    property bool automationPointerInputActive: false
    // The last file chosen to import or export the session.
    property string _importExportSessionPath:
        StandardPaths.writableLocation(StandardPaths.DocumentsLocation).toString()

    // The editor workspace, for the commands.
    readonly property Item editorWorkspace: workspace
    // Whether the encoder view is shown: the user preference, false while the
    // session has no preferences.
    readonly property bool encoderViewVisible: !!root._userPrefs && root._userPrefs.isEncoderViewVisible

    // The application and output commands, handed to the command registry at
    // completion; empty afterwards.
    property alias _commands: applicationCommands.commands
    // The identifiers this window registered, taken back when it goes.
    property var _registeredCommandIds: []
    // The commands this window registered, as the registry holds them, once
    // the default key bindings are in place.
    property var _keyedCommands: []

    readonly property QtObject _session: root.session ?? Orvo.Session
    readonly property QtObject _userPrefs: root._session.userPrefs ?? null
    // The signed-in user of the preferences, or null while they carry none.
    readonly property QtObject _user: root._userPrefs?.user ?? null
    readonly property bool _userAuthenticated: !!root._user && root._user.isAuthenticated
    property bool _firstFrameSwapped: false

    // Read when a command runs.
    function currentSession() { return root._session }

    // Opens a message dialog over the window's content. `props` as
    // Dialogs.openMessageDialog takes them; `acceptText` and `rejectText`
    // name the buttons as well (an empty reject text leaves that button out).
    function openMessageDialog(props) {
        const request = Object.assign({}, props)
        if (!request.buttonBox && (props.acceptText !== undefined || props.rejectText !== undefined)) {
            request.buttonBox = { acceptButton: { text: props.acceptText || "Ok" } }
            if (props.rejectText)
                request.buttonBox.rejectButton = { text: props.rejectText }
        }
        return Ui.Dialogs.openMessageDialog(root.contentItem, request)
    }

    // The message dialog open under `id`, or null.
    function openDialog(id) { return Ui.Dialogs.openDialog(id) }

    function openBackupRestoreDialog() {
        backupDialogLoader.active = true
        backupDialogLoader.item.open()
    }

    // The registered command with that identifier, or null: a shorthand of
    // the registry's lookup for the window's own tests and tools.
    function getCommandByName(id) {
        return (root.commandRegistry ?? CommandRegistry).getCommandByName(id)
    }

    // A first-run user who is signed in gets the onboarding overlay, on a
    // later turn of the event loop rather than inside the handler that asked.
    function _checkOnboardingAutoShow() {
        if (root._userAuthenticated && OnboardingState.shouldAutoShow)
            Qt.callLater(() => OnboardingState.show())
    }

    // A debug window's bottom-right corner meets the main window's. Placed
    // when loaded, right before it is first shown.
    function _placeAtBottomRight(debugWindow) {
        debugWindow.x = root.x + root.width - debugWindow.width
        debugWindow.y = root.y + root.height - debugWindow.height
    }

    objectName: "mainWindow"
    title: "Orvo Studio"
    visible: false
    width: 1500
    height: 800
    enableEscapeToCloseShortcut: false

    onFrameSwapped: root._firstFrameSwapped = true

    Component.onCompleted: {
        root.currentSession().setPlatformWindowFlags(root)
        // One by one, from the first: the registry takes each over and stops
        // the process on an empty or repeated identifier. (Qt 6.4 list
        // properties have no shift() of their own; the array one works.)
        const registry = root.commandRegistry ?? CommandRegistry
        while (root._commands.length > 0) {
            const command = Array.prototype.shift.call(root._commands)
            root._registeredCommandIds.push(command.commandID)
            registry.commands.push(command)
        }
        (root.globalKeybindings ?? GlobalKeybindings).registerAll()
        root._keyedCommands = root._registeredCommandIds.map(id => registry.getCommandByName(id)).filter(c => !!c)
        if (root.globalHotkeysEnabled)
            (root.globalShortcutSync ?? GlobalShortcutSync).refresh()
    }

    // The application has one main window for its whole run; a window that
    // goes earlier (tests make several) takes its commands back, whose
    // handlers would otherwise outlive the window they act on.
    Component.onDestruction: {
        const registry = root.commandRegistry ?? CommandRegistry
        for (const id of root._registeredCommandIds) {
            const command = registry.getCommandByName(id)
            if (command)
                registry.removeCommand(command)
        }
    }

    Loader {
        id: undoRedoWindowLoader
        objectName: "undoRedoWindowLoader"
        active: false
        sourceComponent: Window {
            id: undoRedoWindow

            readonly property QtObject undoSystem: root._session.undoSystem ?? null

            title: "Undo Redo Debug"
            flags: Qt.Tool
            width: 600
            height: 300
            color: "#333"
            onVisibleChanged: if (!visible) undoRedoWindowLoader.active = false

            Column {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 8
                Row {
                    spacing: 8
                    Button {
                        objectName: "undoButton"
                        text: "Undo"
                        onClicked: undoRedoWindow.undoSystem.undo()
                    }
                    Button {
                        objectName: "redoButton"
                        text: "Redo"
                        onClicked: undoRedoWindow.undoSystem.redo()
                    }
                }
                Text {
                    objectName: "undoRedoState"
                    color: "white"
                    textFormat: Text.PlainText
                    text: {
                        const undo = undoRedoWindow.undoSystem
                        return ["canUndo: " + (undo ? undo.canUndo : false),
                                "nextUndoText: " + (undo ? undo.nextUndoText : ""),
                                "nextRedoText: " + (undo ? undo.nextRedoText : ""),
                                "isACanvasFocused: " + ContextKeys.isACanvasFocused,
                                "isSceneObjectListViewFocused: " + ContextKeys.isSceneObjectListViewFocused,
                                "activeFocusItem: " + root.activeFocusItem].join("\n")
                    }
                }
            }
        }
        onLoaded: {
            root._placeAtBottomRight(item)
            item.show()
        }
    }

    Loader {
        id: browserDevicesWindowLoader
        objectName: "browserDevicesWindowLoader"
        active: false
        sourceComponent: BrowserDevicesDebugWindow {
            onVisibleChanged: if (!visible) browserDevicesWindowLoader.active = false
        }
        onLoaded: {
            root._placeAtBottomRight(item)
            item.show()
        }
    }

    Loader {
        id: captureAudioWindowLoader
        objectName: "captureAudioWindowLoader"
        active: false
        sourceComponent: CaptureAudioDebugWindow {
            onVisibleChanged: if (!visible) captureAudioWindowLoader.active = false
        }
        onLoaded: {
            root._placeAtBottomRight(item)
            item.show()
        }
    }

    // Started by the session import request; the file dialog it opens comes
    // with the session file actions.
    Timer {
        id: _importDialogTimer
        objectName: "_importDialogTimer"
        interval: 150
        repeat: false
    }

    // The encoder-view command asks through `App`; the preference holds it.
    Connections {
        target: Orvo.App
        function onToggleEncoderView() {
            const prefs = root._userPrefs
            if (prefs)
                prefs.isEncoderViewVisible = !prefs.isEncoderViewVisible
        }
    }

    Loader {
        id: sceneObjectContextMenuLoader
        objectName: "sceneObjectContextMenuLoader"
        active: false
        sourceComponent: SceneItemContextMenu {}
    }

    Loader {
        id: settingsDialogLoader
        objectName: "settingsDialogLoader"
        // In the background once the window shows and the session is ready,
        // so the first open is quick without slowing the start.
        asynchronous: true
        active: root._firstFrameSwapped && !!root._session.isInitialized
        sourceComponent: SettingsDialog {
            transientParent: root
        }
    }

    Loader {
        id: captureDeviceStatsDialogLoader
        objectName: "captureDeviceStatsDialogLoader"
        active: false
        sourceComponent: CaptureDeviceStats {
            onClosed: captureDeviceStatsDialogLoader.active = false
        }
        onLoaded: item.open()
    }

    Loader {
        id: createOutputDialogLoader
        objectName: "createOutputDialogLoader"
        active: false
        sourceComponent: CreateOutputDialog {}
    }

    Loader {
        id: orvo2OrvoInviteDialogLoader
        objectName: "orvo2OrvoInviteDialogLoader"

        property string roomId

        active: false
        sourceComponent: Orvo2OrvoInviteDialog {
            roomId: orvo2OrvoInviteDialogLoader.roomId
        }
    }

    OutputContextMenu {
        id: outputContextMenu
        objectName: "outputContextMenu"
        output: null
    }

    Loader {
        id: backupDialogLoader
        objectName: "backupDialogLoader"
        active: false
        sourceComponent: BackupRestoreDialog {
            onClosed: backupDialogLoader.active = false
        }
    }

    AudioNodeEditorDialog {
        id: audioNodeEditorDialog
        objectName: "audioNodeEditorDialog"
    }

    ImporterProgressDialog {
        id: importerProgressDialog
        objectName: "importerProgressDialog"
        width: root.width
        height: root.height
        z: 9999999
    }

    DevicePickerDialog {
        id: audioTrackDevicePickerDialog
        objectName: "audioTrackDevicePickerDialog"
    }

    Loader {
        id: cameraSettingsDialogLoader
        objectName: "cameraSettingsDialogLoader"

        property QtObject cameraLayer: null

        active: cameraSettingsDialogLoader.cameraLayer !== null
        sourceComponent: Ui.VideoDeviceSettingsDialog {
            sceneObject: cameraSettingsDialogLoader.cameraLayer
        }
    }

    Loader {
        id: duplicatorSourcePickerDialogLoader
        objectName: "duplicatorSourcePickerDialogLoader"

        property QtObject duplicator: null

        active: duplicatorSourcePickerDialogLoader.duplicator !== null
        sourceComponent: DuplicatorSourcePickerDialog {
            duplicator: duplicatorSourcePickerDialogLoader.duplicator
        }
    }

    UMAWebSocketServerInstantiator {
        id: umaWebSocketServerInstantiator
        objectName: "umaWebSocketServerInstantiator"
        active: !Orvo.App.isOfficialBuild || developerDialogInstantiator.active
    }

    DeveloperDialogInstantiator {
        id: developerDialogInstantiator
        objectName: "developerDialogInstantiator"
        active: false
        umaWebSocketServer: umaWebSocketServerInstantiator.instance
    }

    Loader {
        id: aboutWindowLoader
        objectName: "aboutWindowLoader"
        active: false
        sourceComponent: Ui.AboutWindow {}
    }

    // The menus of the window. There is no system-wide menu bar here, so it
    // is drawn inside the window, above the workspace. Least form: File >
    // Quit; the application's menus come with the menu bar and session file
    // actions.
    Component {
        id: platformMenuBarComponent
        MenuBar {
            Menu {
                title: qsTr("File")
                Action { text: qsTr("Quit"); onTriggered: root.close() }
            }
        }
    }

    Loader {
        id: menuBarLoader
        objectName: "menuBarLoader"
        width: parent.width
        sourceComponent: platformMenuBarComponent
    }

    EditorWorkspace {
        id: workspace
        objectName: "editorWorkspace"
        anchors { left: parent.left; right: parent.right; top: menuBarLoader.bottom; bottom: parent.bottom }
        focus: true
        loginOverlayActive: loggedOutLoader.active
        onboardingOverlayActive: onboardingLoader.active

        // Shows in the log (verbose level 1) that input reaches QML.
        TapHandler {
            onTapped: console.log("Main window tapped")
        }
    }

    Loader {
        id: loggedOutLoader
        objectName: "loggedOutLoader"

        // Set by code, never bound: once signed in this run, only an explicit
        // log-out brings the overlay back, never an expired sign-in.
        property bool _hasBeenAuthenticated: false
        property bool _showAfterExplicitLogout: false
        property bool _loginSkipped: false

        anchors.fill: parent
        z: 100
        active: !root.skipLogin && !loggedOutLoader._loginSkipped && !root._userAuthenticated
            && (!loggedOutLoader._hasBeenAuthenticated || loggedOutLoader._showAfterExplicitLogout)
        sourceComponent: LoggedOutView {
            isReturningFromLogout: loggedOutLoader._hasBeenAuthenticated
            onSkipLogin: {
                root.currentSession().recordInteraction("skipLogin", { umaSource: "loggedOutView" })
                root.currentSession().skipLoginForSession()
                loggedOutLoader._loginSkipped = true
            }
        }

        Component.onCompleted: loggedOutLoader._hasBeenAuthenticated = root._userAuthenticated

        Connections {
            target: root._user
            function onIsAuthenticatedChanged() {
                if (root._userAuthenticated) {
                    loggedOutLoader._hasBeenAuthenticated = true
                    loggedOutLoader._showAfterExplicitLogout = false
                }
            }
        }

        Connections {
            target: root._session
            ignoreUnknownSignals: true
            function onLogoutInitiated() {
                loggedOutLoader._showAfterExplicitLogout = true
                loggedOutLoader._loginSkipped = false
            }
        }
    }

    Loader {
        id: onboardingLoader
        objectName: "onboardingLoader"
        anchors.fill: parent
        z: 101
        active: OnboardingState.active
        sourceComponent: OnboardingOverlay {}

        // A genuine first run arms the onboarding; the user sees it once
        // signed in.
        Component.onCompleted: {
            OnboardingState.armIfFirstRun(!!root._userPrefs && root._userPrefs.isFirstRun)
            root._checkOnboardingAutoShow()
        }
    }

    // Not listening once onboarding is no longer owed.
    Connections {
        target: root._user
        enabled: OnboardingState.shouldAutoShow
        function onIsAuthenticatedChanged() { root._checkOnboardingAutoShow() }
    }

    // Started by a keyboard move of layers; the guidelines it clears come
    // with the layer-editing commands.
    Timer {
        id: _clearGuidelinesTimer
        objectName: "_clearGuidelinesTimer"
        interval: 1000
        repeat: false
    }

    ApplicationCommands {
        id: applicationCommands
        window: root
    }

    // The chords of the window's commands. A command's own shortcut reaches
    // no window: the registry, not a window, is its parent. So the window
    // takes each chord and triggers the command; a modal popup over the
    // window blocks them, as it blocks every shortcut of the window.
    Instantiator {
        model: root._keyedCommands
        delegate: Shortcut {
            required property QtObject modelData
            sequence: modelData.shortcut
            enabled: modelData.enabled
            onActivated: modelData.trigger()
        }
    }

    // Swallows the click that only brings the application to the front, so
    // it operates no control. Above the workspace and the menu bar, below
    // the overlays; popups and dialogs are not under it.
    MouseArea {
        id: inactiveWindowBlocker
        objectName: "inactiveWindowBlocker"
        anchors.fill: parent
        z: 99
        acceptedButtons: Qt.AllButtons
        enabled: !root.automationPointerInputActive
        visible: false

        // A window made while the application is inactive hears no change.
        Component.onCompleted: inactiveWindowBlocker.visible = Qt.application.state === Qt.ApplicationInactive

        // The state changes before the click that caused it is delivered:
        // hiding at once would let that click through. Starting the timer
        // while it runs does not restart it.
        Timer {
            id: blockerTimer
            objectName: "inactiveWindowBlockerTimer"
            interval: 50
            repeat: false
            onTriggered: {
                if (Qt.application.state === Qt.ApplicationActive)
                    inactiveWindowBlocker.visible = false
                else if (Qt.application.state === Qt.ApplicationInactive)
                    inactiveWindowBlocker.visible = true
            }
        }

        Connections {
            target: Qt.application
            function onStateChanged() {
                if (Qt.application.state === Qt.ApplicationActive
                        || Qt.application.state === Qt.ApplicationInactive)
                    blockerTimer.start()
            }
        }
    }
}
