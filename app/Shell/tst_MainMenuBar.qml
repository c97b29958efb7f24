import QtQuick
import QtQuick.Controls
import QtTest
// Qualified: module Orvo's `Object` and `Item` types would hide JavaScript's
// Object and Qt Quick's Item.
import Orvo as Orvo
import Orvo.UICore as Ui
import Orvo.SceneEditor
import Orvo.SceneEditor.Keybindings

// The main window's menu bar and session file actions: the menus and items
// with their texts, what each item calls and records, when menus and items
// are shown and enabled, the confirmations of a new session and the file
// dialogs of a session import and export, the OBS Studio import under its
// progress dialog, the user backup, and the menu use the toolkit announces.
TestCase {
    id: testCase
    name: "MainMenuBar"
    when: windowShown

    property var window: null
    // What the session, its backups, the App API and the link opener were
    // asked, in order.
    property var calls: []

    // The session as the menus and the file actions use it.
    QtObject {
        id: session
        property QtObject importer: null
        property bool isRestoreInProgress: false
        property bool isInitialized: false
        property bool verticalCanvasEnabled: false
        property bool canLogout: true
        property bool clipboardContainsSceneObjects: false
        property bool clipboardContainsEffects: false
        property string orvoResourceDir: "/opt/orvo/Resources"
        property QtObject focusedScene: null
        property QtObject backups: QtObject {
            id: backups
            property bool succeeds: true
            function saveBackup(name, description) {
                testCase.calls.push("backup " + name + " | " + description)
                return backups.succeeds
            }
        }
        readonly property QtObject undoSystem: QtObject {
            id: undoSystem
            property bool canUndo: false
            property bool canRedo: false
            property string nextUndoText: ""
            property string nextRedoText: ""
            function undo() { testCase.calls.push("undo") }
            function redo() { testCase.calls.push("redo") }
        }
        readonly property QtObject userPrefs: QtObject {
            property bool isEncoderViewVisible: false
            readonly property bool isFirstRun: false
            readonly property QtObject user: QtObject { property bool isAuthenticated: false }
        }
        signal logoutInitiated()
        signal screenshotError(string error)
        function setPlatformWindowFlags(w) {}
        function skipLoginForSession() {}
        function recordInteraction(name, details) {
            testCase.calls.push(name === "menuItemSelected" ? "record " + details.action : "interaction " + name)
        }
        function saveSession() { testCase.calls.push("saveSession") }
        function maybeLoadSession() { testCase.calls.push("maybeLoadSession"); return true }
        function newSession() { testCase.calls.push("newSession") }
        function importFromFile(url) { testCase.calls.push("importFromFile " + url) }
        function exportToFile(url) { testCase.calls.push("exportToFile " + url); return true }
        // No ImportLastModifiedOBSSceneCollection: a QML object cannot have
        // a method whose name starts with a capital. The window's call shows
        // as the error that names it (obsImportCall).
        function copy(scene) { testCase.calls.push("copy " + scene.name) }
        function paste(scene) { testCase.calls.push("paste " + scene.name) }
        function takeScreenshot(horizontal) { testCase.calls.push("takeScreenshot " + horizontal) }
        function logout() { testCase.calls.push("logout") }
    }

    // The App API the window serves and calls.
    QtObject {
        id: app
        property bool isOfficialBuild: false
        signal openSettingsDialog(string tag, var props)
        signal openOutputSettings(string outputId, var props)
        signal openColorDialog(QtObject object, var props)
        signal openFolderDialog(QtObject object, var props)
        signal openFileDialog(QtObject object, var props)
        signal openMessageDialog(QtObject visualParent, var props)
        signal openAudioNodeEditorDialog(QtObject audioNode, var props)
        signal openAudioTrackSourcePickerDialog(QtObject audioTrack, var props)
        signal openSceneObjectContextMenu(var props)
        signal openVideoSettingsDialog(QtObject cameraLayer, int initialTab)
        signal openDuplicatorSourcePickerDialog(QtObject duplicator, var props)
        signal openCreateOutputDialog(var props)
        signal openOrvo2OrvoInviteDialog(string roomId)
        signal openOutputContextMenu(QtObject output, var props)
        signal toggleEncoderView()
        signal openRatingPopup()
        signal openSessionBackupDialog()
        signal openSessionImportDialog()
        signal openSessionExportDialog()
        signal saveUserSessionBackup()
        signal importOBSSession()
        function showLogsInSystemBrowser() { testCase.calls.push("showLogsInSystemBrowser") }
        function showSessionInSystemBrowser() { testCase.calls.push("showSessionInSystemBrowser") }
        function crashBrowserBackendForTesting() { testCase.calls.push("crashBrowserBackendForTesting") }
    }

    // The requests the menus make of the App API, as the window hears them.
    Connections {
        target: app
        function onOpenRatingPopup() { testCase.calls.push("app openRatingPopup") }
        function onOpenSessionBackupDialog() { testCase.calls.push("app openSessionBackupDialog") }
        function onOpenSessionImportDialog() { testCase.calls.push("app openSessionImportDialog") }
        function onOpenSessionExportDialog() { testCase.calls.push("app openSessionExportDialog") }
        function onSaveUserSessionBackup() { testCase.calls.push("app saveUserSessionBackup") }
    }

    // The commands of the window ask the application's own `App`.
    Connections {
        target: Orvo.App
        function onOpenSettingsDialog(tag, props) { testCase.calls.push("settings " + tag) }
        function onToggleEncoderView() { testCase.calls.push("toggleEncoderView") }
    }

    Connections {
        target: PermissionsPromptController
        function onOpenRequested() { testCase.calls.push("permissions prompt") }
    }

    Component {
        id: importerComponent
        QtObject {}
    }
    Component {
        id: sceneComponent
        QtObject {
            property string name: "scene"
            readonly property QtObject selectionModel: QtObject { property bool hasSelection: true }
        }
    }

    SignalSpy {
        id: fileDialogSpy
        target: Ui.Dialogs
        signalName: "fileDialogChanged"
    }

    function makeWindow(properties) {
        const component = Qt.createComponent("qrc:/Orvo/Shell/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        const w = component.createObject(null, Object.assign({ session: session, appApi: app, skipLogin: true,
            urlOpener: url => testCase.calls.push("open " + url) }, properties || {}))
        verify(w)
        return w
    }

    function init() {
        failOnWarning(/.?/)
        calls = []
        session.importer = null
        session.isRestoreInProgress = false
        session.verticalCanvasEnabled = false
        session.canLogout = true
        session.clipboardContainsSceneObjects = false
        session.clipboardContainsEffects = false
        session.orvoResourceDir = "/opt/orvo/Resources"
        session.focusedScene = null
        backups.succeeds = true
        undoSystem.canUndo = false
        undoSystem.canRedo = false
        undoSystem.nextUndoText = ""
        undoSystem.nextRedoText = ""
        session.userPrefs.user.isAuthenticated = false
        app.isOfficialBuild = false
        ContextKeys.isEffectsListFocused = false
        fileDialogSpy.clear()
        window = makeWindow()
        window.show()
        window.requestActivate()
        tryVerify(() => window.active)
    }

    function cleanup() {
        for (const id of ["newSessionConfirmDialog", "newSessionBackupFailedDialog"]) {
            const open = window.openDialog(id)
            if (open)
                open.close()
        }
        if (Ui.Dialogs.fileDialog)
            Ui.Dialogs.fileDialog.reject()
        tryCompare(Ui.Dialogs, "fileDialog", null)
        OnboardingState.dismiss()
        window.destroy()
        window = null
        tryCompare(CommandRegistry.commands, "length", 0)
    }

    function part(name) {
        const found = findChild(window, name)
        verify(found, name)
        return found
    }

    function menuBar() { return part("platformMenuBar") }

    // The menu of the bar with that title.
    function menu(title) {
        const bar = menuBar()
        for (let i = 0; i < bar.count; ++i) {
            if (bar.menuAt(i).title === title)
                return bar.menuAt(i)
        }
        fail("no menu " + title)
    }

    // The bar's button of the menu with that title.
    function barItem(title) {
        const bar = menuBar()
        for (let i = 0; i < bar.count; ++i) {
            if (bar.menuAt(i).title === title)
                return bar.itemAt(i)
        }
        fail("no menu " + title)
    }

    // The texts of a menu's items, separators as "-".
    function texts(m) {
        const result = []
        for (let i = 0; i < m.count; ++i) {
            const item = m.itemAt(i)
            result.push(item instanceof MenuSeparator ? "-" : item.text)
        }
        return result
    }

    function item(title, text) {
        const m = menu(title)
        for (let i = 0; i < m.count; ++i) {
            if (m.itemAt(i).text === text)
                return m.itemAt(i)
        }
        fail("no item " + text + " in " + title + ": " + texts(m))
    }

    // Chooses an item the way the user does: opens its menu from the bar and
    // clicks it.
    function choose(title, text) {
        const m = menu(title)
        mouseClick(barItem(title))
        tryVerify(() => m.opened)
        const chosen = item(title, text)
        verify(chosen.enabled, text)
        mouseClick(chosen)
        tryVerify(() => !m.visible)
    }

    function test_menus_and_their_items() {
        const bar = menuBar()
        const titles = []
        for (let i = 0; i < bar.count; ++i)
            titles.push(bar.menuAt(i).title)
        compare(titles, ["&File", "&Edit", "&View", "&Dev", "Help"])
        compare(texts(menu("&File")), ["&Save", "&Reload", "-", "&New Session", "&Import Session", "&Export Session",
            "&Import OBS session", "&Preferences", "-", "Save Backup", "Restore from Backup...", "-", "&Quit"])
        compare(texts(menu("&Edit")), ["&Undo", "&Redo", "&Copy", "&Paste"])
        compare(texts(menu("&View")), ["&Take Screenshot", "Take &Vertical Screenshot", "Open Encoder View",
            "Open Capture Device stats"])
        compare(texts(menu("&Dev")), ["&Developer", "Show &Onboarding", "Show &Getting Started", "&Show Histograms",
            "&Show Login Screen (Logout)", "&Open Rating Popup", "Show &What's New", "Show &Vorrel Onboarding",
            "Show New &Achievements", "Show Achievement &Prompt", "&Open Undo Redo Debug Window",
            "Open Browser Devices Debug Window", "Open Capture Audio Debug Window", "Crash Browser Backend"])
        compare(texts(menu("Help")), ["&About", "Talk to Us on Discord", "Share Feedback", "Release Notes",
            "Orvo Docs", "-", "Check Permissions", "Reveal Logs in File Manager", "Reveal Session in File Manager"])
    }

    // What each item does when chosen, after recording its use where it
    // should; `then` checks what it opened and closes it again.
    function test_items_act_data() {
        const workspaceCard = (text, card) => ({ tag: text, menu: "&Dev", item: text,
            then: () => compare(part("editorWorkspace").shownCard, card) })
        const loaded = (loaderName, close) => () => {
            const loader = part(loaderName)
            verify(loader.active)
            tryVerify(() => loader.item && loader.item.visible)
            close(loader.item)
        }
        return [
            { tag: "save", menu: "&File", item: "&Save", calls: ["saveSession"] },
            { tag: "reload", menu: "&File", item: "&Reload", calls: ["maybeLoadSession"] },
            { tag: "new session asks first", menu: "&File", item: "&New Session", calls: ["record New Session"],
              then: () => verify(window.openDialog("newSessionConfirmDialog")) },
            { tag: "import session", menu: "&File", item: "&Import Session",
              calls: ["record Import Session", "app openSessionImportDialog"],
              then: () => tryVerify(() => Ui.Dialogs.fileDialog && Ui.Dialogs.fileDialog.visible) },
            { tag: "export session", menu: "&File", item: "&Export Session",
              calls: ["record Export Session", "app openSessionExportDialog"],
              then: () => verify(Ui.Dialogs.fileDialog.visible) },
            { tag: "preferences", menu: "&File", item: "&Preferences", calls: ["settings general"] },
            { tag: "save backup", menu: "&File", item: "Save Backup",
              calls: ["record Save Backup", "app saveUserSessionBackup", "backup User Backup | A backup manually saved by you."] },
            { tag: "restore from backup", menu: "&File", item: "Restore from Backup...",
              calls: ["record Restore from Backup...", "app openSessionBackupDialog"],
              then: loaded("backupDialogLoader", d => d.close()) },
            { tag: "undo", menu: "&Edit", item: "&Undo Move layer", calls: ["undo"] },
            { tag: "redo", menu: "&Edit", item: "&Redo Resize layer", calls: ["redo"] },
            { tag: "copy", menu: "&Edit", item: "&Copy", calls: ["copy scene"] },
            { tag: "paste", menu: "&Edit", item: "&Paste", calls: ["paste scene"] },
            { tag: "screenshot", menu: "&View", item: "&Take Screenshot", calls: ["takeScreenshot true"] },
            { tag: "vertical screenshot", menu: "&View", item: "Take &Vertical Screenshot", calls: ["takeScreenshot false"] },
            { tag: "encoder view", menu: "&View", item: "Open Encoder View",
              calls: ["record Toggle Encoder View", "toggleEncoderView"] },
            { tag: "capture device stats", menu: "&View", item: "Open Capture Device stats",
              calls: ["record Open Capture Device stats"],
              then: loaded("captureDeviceStatsDialogLoader", w => w.close()) },
            { tag: "developer", menu: "&Dev", item: "&Developer",
              then: () => verify(part("developerDialogInstantiator").active) },
            { tag: "onboarding", menu: "&Dev", item: "Show &Onboarding", then: () => verify(OnboardingState.active) },
            { tag: "histograms", menu: "&Dev", item: "&Show Histograms",
              calls: ["open file:///opt/orvo/Resources/UMARealtime.html"] },
            { tag: "log out", menu: "&Dev", item: "&Show Login Screen (Logout)", calls: ["logout"] },
            { tag: "rating popup", menu: "&Dev", item: "&Open Rating Popup", calls: ["app openRatingPopup"] },
            workspaceCard("Show &What's New", "whatsNew"),
            workspaceCard("Show &Vorrel Onboarding", "vorrelOnboarding"),
            workspaceCard("Show New &Achievements", "achievements"),
            workspaceCard("Show Achievement &Prompt", "achievementPrompt"),
            { tag: "undo redo window", menu: "&Dev", item: "&Open Undo Redo Debug Window",
              then: loaded("undoRedoWindowLoader", w => w.close()) },
            { tag: "browser devices window", menu: "&Dev", item: "Open Browser Devices Debug Window",
              then: loaded("browserDevicesWindowLoader", w => w.close()) },
            { tag: "capture audio window", menu: "&Dev", item: "Open Capture Audio Debug Window",
              then: loaded("captureAudioWindowLoader", w => w.close()) },
            { tag: "crash browser backend", menu: "&Dev", item: "Crash Browser Backend",
              calls: ["crashBrowserBackendForTesting"] },
            { tag: "about", menu: "Help", item: "&About",
              then: () => {
                  const about = part("aboutWindowLoader").item
                  tryVerify(() => about.opened)
                  about.close()
                  tryVerify(() => !about.visible)
              } },
            { tag: "discord", menu: "Help", item: "Talk to Us on Discord",
              calls: ["record Talk to Us on Discord", "open https://discord.gg/orvostudio"] },
            { tag: "feedback", menu: "Help", item: "Share Feedback",
              calls: ["record Share Feedback", "open https://orvostudio.com/feedback"] },
            { tag: "release notes", menu: "Help", item: "Release Notes",
              calls: ["record Release Notes", "open https://orvostudio.com/release-notes"] },
            { tag: "docs", menu: "Help", item: "Orvo Docs", calls: ["record Orvo Docs", "open https://docs.orvostudio.com"] },
            { tag: "permissions", menu: "Help", item: "Check Permissions",
              calls: ["record Check Permissions", "permissions prompt"] },
            { tag: "reveal logs", menu: "Help", item: "Reveal Logs in File Manager", calls: ["showLogsInSystemBrowser"] },
            { tag: "reveal session", menu: "Help", item: "Reveal Session in File Manager",
              calls: ["showSessionInSystemBrowser"] },
        ]
    }

    function test_items_act(data) {
        undoSystem.canUndo = true
        undoSystem.nextUndoText = "Move layer"
        undoSystem.canRedo = true
        undoSystem.nextRedoText = "Resize layer"
        session.focusedScene = sceneComponent.createObject(testCase)
        session.clipboardContainsEffects = true
        session.verticalCanvasEnabled = true
        choose(data.menu, data.item)
        tryCompare(testCase, "calls", data.calls || [])
        if (data.then)
            data.then()
    }

    // The window's call of the session's OBS Studio import, failing on the
    // stand-in that cannot have it: expected once by the test that makes it.
    function expectObsImportCall() {
        ignoreWarning(/TypeError: Property 'ImportLastModifiedOBSSceneCollection' of object .* is not a function/)
    }

    // Functions queued for a later turn of the event loop run in order: once
    // this one has run, the window's has.
    function waitForLaterTurn() {
        let done = false
        Qt.callLater(() => { done = true })
        tryVerify(() => done)
    }

    // The OBS Studio import of the menu: a backup, then the progress dialog,
    // then, on a later turn, the import. One that does not start (here the
    // call fails) leaves no progress dialog over the window.
    function test_obs_import_from_the_menu() {
        expectObsImportCall()
        const progress = part("importerProgressDialog")
        choose("&File", "&Import OBS session")
        compare(calls, ["record Import OBS session",
            "backup OBS Import | Automatically created before importing OBS Scene Collection."])
        verify(progress.visible)
        waitForLaterTurn()
        tryVerify(() => !progress.visible)
    }

    // While the import runs, its progress shows and every menu but Dev is
    // disabled; both end with it.
    function test_obs_import_progress_follows_the_import() {
        expectObsImportCall()
        const progress = part("importerProgressDialog")
        app.importOBSSession()
        // The session's importer exists from the start of the import.
        session.importer = importerComponent.createObject(testCase)
        waitForLaterTurn()
        verify(progress.opened)
        for (const title of ["&File", "&Edit", "&View", "Help"])
            verify(!barItem(title).enabled, title)
        verify(barItem("&Dev").enabled)
        session.importer = null
        tryVerify(() => !progress.visible)
        verify(barItem("&File").enabled)
    }

    // The App API's OBS import request counts only when neither a restore nor
    // an import runs; a failed backup does not hold the import back.
    function test_obs_import_requests_data() {
        return [
            { tag: "restoring", restoring: true, calls: [] },
            { tag: "importing", importing: true, calls: [] },
            { tag: "backup fails", backupFails: true, imports: true,
              calls: ["backup OBS Import | Automatically created before importing OBS Scene Collection."] },
        ]
    }

    function test_obs_import_requests(data) {
        session.isRestoreInProgress = !!data.restoring
        if (data.importing)
            session.importer = importerComponent.createObject(testCase)
        backups.succeeds = !data.backupFails
        if (data.imports)
            expectObsImportCall()
        app.importOBSSession()
        compare(part("importerProgressDialog").visible, !!data.imports)
        waitForLaterTurn()
        compare(calls, data.calls)
        session.importer = null
        tryVerify(() => !part("importerProgressDialog").visible)
    }

    // Which menus and items show and can be chosen in each state.
    function test_menus_show_and_enable_data() {
        const all = { "&File": [true, true], "&Edit": [true, true], "&View": [true, true], "&Dev": [true, true],
                      "Help": [true, true] }
        return [
            { tag: "signed in, developer build", menus: all,
              items: { "&New Session": true, "&Import OBS session": true, "&Undo": false, "&Redo": false,
                       "&Copy": false, "&Paste": false, "Take &Vertical Screenshot": false,
                       "&Show Login Screen (Logout)": true } },
            { tag: "official build", official: true,
              menus: Object.assign({}, all, { "&Dev": [false, true] }) },
            { tag: "signed out", signedOut: true,
              menus: { "&File": [false, true], "&Edit": [false, false], "&View": [false, true], "&Dev": [true, true],
                       "Help": [true, true] },
              permissionsShown: false },
            { tag: "signed out, official build", signedOut: true, official: true,
              menus: { "&File": [false, true], "&Edit": [false, false], "&View": [false, true], "&Dev": [false, true],
                       "Help": [true, true] },
              permissionsShown: false },
            { tag: "importing", importing: true,
              menus: { "&File": [true, false], "&Edit": [true, false], "&View": [true, false], "&Dev": [true, true],
                       "Help": [true, false] },
              items: { "&Save": false, "&New Session": false, "&Import OBS session": false, "&About": false,
                       "&Developer": true } },
            { tag: "restoring", restoring: true, menus: all,
              items: { "&New Session": false, "&Import OBS session": false, "&Import Session": true, "&Save": true } },
            { tag: "logout not possible", noLogout: true, menus: all, items: { "&Show Login Screen (Logout)": false } },
            { tag: "portrait canvas", vertical: true, menus: all, items: { "Take &Vertical Screenshot": true } },
        ]
    }

    function test_menus_show_and_enable(data) {
        if (data.signedOut) {
            window.skipLogin = false
            verify(part("loggedOutLoader").active)
        }
        app.isOfficialBuild = !!data.official
        session.isRestoreInProgress = !!data.restoring
        session.canLogout = !data.noLogout
        session.verticalCanvasEnabled = !!data.vertical
        if (data.importing)
            session.importer = importerComponent.createObject(testCase)
        for (const title in data.menus) {
            const [shown, enabled] = data.menus[title]
            compare(barItem(title).visible, shown, title + " shown")
            compare(barItem(title).enabled, enabled, title + " enabled")
        }
        const items = data.items || {}
        for (const text in items) {
            const owner = ["&File", "&Edit", "&View", "&Dev", "Help"].find(title => texts(menu(title)).includes(text))
            compare(item(owner, text).enabled, items[text], text)
        }
        // Signed out, Help leaves the permissions check out.
        if (!data.importing) {
            const help = menu("Help")
            mouseClick(barItem("Help"))
            tryVerify(() => help.opened)
            const permissions = item("Help", "Check Permissions")
            compare(permissions.visible, data.permissionsShown !== false)
            compare(permissions.height > 0, data.permissionsShown !== false)
            help.close()
            tryVerify(() => !help.visible)
        }
        session.importer = null
    }

    // Undo and Redo name what they would act on, only while they can.
    function test_undo_and_redo_texts_data() {
        return [
            { tag: "nothing to undo", canUndo: false, undoText: "Move layer", undo: "&Undo", undoEnabled: false },
            { tag: "undo", canUndo: true, undoText: "Move layer", undo: "&Undo Move layer", undoEnabled: true },
            { tag: "undo while restoring", canUndo: true, undoText: "Move layer", restoring: true, undo: "&Undo",
              undoEnabled: false },
            { tag: "redo", canRedo: true, redoText: "Add scene", redo: "&Redo Add scene", redoEnabled: true },
            { tag: "redo while importing", canRedo: true, redoText: "Add scene", importing: true, redo: "&Redo",
              redoEnabled: false },
        ]
    }

    function test_undo_and_redo_texts(data) {
        undoSystem.canUndo = !!data.canUndo
        undoSystem.nextUndoText = data.undoText || ""
        undoSystem.canRedo = !!data.canRedo
        undoSystem.nextRedoText = data.redoText || ""
        session.isRestoreInProgress = !!data.restoring
        if (data.importing)
            session.importer = importerComponent.createObject(testCase)
        const edit = menu("&Edit")
        compare(edit.itemAt(0).text, data.undo || "&Undo")
        compare(edit.itemAt(0).enabled, !!data.undoEnabled)
        compare(edit.itemAt(1).text, data.redo || "&Redo")
        compare(edit.itemAt(1).enabled, !!data.redoEnabled)
        session.importer = null
    }

    // Copy needs a focused scene with a selection outside the effects list;
    // Paste a focused scene and layers or effects on the clipboard.
    function test_copy_and_paste_enabled_data() {
        return [
            { tag: "no focused scene", copy: false, paste: false, clipboard: true },
            { tag: "selection, nothing on the clipboard", scene: true, copy: true, paste: false },
            { tag: "no selection", scene: true, noSelection: true, copy: false, paste: false },
            { tag: "effects list focused", scene: true, effectsList: true, copy: false, paste: false },
            { tag: "layers on the clipboard", scene: true, clipboard: true, copy: true, paste: true },
            { tag: "effects on the clipboard", scene: true, effects: true, copy: true, paste: true },
        ]
    }

    function test_copy_and_paste_enabled(data) {
        if (data.scene) {
            session.focusedScene = sceneComponent.createObject(testCase)
            session.focusedScene.selectionModel.hasSelection = !data.noSelection
        }
        ContextKeys.isEffectsListFocused = !!data.effectsList
        session.clipboardContainsSceneObjects = !!data.clipboard
        session.clipboardContainsEffects = !!data.effects
        compare(item("&Edit", "&Copy").enabled, data.copy)
        compare(item("&Edit", "&Paste").enabled, data.paste)
    }

    // The histograms page is a file URL of the resource folder, whether or
    // not the folder starts with a slash.
    function test_histograms_url_data() {
        return [
            { tag: "absolute", folder: "/opt/orvo/Resources", url: "file:///opt/orvo/Resources/UMARealtime.html" },
            { tag: "relative", folder: "opt/orvo/Resources", url: "file:///opt/orvo/Resources/UMARealtime.html" },
        ]
    }

    function test_histograms_url(data) {
        session.orvoResourceDir = data.folder
        choose("&Dev", "&Show Histograms")
        compare(calls, ["open " + data.url])
    }

    // The developer dialog is toggled.
    function test_developer_item_toggles() {
        const instantiator = part("developerDialogInstantiator")
        verify(!instantiator.active)
        choose("&Dev", "&Developer")
        verify(instantiator.active)
        choose("&Dev", "&Developer")
        verify(!instantiator.active)
        compare(calls, [])
    }

    function test_getting_started() {
        OnboardingState._settings.gettingStartedPending = true
        choose("&Dev", "Show &Getting Started")
        verify(!OnboardingState._settings.gettingStartedPending)
    }

    // The menus' keys act as their items do, and not while their menu is
    // disabled.
    function test_keys_data() {
        return [
            { tag: "reload", key: Qt.Key_R, modifiers: Qt.ControlModifier, calls: ["maybeLoadSession"] },
            { tag: "save", key: Qt.Key_S, modifiers: Qt.ControlModifier, calls: ["saveSession"] },
            { tag: "screenshot", key: Qt.Key_F2, calls: ["takeScreenshot true"] },
            { tag: "undo", key: Qt.Key_Z, modifiers: Qt.ControlModifier, canUndo: true, calls: ["undo"] },
            { tag: "reload while importing", key: Qt.Key_R, modifiers: Qt.ControlModifier, importing: true, calls: [] },
            { tag: "screenshot while importing", key: Qt.Key_F2, importing: true, calls: [] },
            { tag: "nothing to undo", key: Qt.Key_Z, modifiers: Qt.ControlModifier, calls: [] },
        ]
    }

    function test_keys(data) {
        undoSystem.canUndo = !!data.canUndo
        if (data.importing)
            session.importer = importerComponent.createObject(testCase)
        keyClick(data.key, data.modifiers || Qt.NoModifier)
        compare(calls, data.calls)
        session.importer = null
    }

    function test_quit_closes_the_window() {
        choose("&File", "&Quit")
        tryVerify(() => !window.visible)
    }

    // A new session, after the user agrees, saves a backup first; without
    // the backup the session stays as it is and the user is told.
    function test_new_session_data() {
        return [
            { tag: "accepted", accept: true,
              calls: ["backup New Session | Automatically created before clearing the session.", "newSession"] },
            { tag: "cancelled", accept: false, calls: [] },
            { tag: "backup fails", accept: true, backupFails: true,
              calls: ["backup New Session | Automatically created before clearing the session."], refused: true },
            { tag: "no backup manager", accept: true, noBackups: true, calls: [], refused: true },
        ]
    }

    function test_new_session(data) {
        backups.succeeds = !data.backupFails
        const savedBackups = session.backups
        if (data.noBackups)
            session.backups = null
        window.requestNewSession()
        const confirm = window.openDialog("newSessionConfirmDialog")
        verify(confirm)
        compare(confirm.title, "New Session")
        compare(confirm.message, "This removes every scene, layer and audio track, leaving a single empty scene.\n\n"
            + "A backup of your current session will be saved first. You can restore it at any time from "
            + "File > Restore from Backup\u2026")
        compare(confirm.acceptText, "New Session")
        compare(confirm.rejectText, "Cancel")
        if (data.noBackups)
            ignoreWarning("The session cannot save backups: the backup \"New Session\" was not saved.")
        if (data.refused)
            ignoreWarning("Failed to save backup! Rejecting new session request.")
        if (data.accept)
            confirm.accept()
        else
            confirm.reject()
        compare(calls, data.calls)
        const refusal = window.openDialog("newSessionBackupFailedDialog")
        if (data.refused) {
            verify(refusal)
            compare(refusal.title, "New Session")
            compare(refusal.message, "Could not save a backup of the current session, so it was left unchanged.")
            compare(refusal.acceptText, "Close")
            compare(refusal.rejectText, "")
        } else {
            verify(!refusal)
        }
        session.backups = savedBackups
    }

    // Import requests that come together open one file dialog, for session
    // files, starting where the last chosen file was; the chosen file is
    // imported after a backup that names it, and remembered. The dialog only
    // takes a file that exists: this test's own file stands for the session
    // file.
    function test_session_import_data() {
        const backup = "backup Session Import | Automatically created before importing 'tst_MainMenuBar.qml'."
        const file = String(Qt.resolvedUrl("tst_MainMenuBar.qml"))
        return [
            { tag: "imported", file: file, calls: [backup, "importFromFile " + file, "interaction importSession"] },
            { tag: "imported although the backup fails", file: file, backupFails: true,
              calls: [backup, "importFromFile " + file, "interaction importSession"] },
            { tag: "cancelled", calls: [] },
        ]
    }

    function test_session_import(data) {
        backups.succeeds = !data.backupFails
        window._importExportSessionPath = "file:///usr/share/Old.json"
        app.openSessionImportDialog()
        app.openSessionImportDialog()
        const timer = part("_importDialogTimer")
        verify(timer.running)
        tryVerify(() => !!Ui.Dialogs.fileDialog)
        const d = Ui.Dialogs.fileDialog
        tryVerify(() => d.visible)
        verify(!timer.running)
        compare(fileDialogSpy.count, 1)
        compare(d.nameFilters, ["Session (*.json)"])
        compare(d.fileMode, 0 /* FileDialog.OpenFile */)
        compare(String(d.currentFolder), "file:///usr/share")
        calls = []
        if (data.file) {
            // As the user's choice arrives; Qt's own dialog reads it back
            // from its view on accept().
            d.selectedFile = data.file
            d.accepted()
        } else {
            d.reject()
        }
        tryCompare(Ui.Dialogs, "fileDialog", null)
        compare(calls, data.calls)
        compare(window._importExportSessionPath, data.file || "file:///usr/share/Old.json")
    }

    // The backup names the file as the file browser shows it.
    function test_session_import_backup_names_the_file_decoded() {
        window._importSessionFile("file:///tmp/shows/My%20Show%2B.json")
        compare(calls, ["backup Session Import | Automatically created before importing 'My Show+.json'.",
            "importFromFile file:///tmp/shows/My%20Show%2B.json", "interaction importSession"])
    }

    // The export dialog saves a session file named Session by default; the
    // chosen file receives the session and is remembered for the next
    // dialog.
    function test_session_export() {
        window._importExportSessionPath = "file:///usr/share/Old.json"
        app.openSessionExportDialog()
        const d = Ui.Dialogs.fileDialog
        verify(d)
        tryVerify(() => d.visible)
        compare(d.fileMode, 2 /* FileDialog.SaveFile */)
        compare(d.defaultSuffix, "json")
        compare(d.nameFilters, ["Session (*.json)"])
        compare(String(d.currentFolder), "file:///usr/share")
        // Qt's dialog adds the default suffix to the suggested name.
        compare(String(d.selectedFile), "file:///usr/share/Session.json")
        calls = []
        d.selectedFile = "file:///tmp/Show.json"
        d.accepted()
        tryCompare(Ui.Dialogs, "fileDialog", null)
        compare(calls, ["exportToFile file:///tmp/Show.json"])
        compare(window._importExportSessionPath, "file:///tmp/Show.json")

        // Cancelled, nothing changes.
        app.openSessionExportDialog()
        tryVerify(() => Ui.Dialogs.fileDialog && Ui.Dialogs.fileDialog.visible)
        compare(String(Ui.Dialogs.fileDialog.currentFolder), "file:///tmp")
        calls = []
        Ui.Dialogs.fileDialog.reject()
        tryCompare(Ui.Dialogs, "fileDialog", null)
        compare(calls, [])
        compare(window._importExportSessionPath, "file:///tmp/Show.json")
    }

    function test_user_backup_request() {
        app.saveUserSessionBackup()
        compare(calls, ["app saveUserSessionBackup", "backup User Backup | A backup manually saved by you."])
    }

    // The toolkit's in-window menus announce their items; the window records
    // each as a menu use.
    function test_menu_announcements_are_recorded() {
        Ui.Interactions.recordMenuAction("Duplicate")
        Ui.Interactions.recordMenuAction("Remove")
        compare(calls, ["record Duplicate", "record Remove"])
    }
}
