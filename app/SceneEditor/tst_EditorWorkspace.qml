import QtQuick
import QtTest
import Orvo as Orvo
import Orvo.SceneEditor
import Orvo.SceneEditor.Keybindings
import OrvoTestSupport
import "qrc:/Orvo/SceneEditor/WorkspaceVersion.js" as WorkspaceVersion

// The editor workspace over a stand-in session: its key handling, the switch
// command of every scene, the go-live button's road and the bars.
Item {
    id: scene
    width: 400
    height: 300

TestCase {
    id: testCase
    name: "EditorWorkspace"
    when: windowShown

    property var calls: []
    property var window: null
    property QtObject userModel: null

    ListModel {
        id: scenesModel
        signal sceneAboutToBeRemoved(var scene, int index)
        function findById(id) {
            for (let i = 0; i < scenesModel.count; ++i) {
                if (scenesModel.get(i).idString === id)
                    return sceneComponent.createObject(testCase, { id: id })
            }
            return null
        }
    }

    Component {
        id: sceneComponent
        QtObject { property string id }
    }

    QtObject {
        id: outputs
        property bool isStreaming: false
        property bool isRecording: false
        property string lastClipError: ""
    }

    QtObject {
        id: fakeSession
        property bool isInitialized: true
        readonly property QtObject scenes: scenesModel
        readonly property QtObject outputs: outputs
        property var currentScene: null
        property QtObject focusedScenesModel: null
        property bool verticalCanvasEnabled: false
        property int sessionErrorCount: 0
        readonly property QtObject verticalScenesModel: ListModel { property QtObject currentScene: null }
        readonly property QtObject userPrefs: QtObject {
            property bool showGoLiveReviewDialog: true
            property QtObject keyBindings: null
        }
    }

    Component {
        id: controllerComponent
        QtObject {
            property QtObject scene: null
            property QtObject croppingTarget: null
            function applyCrop() { testCase.calls.push("applyCrop") }
            function cancelCrop() { testCase.calls.push("cancelCrop") }
        }
    }
    Component {
        id: viewComponent
        FocusScope {
            required property QtObject controller
            required property QtObject sceneRenderer
            required property color selectionColor
            readonly property QtObject sceneEditorViewControl: QtObject {
                function fitCanvas() { testCase.calls.push("fitCanvas") }
                function zoomIn() { testCase.calls.push("zoomIn") }
                function zoomOut() { testCase.calls.push("zoomOut") }
            }
        }
    }
    QtObject {
        id: viewState
        property Item focusedView: null
    }
    Component {
        id: windowComponent
        Window {
            property alias workspace: workspace
            width: 1000
            height: 700
            EditorWorkspace {
                id: workspace
                anchors.fill: parent
                focus: true
                session: fakeSession
                canvasViewComponent: viewComponent
                canvasControllerComponent: controllerComponent
                sceneEditorViewState: viewState
            }
        }
    }
    Component {
        id: commandComponent
        CommandAction {
            onTriggered: testCase.calls.push(commandID + (args.length ? " " + args.length + " args" : ""))
        }
    }

    function command(id) {
        const created = commandComponent.createObject(null, { commandID: id })
        CommandRegistry.commands.push(created)
        return created
    }

    function showWorkspace() {
        testCase.window = windowComponent.createObject(null)
        testCase.window.show()
        testCase.window.requestActivate()
        tryVerify(() => testCase.window.active)
        return testCase.window.workspace
    }

    function canvasView(workspace) {
        return findChild(workspace, "mainSceneEditorView")
    }

    function init() {
        failOnWarning(/.?/)
        testCase.calls = []
        scenesModel.clear()
        scenesModel.append({ idString: "a", name: "First", isCurrent: true })
        scenesModel.append({ idString: "b", name: "Second", isCurrent: false })
        outputs.isStreaming = false
        fakeSession.verticalCanvasEnabled = false
        fakeSession.sessionErrorCount = 0
        fakeSession.currentScene = null
        viewState.focusedView = null
        testCase.userModel = TestSupport.createKeyBindingModelForTesting()
        fakeSession.userPrefs.keyBindings = testCase.userModel
    }

    function cleanup() {
        if (testCase.window)
            testCase.window.destroy()
        testCase.window = null
        while (CommandRegistry.commands.length > 0)
            CommandRegistry.removeCommand(CommandRegistry.commands[0])
        ContextKeys.isHorizontalCanvasFocused = false
        ContextKeys.swapPanels = false
    }

    function test_feature_release_test_data() {
        return [
            { tag: "first run", previous: "", current: "0.10.7.7-abc", changed: false },
            { tag: "patch only", previous: "0.10.2.5-r1", current: "0.10.2.6-r2", changed: false },
            { tag: "minor up", previous: "0.10.7.7", current: "0.11.0.0", changed: true },
            { tag: "downgrade with a higher later part", previous: "1.0.0.0", current: "0.99.9.9", changed: false },
            { tag: "not numeric", previous: "beta.1.2.3", current: "0.11.0.0", changed: false },
        ]
    }

    function test_feature_release_test(data) {
        compare(WorkspaceVersion.isFeatureUpdate(data.previous, data.current), data.changed)
    }

    function test_every_scene_gets_a_switch_command_that_makes_it_current() {
        showWorkspace()
        const second = CommandRegistry.getCommandByName("orvo.scene.switchTo.b")
        verify(second)
        compare(second.text, "Second")
        verify(KeybindingService.defaultKbLookupByCommandID("orvo.scene.switchTo.b"))
        second.trigger()
        compare(fakeSession.currentScene.id, "b")
    }

    function test_two_scenes_sharing_an_identifier_get_one_command() {
        scenesModel.append({ idString: "a", name: "Copy of First", isCurrent: false })
        ignoreWarning(/Two scenes share the identifier a/)
        showWorkspace()
        compare(CommandRegistry.getCommandByName("orvo.scene.switchTo.a").text, "First")
    }

    function test_a_scene_removed_and_added_again_in_one_turn_keeps_its_command() {
        showWorkspace()
        scenesModel.remove(1)
        scenesModel.append({ idString: "b", name: "Second", isCurrent: false })
        verify(CommandRegistry.getCommandByName("orvo.scene.switchTo.b"))
        // Also once the old entry is really gone.
        wait(0)
        tryVerify(() => !!CommandRegistry.getCommandByName("orvo.scene.switchTo.b"))
        scenesModel.remove(1)
        tryVerify(() => !CommandRegistry.getCommandByName("orvo.scene.switchTo.b"))
    }

    function test_a_scene_leaving_the_list_takes_its_stored_key_along() {
        showWorkspace()
        KeybindingsRegistry.registerUserKb("orvo.scene.switchTo.b", "F9")
        compare(testCase.userModel.count, 1)
        scenesModel.sceneAboutToBeRemoved({ id: "a" }, 0)
        compare(testCase.userModel.count, 1)
        scenesModel.sceneAboutToBeRemoved({ id: "b" }, 1)
        compare(testCase.userModel.count, 0)
    }

    function test_keys_on_a_focused_canvas_data() {
        return [
            { tag: "Delete", key: Qt.Key_Delete, modifiers: Qt.NoModifier,
              calls: ["orvo.sceneEditor.sceneObject.removeSelectedSceneObjects"] },
            { tag: "Backspace with Shift", key: Qt.Key_Backspace, modifiers: Qt.ShiftModifier,
              calls: ["orvo.sceneEditor.sceneObject.removeSelectedSceneObjects"] },
            { tag: "right arrow", key: Qt.Key_Right, modifiers: Qt.NoModifier,
              calls: ["orvo.sceneObject.moveItemAction 3 args"] },
            { tag: "Shift and up arrow", key: Qt.Key_Up, modifiers: Qt.ShiftModifier,
              calls: ["orvo.sceneObject.moveItemAction 3 args"] },
            { tag: "Ctrl and right arrow is no nudge", key: Qt.Key_Right, modifiers: Qt.ControlModifier, calls: [] },
            { tag: "Ctrl and minus", key: Qt.Key_Minus, modifiers: Qt.ControlModifier, calls: ["zoomOut"] },
            { tag: "Ctrl and equal", key: Qt.Key_Equal, modifiers: Qt.ControlModifier, calls: ["zoomIn"] },
            { tag: "Ctrl and 0", key: Qt.Key_0, modifiers: Qt.ControlModifier, calls: ["fitCanvas"] },
            { tag: "Escape deselects", key: Qt.Key_Escape, modifiers: Qt.NoModifier,
              calls: ["orvo.scene.deselectAllAction"] },
            { tag: "Escape while cropping cancels the crop only", key: Qt.Key_Escape, modifiers: Qt.NoModifier,
              cropping: true, calls: ["cancelCrop"] },
            { tag: "Return while cropping applies the crop", key: Qt.Key_Return, modifiers: Qt.NoModifier,
              cropping: true, calls: ["applyCrop"] },
        ]
    }

    function test_keys_on_a_focused_canvas(data) {
        for (const id of ["orvo.sceneEditor.sceneObject.removeSelectedSceneObjects", "orvo.sceneObject.moveItemAction",
                          "orvo.scene.deselectAllAction"])
            command(id)
        GlobalKeybindings.registerAll()
        const workspace = showWorkspace()
        const view = canvasView(workspace)
        view.forceActiveFocus()
        compare(viewState.focusedView, view)
        verify(ContextKeys.isACanvasFocused)
        if (data.cropping)
            view.controller.croppingTarget = view
        testCase.calls = []
        keyClick(data.key, data.modifiers)
        compare(testCase.calls, data.calls)
    }

    function test_the_nudge_carries_the_editor_the_direction_and_the_modifiers() {
        const move = command("orvo.sceneObject.moveItemAction")
        let seen = null
        // A copy: `args` is empty again once the trigger is over.
        move.triggered.connect(() => { seen = Array.prototype.slice.call(move.args) })
        const workspace = showWorkspace()
        const view = canvasView(workspace)
        view.forceActiveFocus()
        keyClick(Qt.Key_Left, Qt.ShiftModifier)
        compare(seen[0], view.controller)
        compare(seen[1], Qt.point(-1, 0))
        verify(seen[2] & Qt.ShiftModifier)
        compare(move.args.length, 0)
    }

    function test_go_live_while_live_toggles_streaming_at_once() {
        command("orvo.toggleStreamingAction")
        outputs.isStreaming = true
        const workspace = showWorkspace()
        mouseClick(findChild(workspace, "goLiveButton"))
        compare(testCase.calls, ["orvo.toggleStreamingAction"])
        verify(!workspace.goLiveReviewDialogLoader.active)
    }

    function test_go_live_opens_the_review_first_and_escape_unloads_it() {
        command("orvo.toggleStreamingAction")
        const workspace = showWorkspace()
        mouseClick(findChild(workspace, "goLiveButton"))
        compare(testCase.calls, [])
        const loader = workspace.goLiveReviewDialogLoader
        verify(loader.dialogRequested)
        verify(loader.active)
        const dialog = loader.item
        tryVerify(() => dialog.visible)
        compare(dialog.title, "Review and go live")
        tryVerify(() => ContextKeys.isGoLiveReviewDialogVisible)
        // Its Escape key belongs to the window that has the keyboard, which
        // the window manager hands over a little after the dialog shows:
        // typed again until the dialog has it.
        tryVerify(() => {
            if (loader.active)
                TestSupport.keySequence(loader.item, "Escape")
            return !loader.active
        })
        tryVerify(() => !ContextKeys.isGoLiveReviewDialogVisible)
    }

    function test_the_settings_dialog_opening_closes_the_review() {
        const workspace = showWorkspace()
        const loader = workspace.goLiveReviewDialogLoader
        loader.open()
        tryVerify(() => loader.item.visible)
        ContextKeys.isSettingsDialogVisible = true
        tryVerify(() => !loader.active)
        ContextKeys.isSettingsDialogVisible = false
    }

    function test_the_review_hands_going_live_to_the_toggle_command() {
        command("orvo.toggleStreamingAction")
        const workspace = showWorkspace()
        workspace.goLiveReviewDialogLoader.open()
        workspace.goLiveReviewDialogLoader.item.goLiveRequested()
        compare(testCase.calls, ["orvo.toggleStreamingAction"])
    }

    function test_left_buttons_hide_below_850_pixels() {
        const workspace = showWorkspace()
        const feedback = findChild(workspace, "feedBackButton")
        testCase.window.width = 850
        tryVerify(() => feedback.visible)
        testCase.window.width = 849
        tryVerify(() => !feedback.visible)
    }

    function test_a_clip_error_is_shown_as_text_not_markup() {
        const workspace = showWorkspace()
        outputs.lastClipError = "<a href='file:///etc/passwd'>click</a> & more"
        const status = findChild(workspace, "bottomBarStatus")
        verify(status.text.indexOf("<a href") < 0)
        verify(status.text.indexOf("&lt;a href=&#39;file:///etc/passwd&#39;&gt;click&lt;/a&gt; &amp; more") >= 0)
        verify(workspace.bottomBar.statusTimer.running)
    }

    function test_the_panels_trade_sides_with_the_context_key_and_it_is_stored() {
        const workspace = showWorkspace()
        const split = workspace.mainSplitView
        compare(split.itemAt(0).objectName, "leftItems")
        ContextKeys.swapPanels = true
        compare(split.itemAt(0).objectName, "rightSidebarContainer")
        compare(split.itemAt(2).objectName, "leftItems")
        compare(workspace.settings.swapPanels, true)
        ContextKeys.swapPanels = false
        compare(split.itemAt(0).objectName, "leftItems")
        compare(split.itemAt(2).objectName, "rightSidebarContainer")
        compare(workspace.settings.swapPanels, false)
    }

    function test_the_mixer_collapses_by_its_own_proposal_only() {
        const workspace = showWorkspace()
        const mixer = workspace.mainSplitView.mixerView
        const row = findChild(workspace, "bottomCenterItems")
        verify(!mixer.collapsed)
        mixer.proposeCollapseChanged(true)
        compare(workspace.settings.mixerViewCollapsed, true)
        verify(mixer.collapsed)
        tryCompare(row, "height", 42)
        mixer.proposeCollapseChanged(false)
        compare(workspace.settings.mixerViewCollapsed, false)
    }

    function test_the_portrait_canvas_takes_its_stored_share_and_goes_again() {
        const workspace = showWorkspace()
        const split = findChild(workspace, "viewportSplit")
        compare(split.count, 1)
        fakeSession.verticalCanvasEnabled = true
        compare(split.count, 2)
        const portrait = split.itemAt(1)
        tryVerify(() => Math.abs(portrait.width - split.width * 0.36) <= 2)
        // Clicking into the portrait canvas makes it the editing one.
        findChild(portrait, "verticalSceneEditor").forceActiveFocus()
        compare(fakeSession.focusedScenesModel, fakeSession.verticalScenesModel)
        compare(GlobalState.focusedCanvasOrientation, Qt.Vertical)
        compare(String(GlobalState.focusedCanvasColor), "#9800cb")
        findChild(workspace, "mainSceneEditorView").forceActiveFocus()
        compare(fakeSession.focusedScenesModel, scenesModel)
        compare(String(GlobalState.focusedCanvasColor), "#0083cb")
        // Quick changes leave exactly one portrait pane, or none.
        for (let i = 0; i < 3; ++i) {
            fakeSession.verticalCanvasEnabled = false
            fakeSession.verticalCanvasEnabled = true
        }
        compare(split.count, 2)
        fakeSession.verticalCanvasEnabled = false
        compare(split.count, 1)
        wait(0)
        compare(split.count, 1)
    }

    function test_a_growing_issue_count_lights_the_dot_until_the_popup_closes() {
        const workspace = showWorkspace()
        const button = findChild(workspace, "missingResourcesPopupOpenButton")
        const dot = findChild(workspace, "orangeIndicator")
        verify(!button.visible)
        fakeSession.sessionErrorCount = 2
        verify(button.visible)
        verify(dot.visible)
        mouseClick(button)
        const popup = findChild(workspace, "missingResourcesPopup")
        verify(popup)
        tryVerify(() => popup.opened)
        popup.close()
        tryVerify(() => !findChild(workspace, "missingResourcesPopup"))
        verify(!dot.visible)
        // Fewer issues light nothing.
        fakeSession.sessionErrorCount = 1
        verify(!dot.visible)
    }
}
}
