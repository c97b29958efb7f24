import QtQuick
// Qualified: module Orvo's `Object` type would hide JavaScript's Object.
import Orvo as Orvo
import Orvo.Backend as Backend
import Orvo.SceneEditor
import Orvo.SceneEditor.Keybindings

// The application-wide and output commands of the main window, with the
// checks that run before going live, recording and clipping. Each failed check
// shows its message and leaves every output as it was.
QtObject {
    id: root

    // The main window: it opens the messages, the backup and restore dialog
    // and, through its editor workspace, the achievements; settings go
    // through `App`.
    required property var window
    // The audio context model that adds tracks; null means the session's
    // `AudioContextModel`, looked up only when the command runs (a window
    // loaded without a session never asks for it). Tests hand in another.
    property QtObject audioContextModel: null

    objectName: "applicationCommands"

    function _session() { return root.window.currentSession() }
    // The session's outputs controller, virtual camera and portrait canvas
    // state, read when a command runs; the outputs commands do nothing while
    // the session has no outputs controller.
    function _outputs() { return root._session().outputs || null }
    function _virtualCamera() { return root._session().virtualCamera || null }
    function _portraitCanvasEnabled() { return !!root._session().verticalCanvasEnabled }
    function _audioContextModel() { return root.audioContextModel || Backend.AudioContextModel }

    // The focused scene's top-level selected layers, in order.
    function _selectedLayers(scene) {
        const selection = scene ? scene.selectionModel : null
        return selection && typeof selection.topLevelSortedSelectedItems === "function"
            ? selection.topLevelSortedSelectedItems() : []
    }
    // Grouping needs at least one selected layer and one parent for all;
    // re-read whenever the selection changes.
    function _canGroup(scene) {
        if (scene && scene.selectionModel)
            scene.selectionModel.selectedIndexes
        const layers = root._selectedLayers(scene)
        return layers.length > 0 && layers.every(layer => layer.parent === layers[0].parent)
    }
    function _canUngroup(scene) {
        if (scene && scene.selectionModel)
            scene.selectionModel.selectedIndexes
        const layers = root._selectedLayers(scene)
        return layers.length === 1 && layers[0] instanceof Orvo.GroupSceneObject
    }
    // Moves the editor's selected unlocked layers one step in `direction`,
    // ten with Shift, as one "Move" step; [editor, direction, modifiers].
    function _moveItems(args) {
        const editor = args.length === 3 ? args[0] : null
        const direction = args.length === 3 ? args[1] : null
        if (!editor || !direction || typeof args[2] !== "number") {
            console.warn("orvo.sceneObject.moveItemAction expects an editor, a direction and the key modifiers.")
            return
        }
        const layers = Array.prototype.slice.call(editor.selectedUnlockedItems ?? [])
        if (layers.length === 0)
            return
        const step = (args[2] & Qt.ShiftModifier) ? 10 : 1
        const starts = layers.map(layer => Qt.point(layer.x, layer.y))
        SceneManager.translateItems(layers, starts, direction.x * step, direction.y * step,
            !!editor.croppingTarget)
        SceneManager.endTranslateItems()
        root.window.restartGuidelinesTimer()
    }

    readonly property list<QtObject> commands: [
        CommandAction {
            commandID: "orvo.showNewAchievementsAction"; text: "Show New Achievements"
            onTriggered: root.window.editorWorkspace.openAchievementsDialog()
        },
        CommandAction {
            commandID: "orvo.showAchievementPromptAction"; text: "Show Achievement Prompt"
            onTriggered: root.window.editorWorkspace.openAchievementPrompt()
        },
        CommandAction {
            commandID: "orvo.toggleEncoderViewAction"
            text: root.window.encoderViewVisible ? "Close Encoder View" : "Open Encoder View"
            onTriggered: Orvo.App.toggleEncoderView()
        },
        CommandAction {
            id: startStreaming
            commandID: "orvo.startStreamingAction"; text: "Start Streaming"
            onTriggered: root.startStreaming()
        },
        CommandAction {
            id: stopStreaming
            commandID: "orvo.stopStreamingAction"; text: "Stop Streaming"
            onTriggered: { const o = root._outputs(); if (o && o.isStreaming) o.stopStreaming() }
        },
        CommandAction {
            commandID: "orvo.toggleStreamingAction"; text: "Toggle Streaming"
            onTriggered: (root._outputs() && root._outputs().isStreaming ? stopStreaming : startStreaming).trigger()
        },
        CommandAction {
            id: recordClip
            commandID: "orvo.recordClip"; text: "Clip"
            params: [{ name: "clipDuration", type: "number", description: "Duration of the requested clip", range: [0, 120] }]
            onTriggered: root.recordClip(recordClip.args)
        },
        CommandAction {
            commandID: "orvo.replay.show"; text: "Replay: Show Clip"
            onTriggered: Orvo.App.showInstantReplay()
        },
        CommandAction {
            commandID: "orvo.replay.dismiss"; text: "Replay: Dismiss"
            onTriggered: Orvo.App.dismissInstantReplay()
        },
        CommandAction {
            id: startRecording
            commandID: "orvo.startRecordingAction"; text: "Start Recording"
            onTriggered: root.startRecording()
        },
        CommandAction {
            id: stopRecording
            commandID: "orvo.stopRecordingAction"; text: "Stop Recording"
            onTriggered: { const o = root._outputs(); if (o && o.isRecording) o.stopRecording() }
        },
        CommandAction {
            commandID: "orvo.toggleRecordingAction"; text: "Toggle Recording"
            onTriggered: (root._outputs() && root._outputs().isRecording ? stopRecording : startRecording).trigger()
        },
        CommandAction {
            commandID: "orvo.copyAction"; text: "Copy"
            onTriggered: { const s = root._session(); s.copy(s.focusedScene) }
        },
        CommandAction {
            commandID: "orvo.pasteAction"; text: "Paste"
            // Read from the window's session as a binding, so menus follow
            // the focus and the clipboard.
            enabled: {
                const s = root._session()
                return !!s.focusedScene && (!!s.clipboardContainsSceneObjects || !!s.clipboardContainsEffects)
            }
            onTriggered: { const s = root._session(); s.paste(s.focusedScene) }
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.removeSelectedSceneObjects"; text: "Delete Selection"
            onTriggered: {
                const scene = root._session().focusedScene
                if (scene)
                    SceneObjectController.removeSelectedSceneObjects(scene)
            }
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.groupSelectionAction"; text: "Group selection"
            enabled: root._canGroup(root._session().focusedScene)
            onTriggered: {
                const scene = root._session().focusedScene
                if (root._canGroup(scene))
                    SceneObjectController.groupSelectedSceneObjects(scene)
            }
        },
        CommandAction {
            commandID: "orvo.sceneEditor.sceneObject.ungroupSelectionAction"; text: "Ungroup"
            enabled: root._canUngroup(root._session().focusedScene)
            onTriggered: {
                const scene = root._session().focusedScene
                if (root._canUngroup(scene))
                    SceneObjectController.ungroupSelectedSceneObjects(scene)
            }
        },
        CommandAction {
            commandID: "orvo.sceneObject.moveItemAction"; text: "Move The Object On Canvas"
            onTriggered: root._moveItems(args)
        },
        CommandAction {
            commandID: "orvo.openPreferencesDialogAction"; text: "Open Settings Dialog"
            onTriggered: Orvo.App.openSettingsDialog("general", { umaSource: "hotkey" })
        },
        CommandAction {
            commandID: "orvo.openRestoreDialogAction"; text: "Open Restore Dialog"
            onTriggered: root.window.openBackupRestoreDialog()
        },
        CommandAction {
            commandID: "orvo.mixerView.audioTrack.addAudioTrackAction"; text: "Add Audio Track"
            onTriggered: root._audioContextModel().addTrack("mainAddAudioTrackCommandAction")
        },
        CommandAction {
            commandID: "orvo.addNewSceneAction"; text: "Add New Scene"
            onTriggered: root._session().addScene()
        },
        CommandAction {
            commandID: "orvo.scene.deselectAllAction"; text: "Deselect All"
            onTriggered: {
                const scene = root._session().focusedScene
                if (scene)
                    scene.selectionModel.clear()
            }
        },
        CommandAction {
            commandID: "orvo.toggleVirtualCameraAction"; text: "Toggle Virtual Camera"
            onTriggered: root.toggleVirtualCamera()
        },
        CommandAction {
            commandID: "orvo.screenshot"; text: "Take Screenshot"
            onTriggered: root._session().takeScreenshot(true)
        },
        CommandAction {
            commandID: "orvo.screenshot.vertical"; text: "Take Screenshot"
            onTriggered: {
                if (root._portraitCanvasEnabled())
                    root._session().takeScreenshot(false)
            }
        }
    ]

    function _message(id, title, message, acceptText, acceptAction) {
        root.window.openMessageDialog({
            id: id, title: title, message: message, acceptText: acceptText,
            rejectText: acceptAction ? "Cancel" : "", acceptedCallback: acceptAction || null
        })
    }

    function _toSettings(umaSource) {
        return () => Orvo.App.openSettingsDialog("general", { umaSource: umaSource })
    }

    // Audio must run before an encoder starts; the session starts it.
    function _audioReady() {
        return root._session().ensureAudioReadyForEncoding()
    }

    function startStreaming() {
        const o = root._outputs()
        const id = "streamingErrorMessageDialog"
        if (!o || o.isStreaming)
            return
        const teb = o.twitchEnhancedBroadcastOutput
        if (o.twitchEnhancedBroadcastModeEnabled && teb && teb.streamKey === "") {
            root._message(id, "Twitch Enhanced Broadcast Error",
                "No stream key set on your Twitch enhanced broadcast output.\n\nTwitch enhanced broadcast needs your stream key to correctly configure your stream.\n\n Go to settings now?",
                "Go to output settings",
                () => Orvo.App.openOutputSettings(teb.id, { umaSource: "startStreamingCommandNoTEBStreamKey" }))
            return
        }
        const streams = o.getStreamingOutputs()
        if (streams.length === 0) {
            root._message(id, "Streaming Error",
                "No streaming outputs defined.\n\nGo to the Preferences > General and make sure to create at least one streaming output.\n\n Would you like to do it now?",
                "Go to Streaming settings", root._toSettings("noOutputsErrorDialog"))
            return
        }
        if (!streams.some(s => s.isEnabled)) {
            let message = "Please enable at least one stream output to before going live."
            if (o.twitchEnhancedBroadcastModeEnabled)
                message += "\n\nCheck that your outputs only use enabled canvas sources used by your Twitch enhanced broadcast output."
            else if (!root._portraitCanvasEnabled())
                message += "\n\nIf all your outputs are using the portrait canvas then check that the portrait canvas is enabled."
            root._message(id, "Please enable a Stream Output", message, "Ok", null)
            return
        }
        const live = streams.filter(s => o.streamOutputIsSetToGoLiveWithStream(s))
        if (live.length === 0) {
            root._message(id, "No Stream outputs set to go live with stream!",
                "Please mark at least one stream output to auto-start before going live.", "Ok", null)
            return
        }
        const usesKeyList = s => !!s.integration && IntegrationDetails.usesStreamKeyList(s.integration.platform)
        if (!live.some(s => usesKeyList(s) || s.uri !== "")) {
            root._message(id, "Streaming Error",
                "To start streaming, you need to add a stream server URL to one of your outputs.\n\nGo to Settings > General > Stream Settings and edit the output information.\n\n Would you like to do it now?",
                "Go to Stream Settings", root._toSettings("streamUrlDialog"))
            return
        }
        if (!root._audioReady()) {
            root._message(id, "Streaming Error",
                "Audio engine not ready to start yet. Try again or check your audio output device settings for issues.\n\n Would you like to check the settings now?",
                "Go to Settings", root._toSettings("audioEngineErrorDialog"))
            return
        }
        try {
            o.startStreaming()
        } catch (error) {
            root._message(id, "Streaming Error", error.message || "Unknown error.", "Ok", null)
        }
    }

    function startRecording() {
        const o = root._outputs()
        const id = "recordingErrorMessageDialog"
        const title = "Recording Error"
        if (!o || o.isRecording)
            return
        const r = o.recordingOutput
        const list = o.getRecordingOutputs()
        if (!r || list.length === 0) {
            root._message(id, title,
                "No recording outputs defined.\n\nGo to the Settings > General > Recording and make sure to create at least one recording output.\n\n Would you like to do it now?",
                "Go to Recording settings", root._toSettings("noRecordingOutputsErrorDialog"))
            return
        }
        if (!r.isEnabled) {
            const explanation = root.disabledOutputExplanation(r)
            root._message(id, title, "To start recording, you need at least one enabled recording output.\n\n" + explanation.text,
                explanation.acceptText, explanation.action)
            return
        }
        if (!list.some(s => s.autoStart && s.isEnabled)) {
            root._message(id, title, "Please enable at least one recording output before starting a recording.", "Ok", null)
            return
        }
        if (!list.some(s => String(s.uri).trim() !== "")) {
            root._message(id, title,
                "To start recording, you need to set a local destination for at least one output.\n\nGo to the Settings > General > Recording and make sure to add a recording path.\n\n Would you like to do it now?",
                "Go to Settings", root._toSettings("noLocalDestinationDialog"))
            return
        }
        if (!root._audioReady()) {
            root._message(id, title,
                "Audio engine not ready to start yet. Try again or check your audio output device settings for issues.\n\n Would you like to check the settings now?",
                "Go to Settings", root._toSettings("audioEngineNotReadyErrorDialog"))
            return
        }
        try {
            o.startRecording()
        } catch (error) {
            root._message(id, title, error.message || "Unknown error.", "Ok", null)
        }
    }

    function recordClip(args) {
        const o = root._outputs()
        if (!o)
            return
        if (args.length > 1) {
            o.reportClipError("Unable to create clip: orvo.recordClip accepts at most one duration argument.")
            return
        }
        let duration = 0
        if (args.length === 1) {
            duration = args[0]
            if (typeof duration !== "number" || !isFinite(duration) || duration < 0) {
                o.reportClipError("Unable to create clip: duration must be a finite, non-negative number.")
                return
            }
        }
        const id = "recordClipErrorDialog"
        const title = "Clipping Error"
        const clipper = o.clippingOutput
        if (!clipper) {
            o.reportClipError("Unable to create clip because no clipping output is configured.")
            root._message(id, title,
                "To start clipping, you need at least one clipping output.\n\nPlease report this issue to support as you should always have a clipping output.",
                "Ok", null)
            return
        }
        if (!clipper.isEnabled) {
            o.reportClipError("Unable to create clip because the clipping output is disabled.")
            const explanation = root.disabledOutputExplanation(clipper)
            root._message(id, title, "To start clipping, you need at least one enabled clipping output.\n\n" + explanation.text,
                explanation.acceptText, explanation.action)
            return
        }
        o.createClip(duration)
    }

    // Why `output` is disabled, as a text, an accept label and the action
    // that leads to the settings that can mend it.
    function disabledOutputExplanation(output) {
        const kind = ["preset", "streaming", "recording", "clipping"][output.outputType]
        const toOutput = {
            action: () => Orvo.App.openOutputSettings(output.id, { umaSource: "disabledOutputError" }),
            acceptText: "Got to " + kind + " settings"
        }
        const goToOutput = "\n\n Go to your " + kind + " settings now?"
        const portrait = output.hasVerticalTracks
        const teb = root._outputs().twitchEnhancedBroadcastOutput
        if (!teb) {
            if (portrait && !root._portraitCanvasEnabled())
                return Object.assign(toOutput, { text: "Your " + kind + " output is disabled because it is using the portrait canvas but the portrait canvas is disabled. Set your " + kind + " output to record the main canvas instead to re-enable." + goToOutput })
            return Object.assign(toOutput, { text: "Please check that your " + kind + " output is using an enabled canvas source." + goToOutput })
        }
        const toTeb = {
            action: () => Orvo.App.openOutputSettings(teb.id, { umaSource: "disabledOutputError" }),
            acceptText: "Got to Twitch enhanced broadcast settings"
        }
        const w = "When Twitch enhanced broadcast mode is enabled all outputs may only use canvases (main or portrait) that are also used by the Twitch enhanced broadcast output. The canvas must also be enabled."
        const enabled = root._portraitCanvasEnabled()
        if (portrait && teb.hasVerticalTracks && !enabled)
            return Object.assign(toTeb, { text: w + " However both your " + kind + " and Twitch enhanced broadcast outputs only uses the portrait canvas, which is disabled.\n\n Go to your Twitch enhanced broadcast settings now?" })
        if (portrait && !teb.hasVerticalTracks)
            return Object.assign(toOutput, { text: w + " However your " + kind + " output is using the portrait canvas, which is " + (enabled ? "not used" : "not enabled or used") + " by your Twitch enhanced broadcast output." + goToOutput })
        if (!portrait && !teb.hasHorizontalTracks && enabled)
            return Object.assign(toOutput, { text: w + " However your " + kind + " output is using the main canvas, which is not used by your Twitch enhanced broadcast output." + goToOutput })
        if (!portrait && !teb.hasHorizontalTracks)
            return Object.assign(toTeb, { text: w + " However your " + kind + " output is using the main canvas, which is not enabled or used by your Twitch enhanced broadcast output.\n\n Go to your Twitch enhanced broadcast settings now?" })
        return Object.assign(toOutput, { text: w + goToOutput })
    }

    // Stopped starts; Started or Error stops; every other state (on its way,
    // awaiting approval, being installed) does nothing.
    function toggleVirtualCamera() {
        const camera = root._virtualCamera()
        if (!camera)
            return
        if (camera.state === Backend.VirtualCamera.State.Stopped)
            camera.start()
        else if (camera.state === Backend.VirtualCamera.State.Started || camera.state === Backend.VirtualCamera.State.Error)
            camera.stop()
    }
}
