import QtQuick
import QtTest
// Qualified: module Orvo's `Object` and `Item` types would hide JavaScript's
// Object and Qt Quick's Item.
import Orvo as Orvo
import Orvo.UICore as Ui
import Orvo.SceneEditor.Keybindings

// The main window as the receiver of every application-wide dialog request:
// which dialog, popup or menu each request opens, where and with what, what
// it records, the settings requests that wait for their dialog, one instance
// of each dialog, and the messages the session's and the outputs'
// events turn into.
TestCase {
    id: testCase
    name: "MainDialogRouting"
    when: windowShown

    property var window: null
    // What the session and the outputs were asked, in order.
    property var calls: []
    // What the requesters' callbacks received, in order.
    property var callbacks: []

    // A layer kind the window tells apart by its class name.
    component DuplicatorSceneObject: QtObject {}

    // The session as the routing uses it.
    QtObject {
        id: session
        property bool isInitialized: false
        readonly property QtObject outputs: QtObject {
            id: outputs
            property bool isStreaming: false
            property string twitchEnhancedBroadcastWarning: ""
            signal failedToUpdateOutputsConfigFromTwitchIVS(string error, bool fromTwitch)
            function stopStreaming() { testCase.calls.push("stopStreaming") }
        }
        readonly property QtObject userPrefs: QtObject {
            property bool isEncoderViewVisible: false
            readonly property bool isFirstRun: false
            readonly property QtObject user: QtObject { property bool isAuthenticated: false }
        }
        signal logoutInitiated()
        signal screenshotError(string error)
        function setPlatformWindowFlags(w) {}
        function recordInteraction(name, details) { testCase.calls.push({ name: name, details: details }) }
        function skipLoginForSession() {}
    }

    Component {
        id: outputComponent
        QtObject {
            property string id: "out"
            property QtObject integration: null
        }
    }
    Component {
        id: integrationComponent
        QtObject { property string platform }
    }
    Component {
        id: objectComponent
        QtObject {
            property string name
            property var file
        }
    }
    Component {
        id: duplicatorComponent
        DuplicatorSceneObject {}
    }
    // The control a request comes from, in the window's content.
    Component {
        id: anchorComponent
        Item {
            x: 200
            y: 150
            width: 100
            height: 40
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

    function init() {
        failOnWarning(/.?/)
        calls = []
        callbacks = []
        session.isInitialized = false
        session.userPrefs.user.isAuthenticated = false
        outputs.isStreaming = false
        outputs.twitchEnhancedBroadcastWarning = ""
        window = makeWindow()
        showAndActivate(window)
    }

    function cleanup() {
        for (const id of ["messageDialog", "routed", "streamOutputInfoMissingMessageDialog",
                          "failedToUpdateOutputsConfigFromTwitchIVS", "twitchEnhancedBroadcastWarning"]) {
            const open = window.openDialog(id)
            if (open)
                open.close()
        }
        window.destroy()
        window = null
        tryCompare(CommandRegistry.commands, "length", 0)
    }

    function part(name) {
        const found = findChild(window, name)
        verify(found, name)
        return found
    }

    function anchor() { return anchorComponent.createObject(window.contentItem) }

    function output(platform) {
        return outputComponent.createObject(testCase,
            { integration: platform ? integrationComponent.createObject(testCase, { platform: platform }) : null })
    }

    // The popups placed against the item they come from: each opens on its
    // parent with the request's points (or below the item's left edge),
    // carries what the request gave it and records what it should.
    function test_popups_open_placed_data() {
        const origin = Qt.point(0.5, 1)
        const target = Qt.point(30, 10)
        return [
            { tag: "audio node editor, default points", popup: "audioNodeEditorDialog",
              request: (a, o) => Orvo.App.openAudioNodeEditorDialog(o.node, { parentItem: a, audioTrack: o.track }),
              check: (p, o) => { compare(p.audioNode, o.node); compare(p.audioTrack, o.track) } },
            { tag: "audio node editor without a track", popup: "audioNodeEditorDialog",
              request: (a, o) => Orvo.App.openAudioNodeEditorDialog(o.node, { parentItem: a }),
              check: (p, o) => compare(p.audioTrack, null) },
            { tag: "device picker, own points", popup: "audioTrackDevicePickerDialog", origin: origin, target: target,
              request: (a, o) => Orvo.App.openAudioTrackSourcePickerDialog(o.track,
                  { parentItem: a, originPoint: origin, targetPoint: target }),
              check: (p, o) => compare(p.audioTrack, o.track) },
            { tag: "output menu of a platform, recorded", popup: "outputContextMenu",
              request: (a, o) => Orvo.App.openOutputContextMenu(o.twitch, { parentItem: a, umaSource: "outputCard" }),
              check: (p, o) => compare(p.output, o.twitch),
              records: [{ name: "outputContextMenuOpened", details: { platform: "TWITCH", umaSource: "outputCard" } }] },
            { tag: "output menu of a custom server, recorded", popup: "outputContextMenu",
              request: (a, o) => Orvo.App.openOutputContextMenu(o.custom, { parentItem: a, umaSource: "outputCard" }),
              check: (p, o) => compare(p.output, o.custom),
              records: [{ name: "outputContextMenuOpened", details: { platform: "CUSTOM", umaSource: "outputCard" } }] },
            { tag: "output menu without a source records nothing", popup: "outputContextMenu",
              request: (a, o) => Orvo.App.openOutputContextMenu(o.custom, { parentItem: a, umaSource: "" }) },
            { tag: "layer menu", popup: "sceneObjectContextMenuLoader", loaded: true, origin: origin, target: target,
              request: (a, o) => Orvo.App.openSceneObjectContextMenu({ parentItem: a, originPoint: origin, targetPoint: target }) },
            { tag: "layer menu, default points", popup: "sceneObjectContextMenuLoader", loaded: true,
              request: (a, o) => Orvo.App.openSceneObjectContextMenu({ parentItem: a }) },
            { tag: "duplicator source picker", popup: "duplicatorSourcePickerDialogLoader", loaded: true,
              origin: origin, target: target,
              request: (a, o) => Orvo.App.openDuplicatorSourcePickerDialog(o.duplicator,
                  { parentItem: a, originPoint: origin, targetPoint: target }),
              check: (p, o) => { compare(p.duplicator, o.duplicator); verify(!p.proposeSource) } },
        ]
    }

    function test_popups_open_placed(data) {
        const a = anchor()
        const objects = { node: objectComponent.createObject(testCase), track: objectComponent.createObject(testCase),
                          twitch: output("TWITCH"), custom: output(null),
                          duplicator: duplicatorComponent.createObject(testCase) }
        data.request(a, objects)
        const holder = part(data.popup)
        const popup = data.loaded ? holder.item : holder
        verify(popup)
        tryVerify(() => popup.opened)
        compare(popup.parent, a)
        const origin = data.origin || Qt.point(0, 0)
        const target = data.target || Qt.point(0, a.height)
        compare(popup.x, target.x - origin.x * popup.width)
        compare(popup.y, target.y - origin.y * popup.height)
        if (data.check)
            data.check(popup, objects)
        compare(calls, data.records || [])
        popup.close()
        tryVerify(() => !popup.visible)
    }

    // The bound position follows the parent and stays inside the window.
    function test_popup_position_follows_its_parent_inside_the_window() {
        const a = anchor()
        const editor = part("audioNodeEditorDialog")
        editor.width = 200
        editor.height = 100
        Orvo.App.openAudioNodeEditorDialog(a, { parentItem: a, targetPoint: Qt.point(10, 5) })
        tryVerify(() => editor.opened)
        compare(editor.x, 10)
        compare(editor.y, 5)
        // Moved towards the right edge, itself or through its container, the
        // parent takes the popup along, kept inside.
        a.x = window.width - 50
        compare(a.mapToItem(window.contentItem, editor.x, editor.y).x, window.width - editor.width)
        a.x = 0
        compare(editor.x, 10)
        const container = anchorComponent.createObject(window.contentItem, { x: 40, y: 0 })
        a.parent = container
        compare(editor.x, 10)
        container.x = window.width - 100
        compare(a.mapToItem(window.contentItem, editor.x, editor.y).x, window.width - editor.width)
        // Pushed back inside the right and bottom edges, and the top-left.
        Orvo.App.openAudioNodeEditorDialog(a, { parentItem: a, targetPoint: Qt.point(window.width, window.height) })
        const scene = a.mapToItem(window.contentItem, editor.x, editor.y)
        compare(scene.x, window.width - editor.width)
        compare(scene.y, window.height - editor.height)
        Orvo.App.openAudioNodeEditorDialog(a, { parentItem: a, targetPoint: Qt.point(-5000, -5000) })
        const corner = a.mapToItem(window.contentItem, editor.x, editor.y)
        compare(corner.x, 0)
        compare(corner.y, 0)
        editor.close()
    }

    function test_min_scene_position() {
        compare(Ui.Dialogs._getMinScenePosition(window, "osx"), Qt.point(0, 44))
        compare(Ui.Dialogs._getMinScenePosition(window, "linux"), Qt.point(0, 0))
        compare(Ui.Dialogs._getMinScenePosition(testCase.Window.window, "osx"), Qt.point(0, 0))
        compare(Ui.Dialogs._getMinScenePosition(window), Qt.point(0, 0))
    }

    // A parent that is no visual item falls back to the window's content;
    // one outside any window opens nothing.
    function test_popup_parents() {
        const track = objectComponent.createObject(testCase)
        const picker = part("audioTrackDevicePickerDialog")
        ignoreWarning("Requested 'parentItem' is not a Item type. Falling back to the main window content item.")
        Orvo.App.openAudioTrackSourcePickerDialog(track, { parentItem: objectComponent.createObject(testCase) })
        tryVerify(() => picker.opened)
        compare(picker.parent, window.contentItem)
        compare(picker.y, window.contentItem.height - picker.height)
        picker.close()
        tryVerify(() => !picker.visible)

        const outside = anchorComponent.createObject(null)
        ignoreWarning("'parentItem' must exist under a window for dialog to show.")
        Orvo.App.openOutputContextMenu(output("X"), { parentItem: outside, umaSource: "card" })
        verify(!part("outputContextMenu").visible)
        compare(calls, [])
        outside.destroy()
    }

    // Requests with a missing or wrong argument are refused in the log and
    // show nothing.
    function test_refused_requests_data() {
        return [
            { tag: "audio node", warning: "'audioNode' does not exist.",
              request: () => Orvo.App.openAudioNodeEditorDialog(null, {}), shown: "audioNodeEditorDialog" },
            { tag: "audio track", warning: "'audioTrack' does not exist.",
              request: () => Orvo.App.openAudioTrackSourcePickerDialog(null, {}), shown: "audioTrackDevicePickerDialog" },
            { tag: "output", warning: "'output' does not exist.",
              request: () => Orvo.App.openOutputContextMenu(null, { umaSource: "card" }), shown: "outputContextMenu" },
            { tag: "room", warning: "'roomId' is empty.",
              request: () => Orvo.App.openOrvo2OrvoInviteDialog(""), loader: "orvo2OrvoInviteDialogLoader" },
            { tag: "not a duplicator", warning: "object not an instance of DuplicatorSceneObject.",
              request: () => Orvo.App.openDuplicatorSourcePickerDialog(objectComponent.createObject(testCase), {}),
              loader: "duplicatorSourcePickerDialogLoader" },
            { tag: "no duplicator", warning: "object not an instance of DuplicatorSceneObject.",
              request: () => Orvo.App.openDuplicatorSourcePickerDialog(null, {}),
              loader: "duplicatorSourcePickerDialogLoader" },
        ]
    }

    function test_refused_requests(data) {
        ignoreWarning(data.warning)
        data.request()
        if (data.shown)
            verify(!part(data.shown).visible)
        if (data.loader)
            verify(!part(data.loader).active)
        compare(calls, [])
    }

    // A second press on the control that opened the picker dismisses it;
    // another track moves it there.
    function test_device_picker_toggles_and_moves() {
        const picker = part("audioTrackDevicePickerDialog")
        const first = anchor()
        const second = anchorComponent.createObject(window.contentItem, { x: 600 })
        const trackA = objectComponent.createObject(testCase)
        const trackB = objectComponent.createObject(testCase)
        Orvo.App.openAudioTrackSourcePickerDialog(trackA, { parentItem: first })
        tryVerify(() => picker.opened)
        Orvo.App.openAudioTrackSourcePickerDialog(trackB, { parentItem: second })
        verify(picker.visible)
        compare(picker.audioTrack, trackB)
        compare(picker.parent, second)
        Orvo.App.openAudioTrackSourcePickerDialog(trackB, { parentItem: second })
        tryVerify(() => !picker.visible)
    }

    // Popups as tall as their content, but within the window.
    function test_popup_heights() {
        const picker = part("audioTrackDevicePickerDialog")
        picker.implicitHeight = 5000
        Orvo.App.openAudioTrackSourcePickerDialog(objectComponent.createObject(testCase), {})
        compare(picker.height, window.height - 100)
        picker.implicitHeight = 50
        compare(picker.height, 50)
        picker.close()

        Orvo.App.openSceneObjectContextMenu({})
        const menu = part("sceneObjectContextMenuLoader").item
        menu.implicitHeight = 5000
        compare(menu.height, window.height)
        menu.implicitHeight = 30
        compare(menu.height, 30)
        menu.close()
        tryVerify(() => !part("sceneObjectContextMenuLoader").active)
    }

    // Resizing the window closes the layer menu, the device picker and the
    // duplicator source picker, and resets their holders.
    function test_resizing_closes_the_popups() {
        const a = anchor()
        Orvo.App.openSceneObjectContextMenu({ parentItem: a, originPoint: Qt.point(1, 1) })
        Orvo.App.openAudioTrackSourcePickerDialog(objectComponent.createObject(testCase), { parentItem: a })
        Orvo.App.openDuplicatorSourcePickerDialog(duplicatorComponent.createObject(testCase), { parentItem: a })
        const menuLoader = part("sceneObjectContextMenuLoader")
        const sourceLoader = part("duplicatorSourcePickerDialogLoader")
        const picker = part("audioTrackDevicePickerDialog")
        verify(menuLoader.active && sourceLoader.active && picker.visible)
        window.width = window.width - 20
        tryVerify(() => !picker.visible)
        verify(!menuLoader.active)
        compare(menuLoader.dialogParent, null)
        compare(menuLoader.originPoint, Qt.point(0, 0))
        compare(menuLoader.targetPoint, Qt.point(0, 0))
        verify(!sourceLoader.active)
        compare(sourceLoader.dialogParent, null)
        compare(sourceLoader.duplicator, null)
    }

    // Closing the layer menu resets its holder; a new request makes a fresh
    // menu at the new place.
    function test_layer_menu_holder() {
        const a = anchor()
        const loader = part("sceneObjectContextMenuLoader")
        verify(!loader.active)
        Orvo.App.openSceneObjectContextMenu({ parentItem: a, targetPoint: Qt.point(5, 6) })
        const first = loader.item
        tryVerify(() => first.opened)
        compare(loader.dialogParent, a)
        compare(loader.targetPoint, Qt.point(5, 6))
        Orvo.App.openSceneObjectContextMenu({ parentItem: a, targetPoint: Qt.point(7, 8) })
        verify(loader.item !== first)
        tryVerify(() => loader.item.opened)
        compare(loader.item.x, 7)
        loader.item.close()
        tryVerify(() => !loader.active)
        compare(loader.dialogParent, null)
    }

    // The picker proposes to the caller's function when there is one, then
    // goes; a second request for the same layer dismisses it.
    function test_duplicator_source_picker() {
        const loader = part("duplicatorSourcePickerDialogLoader")
        const duplicator = duplicatorComponent.createObject(testCase)
        Orvo.App.openDuplicatorSourcePickerDialog(duplicator,
            { acceptedCallback: sourceId => testCase.callbacks.push(sourceId) })
        verify(loader.active)
        tryVerify(() => loader.item.opened)
        verify(loader.item.proposeSource)
        compare(loader.item.parent, window.contentItem)
        loader.item.proposedSource("scene-7")
        compare(callbacks, ["scene-7"])
        verify(!loader.active)
        verify(!loader.proposeSource)
        compare(loader.acceptedCallback, null)

        // Without a function the picker applies the choice itself.
        Orvo.App.openDuplicatorSourcePickerDialog(duplicator, { acceptedCallback: "not a function" })
        verify(loader.active)
        verify(!loader.item.proposeSource)
        loader.item.proposedSource("scene-8")
        compare(callbacks, ["scene-7"])
        // Another layer: a fresh picker for it.
        const other = duplicatorComponent.createObject(testCase)
        const firstPicker = loader.item
        Orvo.App.openDuplicatorSourcePickerDialog(other, {})
        verify(loader.item !== firstPicker)
        compare(loader.item.duplicator, other)
        // The same layer again: dismissed.
        Orvo.App.openDuplicatorSourcePickerDialog(other, {})
        verify(!loader.active)
        compare(loader.duplicator, null)
    }

    // Camera B's settings while camera A's show: A's dialog is accepted and
    // B's opens on the requested tab.
    function test_camera_settings() {
        const loader = part("cameraSettingsDialogLoader")
        compare(loader.initialTab, -1)
        const cameraA = objectComponent.createObject(testCase, { name: "A" })
        const cameraB = objectComponent.createObject(testCase, { name: "B" })
        Orvo.App.openVideoSettingsDialog(cameraA, 2)
        const dialogA = loader.item
        verify(dialogA.visible)
        compare(dialogA.sceneObject, cameraA)
        compare(dialogA.currentTab, 2)
        // The same layer: brought forward on the tab asked for.
        Orvo.App.openVideoSettingsDialog(cameraA, 1)
        compare(loader.item, dialogA)
        compare(dialogA.currentTab, 1)
        Orvo.App.openVideoSettingsDialog(cameraB, 3)
        // Accepted: closed at once, not merely dropped with its loader.
        verify(!dialogA.visible)
        verify(loader.item !== dialogA)
        compare(loader.item.sceneObject, cameraB)
        compare(loader.item.currentTab, 3)
        verify(loader.item.visible)
        // Hidden, the dialog goes with its layer.
        loader.item.close()
        tryVerify(() => !loader.active)
        compare(loader.sceneObject, null)
        compare(loader.item, null)
    }

    // An added output is recorded with its platform and the request's source,
    // then handed to the caller; the dialog's holder outlives the item that
    // asked.
    function test_create_output_dialog_data() {
        return [
            { tag: "platform and source", umaSource: "outputsPane", platform: "YOUTUBE", callback: true,
              details: { platform: "YOUTUBE", umaSource: "outputsPane" } },
            { tag: "custom server, no source", platform: null, callback: true, details: { platform: "CUSTOM" } },
            { tag: "empty source, callback not a function", umaSource: "", platform: "X", callback: false,
              details: { platform: "X" } },
            { tag: "source not a text", umaSource: 7, platform: "X", callback: true, details: { platform: "X" } },
        ]
    }

    function test_create_output_dialog(data) {
        const loader = part("createOutputDialogLoader")
        const requester = anchor()
        const props = { parentItem: requester,
                        acceptedCallback: data.callback ? o => testCase.callbacks.push(o) : "not a function" }
        if (data.umaSource !== undefined)
            props.umaSource = data.umaSource
        Orvo.App.openCreateOutputDialog(props)
        verify(loader.active)
        const dialog = loader.item
        tryVerify(() => dialog.opened)
        compare(dialog.parent, requester)
        const added = output(data.platform)
        dialog.acceptedCallback(added)
        compare(calls, [{ name: "outputAdded", details: data.details }])
        compare(callbacks, data.callback ? [added] : [])
        // Nothing was added: nothing recorded.
        dialog.acceptedCallback(null)
        compare(calls.length, 1)
        // The view that asked goes; the window's holder stays and serves the
        // next request.
        requester.destroy()
        dialog.close()
        tryVerify(() => !loader.active)
        compare(loader.acceptedCallback, null)
        Orvo.App.openCreateOutputDialog({})
        verify(loader.active)
        tryVerify(() => loader.item.opened)
        compare(loader.item.parent, window.contentItem)
        loader.item.close()
        tryVerify(() => !loader.active)
    }

    // A new invitation replaces an open one with a fresh dialog.
    function test_invite_dialog() {
        const loader = part("orvo2OrvoInviteDialogLoader")
        compare(loader.roomId, "")
        Orvo.App.openOrvo2OrvoInviteDialog("room-1")
        const first = loader.item
        tryVerify(() => first.opened)
        compare(first.roomId, "room-1")
        Orvo.App.openOrvo2OrvoInviteDialog("room-2")
        verify(loader.item !== first)
        compare(loader.item.roomId, "room-2")
        tryVerify(() => loader.item.opened)
        loader.item.close()
        tryVerify(() => !loader.active)
        compare(loader.roomId, "")
    }

    // The backup dialog and the capture statistics open afresh each time.
    function test_fresh_dialogs_data() {
        return [
            { tag: "backup", loader: "backupDialogLoader", open: () => Orvo.App.openSessionBackupDialog(),
              objectName: "backupDialog" },
            { tag: "capture statistics", loader: "captureDeviceStatsDialogLoader",
              open: () => testCase.window.openCaptureDeviceStats() },
        ]
    }

    function test_fresh_dialogs(data) {
        const loader = part(data.loader)
        verify(!loader.active)
        data.open()
        const first = loader.item
        tryVerify(() => first.visible)
        if (data.objectName)
            compare(first.objectName, data.objectName)
        // Asked again while open: still the one.
        data.open()
        compare(loader.item, first)
        first.close()
        tryVerify(() => !loader.active)
        data.open()
        verify(loader.item && loader.item !== first)
        tryVerify(() => loader.item.visible)
        loader.item.close()
        tryVerify(() => !loader.active)
    }

    function test_about_window() {
        const loader = part("aboutWindowLoader")
        verify(!loader.active)
        window.openAboutWindow()
        const about = loader.item
        compare(about.parent, window.contentItem)
        tryVerify(() => about.opened)
        about.close()
        tryVerify(() => !about.visible)
        window.openAboutWindow()
        compare(loader.item, about)
        tryVerify(() => about.opened)
        about.close()
    }

    // Message requests through `App`: the content item stands in for a
    // missing parent, and a request without buttons gets one "Ok".
    function test_message_dialog_requests_data() {
        return [
            { tag: "no parent, no buttons", parent: false, buttonBox: undefined, accept: "Ok", reject: "" },
            { tag: "own parent and buttons", parent: true,
              buttonBox: { acceptButton: { text: "Yes" }, rejectButton: { text: "No" } }, accept: "Yes", reject: "No" },
        ]
    }

    function test_message_dialog_requests(data) {
        const a = anchor()
        const props = { id: "routed", title: "T", message: "M", acceptedCallback: () => testCase.callbacks.push("accepted") }
        if (data.buttonBox)
            props.buttonBox = data.buttonBox
        Orvo.App.openMessageDialog(data.parent ? a : null, props)
        const d = window.openDialog("routed")
        verify(d)
        compare(d.parent, data.parent ? a : window.contentItem)
        compare(d.title, "T")
        compare(d.message, "M")
        compare(findChild(d.footer, "acceptButton").text, data.accept)
        compare(findChild(d.footer, "rejectButton").visible, data.reject !== "")
        tryVerify(() => d.opened)
        d.accept()
        compare(callbacks, ["accepted"])
        tryVerify(() => !window.openDialog("routed"))
    }

    // Colour, folder and file requests reach the dialogs service, which hands
    // the choice to the requester.
    function test_file_dialogs_data() {
        return [
            { tag: "file", request: (o, p) => Orvo.App.openFileDialog(o, p), kind: "fileDialog",
              current: "/tmp/show.json", props: { nameFilters: ["Session (*.json)"] },
              check: d => {
                  compare(d.nameFilters, ["Session (*.json)"])
                  // It starts in the folder of the file the property holds.
                  compare(String(d.currentFolder), "file:///tmp")
              } },
            { tag: "folder", request: (o, p) => Orvo.App.openFolderDialog(o, p), kind: "folderDialog", props: {} },
            { tag: "colour", request: (o, p) => Orvo.App.openColorDialog(o, p), kind: "colorDialog", props: {} },
        ]
    }

    function test_file_dialogs(data) {
        const target = objectComponent.createObject(testCase, { file: data.current })
        data.request(target, Object.assign({ parentItem: window.contentItem,
            acceptedCallback: result => testCase.callbacks.push(String(result)) }, data.props))
        const d = Ui.Dialogs[data.kind]
        verify(d)
        tryVerify(() => d.visible)
        if (data.check)
            data.check(d)
        // A second request replaces the first.
        data.request(target, { parentItem: window.contentItem })
        verify(Ui.Dialogs[data.kind] !== d)
        Ui.Dialogs[data.kind].reject()
        tryCompare(Ui.Dialogs, data.kind, null)
        compare(callbacks, [])
    }

    // The choice goes to the requester's function, else into the property;
    // a local path when asked for one.
    function test_file_dialog_choice_data() {
        return [
            { tag: "to the callback", callback: true, expected: "file:///tmp/show.json" },
            { tag: "into the default property", property: "file", expected: "file:///tmp/show.json" },
            { tag: "into a named property, as a local path", property: "name", local: true, expected: "/tmp/show.json" },
        ]
    }

    function test_file_dialog_choice(data) {
        const target = objectComponent.createObject(testCase)
        target.file = undefined
        const props = { parentItem: window.contentItem, fileMode: 2 /* FileDialog.SaveFile */, useLocalFilePath: !!data.local }
        if (data.callback)
            props.acceptedCallback = result => testCase.callbacks.push(String(result))
        if (data.property !== "file")
            props.property = data.property
        Orvo.App.openFileDialog(target, props)
        const d = Ui.Dialogs.fileDialog
        tryVerify(() => d.visible)
        // As the user's choice arrives; Qt's own dialog reads it back from
        // its view on accept().
        d.selectedFile = "file:///tmp/show.json"
        d.accepted()
        tryCompare(Ui.Dialogs, "fileDialog", null)
        if (data.callback)
            compare(callbacks, [data.expected])
        else
            compare(String(target[data.property]), data.expected)
    }

    // Settings requests made before the dialog exists wait for it and run in
    // their order, once.
    function test_settings_requests_wait_for_the_dialog_data() {
        return [
            { tag: "output, then a tab", requests: [["output", "out-1"], ["settings", "audio#devices"]],
              tab: "audio", outputId: "" },
            { tag: "tab, then an output", requests: [["settings", "general"], ["output", "out-2"]],
              tab: "general", outputId: "out-2" },
            { tag: "two tabs: the second wins", requests: [["settings", "general"], ["settings", "hotkeys"]],
              tab: "hotkeys", outputId: "" },
        ]
    }

    function test_settings_requests_wait_for_the_dialog(data) {
        const loader = part("settingsDialogLoader")
        tryVerify(() => loader._activationLatched)
        verify(!loader.active)
        for (const [kind, value] of data.requests) {
            if (kind === "settings")
                Orvo.App.openSettingsDialog(value, { umaSource: "test" })
            else
                Orvo.App.openOutputSettings(value, { umaSource: "test" })
        }
        compare(loader._pendingOpenRequests.map(r => r.kind + " " + r.value), data.requests.map(r => r.join(" ")))
        compare(loader._pendingOpenRequests[0].props.umaSource, "test")
        session.isInitialized = true
        verify(loader.active)
        tryCompare(loader, "status", Loader.Ready)
        const dialog = loader.dialog
        verify(dialog.visible)
        compare(dialog.currentTab, data.tab)
        compare(dialog.currentOutputId, data.outputId)
        compare(loader._pendingOpenRequests, [])
        // Once: a later change of readiness runs nothing again.
        dialog.currentTab = "elsewhere"
        dialog.readyForOpen = false
        dialog.readyForOpen = true
        compare(dialog.currentTab, "elsewhere")
        dialog.close()
    }

    // A dialog that is not ready keeps the request until it is; a ready one
    // carries it out at once.
    function test_settings_requests_wait_for_readiness() {
        session.isInitialized = true
        const loader = part("settingsDialogLoader")
        tryCompare(loader, "status", Loader.Ready)
        const dialog = loader.dialog
        Orvo.App.openSettingsDialog("general", {})
        verify(dialog.visible)
        compare(dialog.currentTab, "general")
        dialog.close()
        dialog.readyForOpen = false
        Orvo.App.openOutputSettings("out-3", {})
        Orvo.App.openSettingsDialog("audio", {})
        verify(!dialog.visible)
        compare(loader._pendingOpenRequests.length, 2)
        dialog.readyForOpen = true
        compare(loader._pendingOpenRequests, [])
        verify(dialog.visible)
        compare(dialog.currentTab, "audio")
        dialog.close()
    }

    // The first request starts loading the dialog even before the window has
    // presented a frame.
    function test_settings_request_before_the_first_frame() {
        session.isInitialized = true
        const hidden = makeWindow({ commandRegistry: registryComponent.createObject(testCase) })
        const loader = findChild(hidden, "settingsDialogLoader")
        verify(!loader._activationLatched)
        verify(!loader.active)
        // Only this window hears the request.
        window.destroy()
        window = hidden
        Orvo.App.openSettingsDialog("privacy", {})
        verify(loader._activationLatched)
        verify(loader.active)
        tryCompare(loader, "status", Loader.Ready)
        compare(loader.dialog.currentTab, "privacy")
        verify(loader.dialog.visible)
        loader.dialog.close()
    }

    // While the sign-in view shows, the settings dialog stays closed.
    function test_settings_dialog_follows_the_login_overlay() {
        session.isInitialized = true
        window.destroy()
        // Its commands go with it before the next window brings its own.
        tryCompare(CommandRegistry.commands, "length", 0)
        window = makeWindow({ skipLogin: false })
        showAndActivate(window)
        const loader = part("settingsDialogLoader")
        verify(part("loggedOutLoader").active)
        Orvo.App.openSettingsDialog("general", {})
        tryCompare(loader, "status", Loader.Ready)
        verify(loader.dialog.authViewVisible)
        verify(!loader.dialog.visible)
        session.userPrefs.user.isAuthenticated = true
        verify(!loader.dialog.authViewVisible)
        Orvo.App.openSettingsDialog("general", {})
        verify(loader.dialog.visible)
        // Shown again (an explicit log-out), it closes the dialog.
        session.logoutInitiated()
        session.userPrefs.user.isAuthenticated = false
        verify(loader.dialog.authViewVisible)
        verify(!loader.dialog.visible)
    }

    // A registry of its own for a window made beside the one of each test.
    Component {
        id: registryComponent
        QtObject {
            property list<QtObject> commands
            function getCommandByName(id) { return null }
            function removeCommand(command) {}
        }
    }

    // The session's and the outputs' events as messages over the window.
    function test_notifications_data() {
        const warning = "Twitch reported the following warning while generating your Twitch enhanced broadcast settings:\n\n"
            + "\"Bitrate capped at 6000 kbps\"\n\nGiven the above warning would you like to stop your stream?"
        return [
            { tag: "screenshot error", id: "streamOutputInfoMissingMessageDialog",
              emit: () => session.screenshotError("Disk full"),
              title: "Screenshot Error", message: "Disk full", accept: "Close", reject: "" },
            { tag: "enhanced broadcast configuration", id: "failedToUpdateOutputsConfigFromTwitchIVS",
              emit: () => outputs.failedToUpdateOutputsConfigFromTwitchIVS("Config unavailable", true),
              title: "Twitch Enhanced Broadcast Error", message: "Config unavailable", accept: "Close", reject: "" },
            { tag: "enhanced broadcast warning while streaming", id: "twitchEnhancedBroadcastWarning",
              streaming: true, warning: "Bitrate capped at 6000 kbps",
              title: "Twitch Enhanced Broadcast Warning", message: warning, accept: "Stop Stream", reject: "Continue",
              accepted: ["stopStreaming"] },
            { tag: "enhanced broadcast warning while not streaming", id: "twitchEnhancedBroadcastWarning",
              streaming: false, warning: "Bitrate capped at 6000 kbps" },
            { tag: "empty enhanced broadcast warning", id: "twitchEnhancedBroadcastWarning",
              streaming: true, warning: "" },
        ]
    }

    function test_notifications(data) {
        const emit = data.emit || (() => {
            outputs.isStreaming = data.streaming
            outputs.twitchEnhancedBroadcastWarning = data.warning
            outputs.twitchEnhancedBroadcastWarningChanged()
        })
        emit()
        const d = window.openDialog(data.id)
        if (!data.title) {
            verify(!d)
            return
        }
        verify(d)
        compare(d.parent, window.contentItem)
        compare(d.title, data.title)
        compare(d.message, data.message)
        compare(findChild(d.footer, "acceptButton").text, data.accept)
        compare(findChild(d.footer, "rejectButton").visible, data.reject !== "")
        if (data.reject !== "")
            compare(findChild(d.footer, "rejectButton").text, data.reject)
        // Again while it is shown: not shown twice.
        emit()
        compare(window.openDialog(data.id), d)
        tryVerify(() => d.opened)
        d.accept()
        compare(calls, data.accepted || [])
        tryVerify(() => !window.openDialog(data.id))
    }

    // "Continue" keeps the stream going.
    function test_enhanced_broadcast_warning_continue() {
        outputs.isStreaming = true
        outputs.twitchEnhancedBroadcastWarning = "w"
        outputs.twitchEnhancedBroadcastWarningChanged()
        const d = window.openDialog("twitchEnhancedBroadcastWarning")
        tryVerify(() => d.opened)
        d.reject()
        tryVerify(() => !window.openDialog("twitchEnhancedBroadcastWarning"))
        compare(calls, [])
    }
}
