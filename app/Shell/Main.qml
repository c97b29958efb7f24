import QtCore
import QtQuick
import QtQuick.Controls
// Qualified: module Orvo's `Object` and `Item` types would hide JavaScript's
// Object and Qt Quick's Item.
import Orvo as Orvo
import Orvo.UICore as Ui
import Orvo.SceneEditor
import Orvo.SceneEditor.Keybindings
// Qualified: its MessageDialog would hide the toolkit's own.
import QtQuick.Dialogs as QtDialogs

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
    // The App API the window serves and calls; null means the `App`
    // singleton. Tests hand in a stand-in.
    property QtObject appApi: null
    // Opens a link in the system browser; null means Qt's. Tests hand in a
    // recorder, so that no browser starts.
    property var urlOpener: null
    // Where the Help menu's links go.
    property string discordInviteUrl: "https://discord.gg/orvostudio"
    property string feedbackFormUrl: "https://orvostudio.com/feedback"
    property string releaseNotesUrl: "https://orvostudio.com/release-notes"
    property string docsUrl: "https://docs.orvostudio.com"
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
    property alias _layerCommands: layerCommands.commands
    // The identifiers this window registered, taken back when it goes.
    property var _registeredCommandIds: []
    // The commands this window registered, as the registry holds them, once
    // the default key bindings are in place.
    property var _keyedCommands: []

    readonly property QtObject _session: root.session ?? Orvo.Session
    readonly property QtObject _appApi: root.appApi ?? Orvo.App
    readonly property QtObject _userPrefs: root._session.userPrefs ?? null
    // The signed-in user of the preferences, or null while they carry none.
    readonly property QtObject _user: root._userPrefs?.user ?? null
    readonly property bool _userAuthenticated: !!root._user && root._user.isAuthenticated
    // The settings dialog may load: the first frame was presented, or the
    // dialog was asked for earlier. Never cleared.
    readonly property bool _firstFrameSwapped: settingsDialogLoader._activationLatched
    // The session's outputs controller, or null while it has none.
    readonly property QtObject _outputs: root._session.outputs ?? null

    // Read when a command runs.
    function currentSession() { return root._session }

    // An OBS Studio import runs, a session restore runs.
    readonly property bool _importing: !!root._session.importer
    readonly property bool _restoring: !!root._session.isRestoreInProgress

    // Records that the user chose a menu item, before it acts.
    function _recordMenuItem(text) {
        root.currentSession().recordInteraction("menuItemSelected", { action: text })
    }

    function _openExternally(url) {
        if (root.urlOpener)
            root.urlOpener(url)
        else
            Qt.openUrlExternally(url)
    }

    // The usage-metrics page of the application's resources, on disk.
    function _histogramsUrl() {
        const folder = String(root._session.orvoResourceDir ?? "")
        return "file://" + (folder.startsWith("/") ? "" : "/") + folder + "/UMARealtime.html"
    }

    // Saves a backup of the session under `name`; answers whether it was
    // saved. A session whose backup manager cannot save yet saves none.
    function _saveBackup(name, description) {
        const backups = root._session.backups ?? null
        if (!backups || typeof backups.saveBackup !== "function") {
            console.warn("The session cannot save backups: the backup \"" + name + "\" was not saved.")
            return false
        }
        return !!backups.saveBackup(name, description)
    }

    // Asks before replacing the session by a single empty scene, and keeps
    // the session as it is unless a backup of it was saved first.
    function requestNewSession() {
        root.openMessageDialog({ id: "newSessionConfirmDialog", title: "New Session",
            message: "This removes every scene, layer and audio track, leaving a single empty scene.\n\n"
                + "A backup of your current session will be saved first. You can restore it at any time from "
                + "File > Restore from Backup\u2026",
            acceptText: "New Session", rejectText: "Cancel",
            acceptedCallback: () => root._startNewSession() })
    }

    function _startNewSession() {
        if (!root._saveBackup("New Session", "Automatically created before clearing the session.")) {
            console.warn("Failed to save backup! Rejecting new session request.")
            root.openMessageDialog({ id: "newSessionBackupFailedDialog", title: "New Session",
                message: "Could not save a backup of the current session, so it was left unchanged.",
                acceptText: "Close", rejectText: "" })
            return
        }
        root.currentSession().newSession()
    }

    // The file dialog of a session import; the timer opens it.
    function _openSessionImportFileDialog() {
        Ui.Dialogs.openFileDialog(root, { property: "_importExportSessionPath", parentItem: root.contentItem,
            nameFilters: ["Session (*.json)"], acceptedCallback: url => root._importSessionFile(url) })
    }

    // Imports a chosen session file, after a backup of the session; a failed
    // backup does not hold the import back.
    function _importSessionFile(url) {
        const text = String(url)
        let fileName = text.substring(text.lastIndexOf("/") + 1)
        // The user reads the name as the file browser shows it.
        try {
            fileName = decodeURIComponent(fileName)
        } catch (error) {
            // A malformed escape: the name as the URL has it.
        }
        root._saveBackup("Session Import", "Automatically created before importing '" + fileName + "'.")
        root.currentSession().importFromFile(url)
        root._importExportSessionPath = text
        root.currentSession().recordInteraction("importSession", {})
    }

    function _openSessionExportFileDialog() {
        Ui.Dialogs.openFileDialog(root, { property: "_importExportSessionPath", parentItem: root.contentItem,
            fileMode: QtDialogs.FileDialog.SaveFile, defaultSuffix: "json", nameFilters: ["Session (*.json)"],
            fileNameToSave: "Session",
            acceptedCallback: url => {
                root.currentSession().exportToFile(url)
                root._importExportSessionPath = String(url)
            } })
    }

    // Imports the most recently changed OBS Studio scene collection, after a
    // backup of the session, under the progress dialog.
    function importOBSSession() {
        root._saveBackup("OBS Import", "Automatically created before importing OBS Scene Collection.")
        importerProgressDialog.open()
        // On a later turn, so that the dialog has begun to open.
        Qt.callLater(() => {
            try {
                root.currentSession().ImportLastModifiedOBSSceneCollection()
            } finally {
                // Refused, failed or over at once: nothing is left to show
                // progress of, and the dialog must not stay over the window.
                if (!root._session.importer)
                    importerProgressDialog.close()
            }
        })
    }

    // Shows a developer window, made afresh unless it is up.
    function _activateDebugWindow(loader) {
        loader.active = true
        if (loader.item) {
            loader.item.raise()
            loader.item.requestActivate()
        }
    }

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

    // Opens the backup and restore dialog, afresh unless it is open.
    function openBackupRestoreDialog() {
        backupDialogLoader.active = true
    }

    // Opens the about window, made on the first request, centred over the
    // window's content.
    function openAboutWindow() {
        aboutWindowLoader.active = true
        aboutWindowLoader.item.parent = root.contentItem
        aboutWindowLoader.item.open()
    }

    // Opens the capture device statistics window, afresh unless it is open.
    function openCaptureDeviceStats() {
        captureDeviceStatsDialogLoader.active = true
    }

    // The item a requested popup is placed against: `props.parentItem`, or
    // the window's content item when none is given or it is no visual item.
    // Null, after a warning, when it is in no window.
    function _popupParent(props) {
        let parent = root.contentItem
        const requested = props ? props.parentItem : undefined
        if (requested !== undefined && requested !== null) {
            if (requested instanceof Item)
                parent = requested
            else
                console.warn("Requested 'parentItem' is not a Item type. Falling back to the main window content item.")
        }
        if (!(parent instanceof Item)) {
            console.warn("No visual parent item specified.")
            return null
        }
        if (!parent.Window.window) {
            console.warn("'parentItem' must exist under a window for dialog to show.")
            return null
        }
        return parent
    }

    // `value` when it is a point, else `fallback`.
    function _pointOr(value, fallback) {
        if (value !== null && typeof value === "object" && typeof value.x === "number" && typeof value.y === "number")
            return Qt.point(value.x, value.y)
        return fallback
    }

    // Where a popup goes on `parent`: by default its top-left corner below
    // the parent's left edge.
    function _originPoint(props) { return root._pointOr(props ? props.originPoint : undefined, Qt.point(0, 0)) }
    function _targetPoint(props, parent) {
        return root._pointOr(props ? props.targetPoint : undefined, Qt.point(0, parent.height))
    }

    function _placePopup(popup, parent, origin, target) {
        popup.parent = parent
        Ui.Dialogs.bindPopupPosition(popup, origin, target)
    }

    // The height a popup of `contentHeight` gets on its parent's window:
    // no taller than the window below `topInset`, and nothing without a
    // window.
    function _popupHeight(popup, contentHeight, topInset) {
        const window = popup.parent ? popup.parent.Window.window : null
        if (!window)
            return 0
        return Math.max(0, Math.min(contentHeight, window.height - topInset))
    }

    // The usage source of a request: a non-empty text, else "".
    function _umaSource(props) {
        const source = props ? props.umaSource : undefined
        return typeof source === "string" ? source : ""
    }

    // The streaming platform of an output for the usage records.
    function _platformOf(output) {
        const integration = output ? output.integration : null
        return integration && integration.platform ? String(integration.platform) : "CUSTOM"
    }

    // Whether `object` is a duplicator layer, read from its class name, the
    // part of its text form before the address. A stop-gap: no duplicator
    // layer type is registered with QML yet, so `instanceof` cannot name it.
    // Once it is, test `object instanceof DuplicatorSceneObject` instead; the
    // pattern breaks if the class is renamed or QML wraps it another way.
    function _isDuplicatorLayer(object) {
        return !!object && /^(?:Orvo::)?DuplicatorSceneObject(?:_QMLTYPE_\d+)?\(/.test(String(object))
    }

    function _twitchWarningMessage(warning) {
        return "Twitch reported the following warning while generating your Twitch enhanced broadcast settings:\n\n\""
            + warning + "\"\n\nGiven the above warning would you like to stop your stream?"
    }

    // The registered command with that identifier, or null, read again once
    // the window has handed its commands over.
    function _registeredCommand(id) {
        if (root._keyedCommands.length === 0)
            return null
        return (root.commandRegistry ?? CommandRegistry).getCommandByName(id)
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

    // The settings dialog starts loading in the background once the window
    // has shown itself; listened to until then.
    Connections {
        target: root
        enabled: !settingsDialogLoader._activationLatched
        function onFrameSwapped() { settingsDialogLoader._activationLatched = true }
    }

    Component.onCompleted: {
        root.currentSession().setPlatformWindowFlags(root)
        // One by one, from the first: the registry takes each over and stops
        // the process on an empty or repeated identifier. (Qt 6.4 list
        // properties have no shift() of their own; the array one works.)
        const registry = root.commandRegistry ?? CommandRegistry
        for (const commands of [root._commands, root._layerCommands]) {
            while (commands.length > 0) {
                const command = Array.prototype.shift.call(commands)
                root._registeredCommandIds.push(command.commandID)
                registry.commands.push(command)
            }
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

    // Started by the session import request: requests that come together
    // open one file dialog.
    Timer {
        id: _importDialogTimer
        objectName: "_importDialogTimer"
        interval: 150
        repeat: false
        onTriggered: root._openSessionImportFileDialog()
    }

    // Every view asks for the application-wide dialogs, pickers and menus
    // through `App`; this window is their one receiver and owner.
    Connections {
        target: root._appApi

        function onOpenSettingsDialog(tag, props) { settingsDialogLoader.request("settings", tag, props) }
        function onOpenOutputSettings(outputId, props) { settingsDialogLoader.request("output", outputId, props) }
        function onOpenColorDialog(object, props) { Ui.Dialogs.openColorDialog(object, props) }
        function onOpenFolderDialog(object, props) { Ui.Dialogs.openFolderDialog(object, props) }
        function onOpenFileDialog(object, props) { Ui.Dialogs.openFileDialog(object, props) }

        function onOpenMessageDialog(visualParent, props) {
            const request = Object.assign({}, props)
            if (!request.buttonBox)
                request.buttonBox = { acceptButton: { text: "Ok" } }
            Ui.Dialogs.openMessageDialog(visualParent || root.contentItem, request)
        }

        function onOpenAudioNodeEditorDialog(audioNode, props) {
            if (!audioNode) {
                console.warn("'audioNode' does not exist.")
                return
            }
            const parent = root._popupParent(props)
            if (!parent)
                return
            audioNodeEditorDialog.audioNode = audioNode
            audioNodeEditorDialog.audioTrack = (props ? props.audioTrack : null) ?? null
            root._placePopup(audioNodeEditorDialog, parent, root._originPoint(props), root._targetPoint(props, parent))
            audioNodeEditorDialog.open()
        }

        function onOpenAudioTrackSourcePickerDialog(audioTrack, props) {
            if (!audioTrack) {
                console.warn("'audioTrack' does not exist.")
                return
            }
            const picker = audioTrackDevicePickerDialog
            // A second press on the control that opened it dismisses it.
            if (picker.opened && picker.audioTrack === audioTrack) {
                picker.close()
                return
            }
            const parent = root._popupParent(props)
            if (!parent)
                return
            root._placePopup(picker, parent, root._originPoint(props), root._targetPoint(props, parent))
            picker.audioTrack = audioTrack
            picker.open()
        }

        function onOpenSceneObjectContextMenu(props) {
            const parent = root._popupParent(props)
            if (!parent)
                return
            const loader = sceneObjectContextMenuLoader
            // A menu that is still up makes way for one at the new place.
            if (loader.active)
                loader.reset()
            loader.dialogParent = parent
            loader.originPoint = root._originPoint(props)
            loader.targetPoint = root._targetPoint(props, parent)
            loader.active = true
        }

        function onOpenVideoSettingsDialog(cameraLayer, initialTab) {
            if (!cameraLayer)
                return
            const loader = cameraSettingsDialogLoader
            if (loader.item && loader.sceneObject === cameraLayer) {
                loader.item.open(initialTab)
                return
            }
            // Edits apply live: accepting keeps what the user sees, and the
            // window going away unloads it.
            if (loader.item)
                loader.item.accept()
            loader.sceneObject = null
            loader.initialTab = initialTab
            loader.sceneObject = cameraLayer
        }

        function onOpenDuplicatorSourcePickerDialog(duplicator, props) {
            if (!root._isDuplicatorLayer(duplicator)) {
                console.warn("object not an instance of DuplicatorSceneObject.")
                return
            }
            const loader = duplicatorSourcePickerDialogLoader
            // A second press on the control that opened it dismisses it.
            if (loader.item && loader.duplicator === duplicator) {
                loader.reset()
                return
            }
            const parent = root._popupParent(props)
            if (!parent)
                return
            if (loader.active)
                loader.reset()
            loader.dialogParent = parent
            loader.originPoint = root._originPoint(props)
            loader.targetPoint = root._targetPoint(props, parent)
            const callback = props ? props.acceptedCallback : undefined
            if (typeof callback === "function") {
                loader.proposeSource = true
                loader.acceptedCallback = sourceId => {
                    callback(sourceId)
                    loader.reset()
                }
            }
            loader.duplicator = duplicator
        }

        function onOpenCreateOutputDialog(props) {
            const parent = root._popupParent(props)
            if (!parent)
                return
            const umaSource = root._umaSource(props)
            const callback = props ? props.acceptedCallback : undefined
            const loader = createOutputDialogLoader
            loader.dialogParent = parent
            loader.acceptedCallback = output => {
                if (!output)
                    return
                const details = { platform: root._platformOf(output) }
                if (umaSource !== "")
                    details.umaSource = umaSource
                root.currentSession().recordInteraction("outputAdded", details)
                if (typeof callback === "function")
                    callback(output)
            }
            loader.active = true
        }

        function onOpenOrvo2OrvoInviteDialog(roomId) {
            if (!roomId) {
                console.warn("'roomId' is empty.")
                return
            }
            // A new invitation replaces an open one with a fresh dialog.
            const loader = orvo2OrvoInviteDialogLoader
            loader.active = false
            loader.roomId = roomId
            loader.active = true
        }

        function onOpenOutputContextMenu(output, props) {
            if (!output) {
                console.warn("'output' does not exist.")
                return
            }
            const parent = root._popupParent(props)
            if (!parent)
                return
            outputContextMenu.output = output
            root._placePopup(outputContextMenu, parent, root._originPoint(props), root._targetPoint(props, parent))
            outputContextMenu.open()
            const umaSource = root._umaSource(props)
            if (umaSource !== "")
                root.currentSession().recordInteraction("outputContextMenuOpened",
                    { platform: root._platformOf(output), umaSource: umaSource })
        }

        // The encoder-view command asks through `App`; the preference holds it.
        function onToggleEncoderView() {
            const prefs = root._userPrefs
            if (prefs)
                prefs.isEncoderViewVisible = !prefs.isEncoderViewVisible
        }

        function onOpenSessionBackupDialog() { root.openBackupRestoreDialog() }
        function onOpenSessionImportDialog() { _importDialogTimer.restart() }
        function onOpenSessionExportDialog() { root._openSessionExportFileDialog() }
        function onSaveUserSessionBackup() { root._saveBackup("User Backup", "A backup manually saved by you.") }
        function onImportOBSSession() {
            if (!root._restoring && !root._importing)
                root.importOBSSession()
        }
    }

    Loader {
        id: sceneObjectContextMenuLoader
        objectName: "sceneObjectContextMenuLoader"

        property Item dialogParent: null
        property point originPoint: Qt.point(0, 0)
        property point targetPoint: Qt.point(0, 0)

        function reset() {
            sceneObjectContextMenuLoader.active = false
            sceneObjectContextMenuLoader.dialogParent = null
            sceneObjectContextMenuLoader.originPoint = Qt.point(0, 0)
            sceneObjectContextMenuLoader.targetPoint = Qt.point(0, 0)
        }

        active: false
        sourceComponent: SceneItemContextMenu {
            id: sceneObjectContextMenu
            parent: sceneObjectContextMenuLoader.dialogParent
            height: root._popupHeight(sceneObjectContextMenu, sceneObjectContextMenu.implicitHeight,
                Ui.Dialogs._getMinScenePosition(root).y)
            // A menu already replaced says nothing about the loader.
            onClosed: if (sceneObjectContextMenuLoader.item === sceneObjectContextMenu) sceneObjectContextMenuLoader.reset()
        }
        onLoaded: {
            root._placePopup(item, sceneObjectContextMenuLoader.dialogParent,
                sceneObjectContextMenuLoader.originPoint, sceneObjectContextMenuLoader.targetPoint)
            item.open()
        }

        Connections {
            target: sceneObjectContextMenuLoader.dialogParent ? sceneObjectContextMenuLoader.dialogParent.Window.window : null
            function onWidthChanged() { sceneObjectContextMenuLoader.reset() }
            function onHeightChanged() { sceneObjectContextMenuLoader.reset() }
        }
    }

    Loader {
        id: settingsDialogLoader
        objectName: "settingsDialogLoader"

        // Set by the first presented frame or the first open request.
        property bool _activationLatched: false
        // Open requests waiting for the dialog, oldest first: { kind, value,
        // props }.
        property var _pendingOpenRequests: []
        // The loaded dialog, or null.
        readonly property QtObject dialog: settingsDialogLoader.status === Loader.Ready ? settingsDialogLoader.item : null

        // An open request of `kind` "settings" (`value` a tab tag) or
        // "output" (`value` an output identifier). Carried out at once when
        // the dialog is ready, else kept until it is; none is dropped.
        function request(kind, value, props) {
            settingsDialogLoader._activationLatched = true
            const dialog = settingsDialogLoader.dialog
            if (dialog && dialog.readyForOpen)
                settingsDialogLoader._carryOut({ kind: kind, value: value, props: props })
            else
                settingsDialogLoader._pendingOpenRequests = settingsDialogLoader._pendingOpenRequests.concat(
                    [{ kind: kind, value: value, props: props }])
        }

        function _runPendingOpenRequests() {
            const dialog = settingsDialogLoader.dialog
            if (!dialog || !dialog.readyForOpen)
                return
            const pending = settingsDialogLoader._pendingOpenRequests
            settingsDialogLoader._pendingOpenRequests = []
            for (const request of pending)
                settingsDialogLoader._carryOut(request)
        }

        function _carryOut(request) {
            const dialog = settingsDialogLoader.dialog
            if (request.kind === "settings")
                dialog.openTab(request.value, request.props)
            else
                dialog.openOutputSettings(request.value, request.props)
        }

        // In the background once the window shows and the session is ready,
        // so the first open is quick without slowing the start.
        asynchronous: true
        active: settingsDialogLoader._activationLatched && !!root._session.isInitialized
        sourceComponent: SettingsDialog {
            transientParent: root
            // Closed and deaf to requests while the sign-in view shows.
            authViewVisible: loggedOutLoader.active
            onReadyForOpenChanged: settingsDialogLoader._runPendingOpenRequests()
        }
        onLoaded: settingsDialogLoader._runPendingOpenRequests()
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

        // The item the dialog shows over. The dialog, not this loader, goes
        // there: the loader belongs to the window and must outlive a
        // requesting view that goes away.
        property Item dialogParent: null
        // Called with the output the dialog added.
        property var acceptedCallback: null

        active: false
        sourceComponent: CreateOutputDialog {
            id: createOutputDialog
            parent: createOutputDialogLoader.dialogParent ?? root.contentItem
            acceptedCallback: createOutputDialogLoader.acceptedCallback
            onClosed: {
                if (createOutputDialogLoader.item !== createOutputDialog)
                    return
                createOutputDialogLoader.active = false
                createOutputDialogLoader.acceptedCallback = null
                createOutputDialogLoader.dialogParent = null
            }
        }
        onLoaded: item.open()
    }

    Loader {
        id: orvo2OrvoInviteDialogLoader
        objectName: "orvo2OrvoInviteDialogLoader"

        // The room of the open invitation, "" when idle.
        property string roomId: ""

        active: false
        sourceComponent: Orvo2OrvoInviteDialog {
            id: inviteDialog
            roomId: orvo2OrvoInviteDialogLoader.roomId
            onClosed: {
                if (orvo2OrvoInviteDialogLoader.item !== inviteDialog)
                    return
                orvo2OrvoInviteDialogLoader.active = false
                orvo2OrvoInviteDialogLoader.roomId = ""
            }
        }
        onLoaded: item.open()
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
            objectName: "backupDialog"
            onClosed: backupDialogLoader.active = false
        }
        onLoaded: item.open()
    }

    AudioNodeEditorDialog {
        id: audioNodeEditorDialog
        objectName: "audioNodeEditorDialog"
    }

    ImporterProgressDialog {
        id: importerProgressDialog
        objectName: "importerProgressDialog"
        importer: root._session.importer ?? null
        width: root.width
        height: root.height
        z: 9999999
    }

    DevicePickerDialog {
        id: audioTrackDevicePickerDialog
        objectName: "audioTrackDevicePickerDialog"
        // It opens from the mixer's track control and must not be pushed
        // below it.
        height: root._popupHeight(audioTrackDevicePickerDialog, audioTrackDevicePickerDialog.implicitHeight, 100)

        Connections {
            target: audioTrackDevicePickerDialog.parent ? audioTrackDevicePickerDialog.parent.Window.window : null
            function onWidthChanged() { audioTrackDevicePickerDialog.close() }
            function onHeightChanged() { audioTrackDevicePickerDialog.close() }
        }
    }

    Loader {
        id: cameraSettingsDialogLoader
        objectName: "cameraSettingsDialogLoader"

        // The camera layer whose settings show; the dialog exists exactly
        // while it is set.
        property QtObject sceneObject: null
        // The tab the dialog opens on.
        property int initialTab: -1

        active: cameraSettingsDialogLoader.sceneObject !== null
        sourceComponent: Ui.VideoDeviceSettingsDialog {
            id: cameraSettingsDialog
            // Hidden, the editing session ends and the dialog goes.
            onVisibleChanged: {
                if (!cameraSettingsDialog.visible && cameraSettingsDialogLoader.item === cameraSettingsDialog)
                    cameraSettingsDialogLoader.sceneObject = null
            }
        }
        onLoaded: {
            item.sceneObject = cameraSettingsDialogLoader.sceneObject
            item.open(cameraSettingsDialogLoader.initialTab)
        }
    }

    Loader {
        id: duplicatorSourcePickerDialogLoader
        objectName: "duplicatorSourcePickerDialogLoader"

        property Item dialogParent: null
        property point originPoint: Qt.point(0, 0)
        property point targetPoint: Qt.point(0, 0)
        // The duplicator layer picked for; the picker exists exactly while it
        // is set.
        property QtObject duplicator: null
        // The picker proposes the source to `acceptedCallback` instead of
        // applying it.
        property bool proposeSource: false
        property var acceptedCallback: null

        function reset() {
            const loader = duplicatorSourcePickerDialogLoader
            loader.dialogParent = null
            loader.originPoint = Qt.point(0, 0)
            loader.targetPoint = Qt.point(0, 0)
            loader.duplicator = null
            loader.proposeSource = false
            loader.acceptedCallback = null
        }

        active: duplicatorSourcePickerDialogLoader.duplicator !== null
        sourceComponent: DuplicatorSourcePickerDialog {
            id: duplicatorSourcePicker
            parent: duplicatorSourcePickerDialogLoader.dialogParent
            duplicator: duplicatorSourcePickerDialogLoader.duplicator
            proposeSource: duplicatorSourcePickerDialogLoader.proposeSource
            height: root._popupHeight(duplicatorSourcePicker, duplicatorSourcePicker.implicitHeight,
                Ui.Dialogs._getMinScenePosition(root).y)
            onProposedSource: sourceId => {
                if (duplicatorSourcePickerDialogLoader.acceptedCallback)
                    duplicatorSourcePickerDialogLoader.acceptedCallback(sourceId)
            }
            onClosed: if (duplicatorSourcePickerDialogLoader.item === duplicatorSourcePicker) duplicatorSourcePickerDialogLoader.reset()
        }
        onLoaded: {
            root._placePopup(item, duplicatorSourcePickerDialogLoader.dialogParent,
                duplicatorSourcePickerDialogLoader.originPoint, duplicatorSourcePickerDialogLoader.targetPoint)
            item.open()
        }

        Connections {
            target: duplicatorSourcePickerDialogLoader.dialogParent
                ? duplicatorSourcePickerDialogLoader.dialogParent.Window.window : null
            function onWidthChanged() { duplicatorSourcePickerDialogLoader.reset() }
            function onHeightChanged() { duplicatorSourcePickerDialogLoader.reset() }
        }
    }

    UMAWebSocketServerInstantiator {
        id: umaWebSocketServerInstantiator
        objectName: "umaWebSocketServerInstantiator"
        active: !root._appApi.isOfficialBuild || developerDialogInstantiator.active
    }

    DeveloperDialogInstantiator {
        id: developerDialogInstantiator
        objectName: "developerDialogInstantiator"
        active: false
        umaWebSocketServer: umaWebSocketServerInstantiator.instance
    }

    // The session's and the outputs controller's events the user hears of.
    Connections {
        target: root._session
        ignoreUnknownSignals: true
        function onScreenshotError(error) {
            root.openMessageDialog({ id: "streamOutputInfoMissingMessageDialog", title: "Screenshot Error",
                message: error, acceptText: "Close" })
        }
    }

    Connections {
        target: root._outputs
        ignoreUnknownSignals: true
        function onFailedToUpdateOutputsConfigFromTwitchIVS(error, fromTwitch) {
            root.openMessageDialog({ id: "failedToUpdateOutputsConfigFromTwitchIVS",
                title: "Twitch Enhanced Broadcast Error", message: error, acceptText: "Close" })
        }
        function onTwitchEnhancedBroadcastWarningChanged() {
            const outputs = root._outputs
            if (!outputs.isStreaming || !outputs.twitchEnhancedBroadcastWarning)
                return
            root.openMessageDialog({ id: "twitchEnhancedBroadcastWarning",
                title: "Twitch Enhanced Broadcast Warning",
                message: root._twitchWarningMessage(outputs.twitchEnhancedBroadcastWarning),
                acceptText: "Stop Stream", rejectText: "Continue",
                acceptedCallback: () => outputs.stopStreaming() })
        }
    }

    Loader {
        id: aboutWindowLoader
        objectName: "aboutWindowLoader"
        active: false
        sourceComponent: Ui.AboutWindow {}
    }

    // A menu of the bar: one that is not `shown` takes no room in the bar;
    // its items act only while it is shown and enabled.
    component BarMenu: Menu {
        property bool shown: true
        readonly property bool live: enabled && shown
    }

    // A menu item that may be left out: not `shown`, it takes no room.
    component OptionalMenuItem: MenuItem {
        property bool shown: true
        visible: shown
        height: shown ? implicitHeight : 0
    }

    // The menus of the window. There is no system-wide menu bar here, so it
    // is drawn at the top of the window, the workspace and the overlays below
    // it. What
    // the system's application menu gives elsewhere is here as its nearest
    // in-window meaning: Quit ends the File menu.
    Component {
        id: platformMenuBarComponent
        MenuBar {
            id: menuBar

            readonly property bool loggedOut: loggedOutLoader.active
            readonly property QtObject undoSystem: root._session.undoSystem ?? null
            readonly property QtObject focusedScene: root._session.focusedScene ?? null
            readonly property QtObject encoderViewCommand: root._registeredCommand("orvo.toggleEncoderViewAction")

            objectName: "platformMenuBar"

            delegate: MenuBarItem {
                visible: !!menu && menu.shown
                enabled: !!menu && menu.enabled
            }

            BarMenu {
                id: fileMenu
                objectName: "fileMenu"
                title: "&File"
                enabled: !root._importing
                shown: !menuBar.loggedOut

                Action {
                    text: "&Save"
                    shortcut: StandardKey.Save
                    enabled: fileMenu.live
                    onTriggered: root.currentSession().saveSession()
                }
                Action {
                    text: "&Reload"
                    shortcut: "Ctrl+R"
                    enabled: fileMenu.live
                    onTriggered: root.currentSession().maybeLoadSession()
                }
                MenuSeparator {}
                Action {
                    text: "&New Session"
                    enabled: fileMenu.live && !root._restoring && !root._importing
                    onTriggered: {
                        root._recordMenuItem("New Session")
                        root.requestNewSession()
                    }
                }
                Action {
                    text: "&Import Session"
                    enabled: fileMenu.live
                    onTriggered: {
                        root._recordMenuItem("Import Session")
                        root._appApi.openSessionImportDialog()
                    }
                }
                Action {
                    text: "&Export Session"
                    enabled: fileMenu.live
                    onTriggered: {
                        root._recordMenuItem("Export Session")
                        root._appApi.openSessionExportDialog()
                    }
                }
                Action {
                    text: "&Import OBS session"
                    enabled: fileMenu.live && !root._restoring && !root._importing
                    onTriggered: {
                        root._recordMenuItem("Import OBS session")
                        root.importOBSSession()
                    }
                }
                OptionalMenuItem {
                    text: "&Preferences"
                    shown: !menuBar.loggedOut
                    enabled: fileMenu.live
                    onTriggered: {
                        const command = root._registeredCommand("orvo.openPreferencesDialogAction")
                        if (command)
                            command.trigger()
                    }
                }
                MenuSeparator {}
                Action {
                    text: "Save Backup"
                    enabled: fileMenu.live
                    onTriggered: {
                        root._recordMenuItem("Save Backup")
                        root._appApi.saveUserSessionBackup()
                    }
                }
                Action {
                    text: "Restore from Backup..."
                    enabled: fileMenu.live
                    onTriggered: {
                        root._recordMenuItem("Restore from Backup...")
                        root._appApi.openSessionBackupDialog()
                    }
                }
                MenuSeparator {}
                // The application menu's Quit elsewhere; its key works
                // whatever the state of the menu.
                Action {
                    text: "&Quit"
                    shortcut: StandardKey.Quit
                    onTriggered: root.close()
                }
            }

            BarMenu {
                id: editMenu
                objectName: "editMenu"
                title: "&Edit"
                enabled: !root._importing && !menuBar.loggedOut
                shown: !menuBar.loggedOut

                Action {
                    readonly property bool possible: !!menuBar.undoSystem && !!menuBar.undoSystem.canUndo
                        && !root._restoring && !root._importing
                    text: "&Undo" + (possible && menuBar.undoSystem.nextUndoText ? " " + menuBar.undoSystem.nextUndoText : "")
                    shortcut: StandardKey.Undo
                    enabled: editMenu.live && possible
                    onTriggered: menuBar.undoSystem.undo()
                }
                Action {
                    readonly property bool possible: !!menuBar.undoSystem && !!menuBar.undoSystem.canRedo
                        && !root._restoring && !root._importing
                    text: "&Redo" + (possible && menuBar.undoSystem.nextRedoText ? " " + menuBar.undoSystem.nextRedoText : "")
                    shortcut: StandardKey.Redo
                    enabled: editMenu.live && possible
                    onTriggered: menuBar.undoSystem.redo()
                }
                Action {
                    text: "&Copy"
                    shortcut: StandardKey.Copy
                    enabled: editMenu.live && !!menuBar.focusedScene && !ContextKeys.isEffectsListFocused
                        && !!menuBar.focusedScene.selectionModel && !!menuBar.focusedScene.selectionModel.hasSelection
                    onTriggered: root.currentSession().copy(menuBar.focusedScene)
                }
                Action {
                    text: "&Paste"
                    shortcut: StandardKey.Paste
                    enabled: editMenu.live && !!menuBar.focusedScene
                        && (!!root._session.clipboardContainsSceneObjects || !!root._session.clipboardContainsEffects)
                    onTriggered: root.currentSession().paste(menuBar.focusedScene)
                }
            }

            BarMenu {
                id: viewMenu
                objectName: "viewMenu"
                title: "&View"
                enabled: !root._importing
                shown: !menuBar.loggedOut

                Action {
                    text: "&Take Screenshot"
                    shortcut: "F2"
                    enabled: viewMenu.live
                    onTriggered: root.currentSession().takeScreenshot(true)
                }
                Action {
                    text: "Take &Vertical Screenshot"
                    enabled: viewMenu.live && !!root._session.verticalCanvasEnabled
                    onTriggered: root.currentSession().takeScreenshot(false)
                }
                // The command's own chord reaches it through the window.
                Action {
                    text: menuBar.encoderViewCommand ? menuBar.encoderViewCommand.text : ""
                    enabled: viewMenu.live && !!menuBar.encoderViewCommand && !!menuBar.encoderViewCommand.enabled
                    onTriggered: {
                        root._recordMenuItem("Toggle Encoder View")
                        menuBar.encoderViewCommand.trigger()
                    }
                }
                Action {
                    text: "Open Capture Device stats"
                    enabled: viewMenu.live
                    onTriggered: {
                        root._recordMenuItem("Open Capture Device stats")
                        root.openCaptureDeviceStats()
                    }
                }
            }

            // Developer tools; none records usage.
            BarMenu {
                id: devMenu
                objectName: "devMenu"
                title: "&Dev"
                shown: !root._appApi.isOfficialBuild

                Action {
                    text: "&Developer"
                    enabled: devMenu.live
                    onTriggered: developerDialogInstantiator.active = !developerDialogInstantiator.active
                }
                Action {
                    text: "Show &Onboarding"
                    enabled: devMenu.live
                    onTriggered: OnboardingState.show()
                }
                Action {
                    text: "Show &Getting Started"
                    enabled: devMenu.live
                    onTriggered: OnboardingState.resetGettingStarted()
                }
                Action {
                    text: "&Show Histograms"
                    enabled: devMenu.live
                    onTriggered: root._openExternally(root._histogramsUrl())
                }
                Action {
                    text: "&Show Login Screen (Logout)"
                    enabled: devMenu.live && !!root._session.canLogout
                    onTriggered: root.currentSession().logout()
                }
                Action {
                    text: "&Open Rating Popup"
                    enabled: devMenu.live
                    onTriggered: root._appApi.openRatingPopup()
                }
                Action {
                    text: "Show &What's New"
                    enabled: devMenu.live
                    onTriggered: workspace.openWhatsNewCard()
                }
                Action {
                    text: "Show &Vorrel Onboarding"
                    enabled: devMenu.live
                    onTriggered: workspace.openVorrelOnboardingCard(true)
                }
                Action {
                    text: "Show New &Achievements"
                    enabled: devMenu.live
                    onTriggered: workspace.openAchievementsDialog()
                }
                Action {
                    text: "Show Achievement &Prompt"
                    enabled: devMenu.live
                    onTriggered: workspace.openAchievementPrompt()
                }
                Action {
                    text: "&Open Undo Redo Debug Window"
                    enabled: devMenu.live
                    onTriggered: root._activateDebugWindow(undoRedoWindowLoader)
                }
                Action {
                    text: "Open Browser Devices Debug Window"
                    enabled: devMenu.live
                    onTriggered: root._activateDebugWindow(browserDevicesWindowLoader)
                }
                Action {
                    text: "Open Capture Audio Debug Window"
                    enabled: devMenu.live
                    onTriggered: root._activateDebugWindow(captureAudioWindowLoader)
                }
                Action {
                    text: "Crash Browser Backend"
                    enabled: devMenu.live
                    onTriggered: root._appApi.crashBrowserBackendForTesting()
                }
            }

            BarMenu {
                id: helpMenu
                objectName: "helpMenu"
                title: "Help"
                enabled: !root._importing

                Action {
                    text: "&About"
                    enabled: helpMenu.live
                    onTriggered: root.openAboutWindow()
                }
                Action {
                    text: "Talk to Us on Discord"
                    enabled: helpMenu.live
                    onTriggered: {
                        root._recordMenuItem("Talk to Us on Discord")
                        root._openExternally(root.discordInviteUrl)
                    }
                }
                Action {
                    text: "Share Feedback"
                    enabled: helpMenu.live
                    onTriggered: {
                        root._recordMenuItem("Share Feedback")
                        root._openExternally(root.feedbackFormUrl)
                    }
                }
                Action {
                    text: "Release Notes"
                    enabled: helpMenu.live
                    onTriggered: {
                        root._recordMenuItem("Release Notes")
                        root._openExternally(root.releaseNotesUrl)
                    }
                }
                Action {
                    text: "Orvo Docs"
                    enabled: helpMenu.live
                    onTriggered: {
                        root._recordMenuItem("Orvo Docs")
                        root._openExternally(root.docsUrl)
                    }
                }
                MenuSeparator {}
                OptionalMenuItem {
                    text: "Check Permissions"
                    shown: !menuBar.loggedOut
                    enabled: helpMenu.live
                    onTriggered: {
                        root._recordMenuItem("Check Permissions")
                        PermissionsPromptController.open()
                    }
                }
                Action {
                    text: "Reveal Logs in File Manager"
                    enabled: helpMenu.live
                    onTriggered: root._appApi.showLogsInSystemBrowser()
                }
                Action {
                    text: "Reveal Session in File Manager"
                    enabled: helpMenu.live
                    onTriggered: root._appApi.showSessionInSystemBrowser()
                }
            }
        }
    }

    // The toolkit's in-window menus announce each item the user chooses.
    Connections {
        target: Ui.Interactions
        function onRecordMenuAction(actionName) { root._recordMenuItem(actionName) }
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
        session: root._session
        loginOverlayActive: loggedOutLoader.active
        onboardingOverlayActive: onboardingLoader.active
    }

    Loader {
        id: loggedOutLoader
        objectName: "loggedOutLoader"

        // Set by code, never bound: once signed in this run, only an explicit
        // log-out brings the overlay back, never an expired sign-in.
        property bool _hasBeenAuthenticated: false
        property bool _showAfterExplicitLogout: false
        property bool _loginSkipped: false

        // The menu bar stays in reach: Help, and Dev where it shows, serve
        // while signed out too.
        anchors { left: parent.left; right: parent.right; top: menuBarLoader.bottom; bottom: parent.bottom }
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
        anchors { left: parent.left; right: parent.right; top: menuBarLoader.bottom; bottom: parent.bottom }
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

    // Started by each keyboard move of layers: the snapping guidelines go
    // a second after the last one.
    Timer {
        id: _clearGuidelinesTimer
        objectName: "_clearGuidelinesTimer"
        interval: 1000
        repeat: false
        onTriggered: SceneManager.clearSnappingModel()
    }
    function restartGuidelinesTimer() { _clearGuidelinesTimer.restart() }

    ApplicationCommands {
        id: applicationCommands
        window: root
    }

    LayerCommands {
        id: layerCommands
        window: root
    }

    // The settings key of the application menu, as the platform's own menu
    // gives it (chords of key bindings say "Command" for this key, so the
    // settings binding's "Ctrl+," never matches here). A modal popup over
    // the window blocks it, as it blocks every shortcut of the window.
    Shortcut {
        sequence: "Ctrl+,"
        onActivated: {
            const command = root._registeredCommand("orvo.openPreferencesDialogAction")
            if (command)
                command.trigger()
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
