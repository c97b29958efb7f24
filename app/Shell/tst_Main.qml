import QtQuick
import QtTest
// Qualified: module Orvo's `Object` type would hide JavaScript's Object.
import Orvo as Orvo
import Orvo.Backend as Backend
import Orvo.SceneEditor.Keybindings
import OrvoTestSupport

// The main window as the application loads it: its identity, the login
// overlay rule, and the checks of the output commands with their messages.
TestCase {
    id: testCase
    name: "Main"
    when: windowShown

    property var window: null
    property var requests: []
    readonly property var outputs: session.outputs
    readonly property var camera: session.virtualCamera

    // The session as the window uses it, over a real outputs controller and
    // virtual camera whose state each case sets.
    QtObject {
        id: session
        readonly property var outputs: TestSupport.createOutputsControllerForTesting()
        readonly property var virtualCamera: TestSupport.createVirtualCameraForTesting()
        property bool verticalCanvasEnabled: false
        property bool audioReady: true
        function ensureAudioReadyForEncoding() { return audioReady }
        readonly property QtObject userPrefs: QtObject {
            property bool isEncoderViewVisible: false
            readonly property bool isFirstRun: false
            readonly property QtObject user: QtObject { property bool isAuthenticated: false }
        }
        signal logoutInitiated()
        function setPlatformWindowFlags(window) {}
        function recordInteraction(name, details) { testCase.requests.push("interaction " + name + " " + details.umaSource) }
        function skipLoginForSession() { testCase.requests.push("skipLoginForSession") }
    }

    // The settings requests reach the application through `App`.
    Connections {
        target: Orvo.App
        function onOpenSettingsDialog(tag, props) { testCase.requests.push("settings " + tag + " " + props.umaSource) }
        function onOpenOutputSettings(id, props) { testCase.requests.push("output " + id + " " + props.umaSource) }
    }

    Component {
        id: integrationComponent
        QtObject { property string platform }
    }

    // A registry of its own for windows made beside the one of each test:
    // the process's registry holds one command per identifier.
    Component {
        id: registryComponent
        QtObject {
            property list<QtObject> commands
            function getCommandByName(id) {
                for (let i = 0; i < commands.length; ++i) {
                    if (commands[i].commandID === id)
                        return commands[i]
                }
                return null
            }
            function removeCommand(command) {}
        }
    }

    // An output description; `make` turns it into one of the controller's.
    function output(fields) {
        return Object.assign({ id: "out", outputType: Backend.Output.OutputType.Stream, isEnabled: true, autoStart: true,
            uri: "rtmp://live.example/app", streamKey: "key", hasVerticalTracks: false, hasHorizontalTracks: true,
            integration: null }, fields)
    }

    function make(description) {
        if (!description)
            return null
        const fields = Object.assign({}, description)
        if (fields.integration)
            fields.integration = integrationComponent.createObject(testCase, fields.integration)
        const made = TestSupport.createOutput(outputs, fields)
        verify(made)
        return made
    }

    function reset() {
        TestSupport.resetOutputs(outputs)
        TestSupport.setVirtualCameraState(camera, Backend.VirtualCamera.State.Stopped)
        session.verticalCanvasEnabled = false
        session.audioReady = true
        session.userPrefs.isEncoderViewVisible = false
        session.userPrefs.user.isAuthenticated = false
        requests = []
    }

    function makeWindow(properties) {
        const component = Qt.createComponent("qrc:/Orvo/Shell/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        const w = component.createObject(null, Object.assign({ session: session }, properties || {}))
        verify(w)
        return w
    }

    // A window beside the test's own, with a registry of its own.
    function makeSecondWindow(properties) {
        return makeWindow(Object.assign({ commandRegistry: registryComponent.createObject(testCase) }, properties))
    }

    function command(id) { return CommandRegistry.getCommandByName(id) }

    function init() {
        failOnWarning(/.?/)
        reset()
        window = makeWindow({ skipLogin: true })
        window.show()
    }

    function cleanup() {
        window.destroy()
        window = null
        // The window's commands leave the registry with it.
        tryCompare(CommandRegistry.commands, "length", 0)
    }

    function dialog(id) {
        const d = window.openDialog(id)
        return d && d.opened !== undefined ? d : null
    }

    function test_window_identity() {
        const w = makeSecondWindow()
        compare(w.objectName, "mainWindow")
        compare(w.title, "Orvo Studio")
        compare(w.visible, false)
        compare(w.width, 1500)
        compare(w.height, 800)
        compare(w.enableEscapeToCloseShortcut, false)
        compare(w.enableStandardCloseShortcut, true)
        compare(w.automationPointerInputActive, false)
        verify(w._importExportSessionPath !== "")
        w.destroy()
        // The commands are registered with their declarations.
        verify(command("orvo.startStreamingAction"))
        compare(command("orvo.recordClip").params[0].name, "clipDuration")
        compare(window._commands.length, 0)
    }

    function test_login_overlay_rule() {
        const skipped = makeSecondWindow({ skipLogin: true })
        verify(!findChild(skipped.contentItem, "loggedOutLoader").active)
        skipped.destroy()

        // Without the switch in this process the window reads none from `App`.
        const w = makeSecondWindow()
        const loader = findChild(w.contentItem, "loggedOutLoader")
        verify(loader.active)
        verify(w.editorWorkspace.loginOverlayActive)
        // Skipping in the overlay hides it and records where it was skipped.
        loader.item.skipLogin()
        verify(!loader.active)
        compare(requests, ["interaction skipLogin loggedOutView", "skipLoginForSession"])
        loader._loginSkipped = false
        verify(loader.active)
        // Once signed in this run, losing the sign-in never brings it back.
        const user = session.userPrefs.user
        user.isAuthenticated = true
        verify(!loader.active)
        user.isAuthenticated = false
        verify(!loader.active)
        // An explicit log-out does, telling the view the user is returning,
        // also after the login was skipped.
        loader._loginSkipped = true
        session.logoutInitiated()
        verify(loader.active)
        verify(loader.item.isReturningFromLogout)
        // Signing in again takes it down.
        user.isAuthenticated = true
        verify(!loader.active)
        user.isAuthenticated = false
        verify(!loader.active)
        w.destroy()
    }

    function test_signed_in_at_start_shows_no_login() {
        session.userPrefs.user.isAuthenticated = true
        const w = makeSecondWindow({ skipLogin: false })
        const loader = findChild(w.contentItem, "loggedOutLoader")
        verify(!loader.active)
        session.userPrefs.user.isAuthenticated = false
        verify(!loader.active)
        w.destroy()
    }

    function test_encoder_view_command_asks_app_and_the_preference_flips() {
        const toggle = command("orvo.toggleEncoderViewAction")
        compare(toggle.text, "Open Encoder View")
        toggle.trigger()
        verify(session.userPrefs.isEncoderViewVisible)
        verify(window.encoderViewVisible)
        compare(toggle.text, "Close Encoder View")
        Orvo.App.toggleEncoderView()
        verify(!session.userPrefs.isEncoderViewVisible)
        verify(!window.encoderViewVisible)
        compare(toggle.text, "Open Encoder View")
        // The window follows the preference, whoever sets it.
        session.userPrefs.isEncoderViewVisible = true
        verify(window.encoderViewVisible)
    }

    function test_go_live_checks_data() {
        const teb = output({ id: "teb", streamKey: "tebkey", isEnabled: false })
        return [
            { tag: "no stream outputs", streams: [], title: "Streaming Error",
              message: "No streaming outputs defined.\n\nGo to the Preferences > General and make sure to create at least one streaming output.\n\n Would you like to do it now?",
              accept: "Go to Streaming settings", reject: "Cancel", request: "settings general noOutputsErrorDialog" },
            { tag: "all disabled, portrait canvas off", streams: [output({ isEnabled: false })], title: "Please enable a Stream Output",
              message: "Please enable at least one stream output to before going live.\n\nIf all your outputs are using the portrait canvas then check that the portrait canvas is enabled.",
              accept: "Ok", reject: "" },
            { tag: "all disabled, portrait canvas on", streams: [output({ isEnabled: false })], portrait: true, title: "Please enable a Stream Output",
              message: "Please enable at least one stream output to before going live.", accept: "Ok", reject: "" },
            { tag: "all disabled, enhanced broadcast", streams: [output({ isEnabled: false })], teb: teb, title: "Please enable a Stream Output",
              message: "Please enable at least one stream output to before going live.\n\nCheck that your outputs only use enabled canvas sources used by your Twitch enhanced broadcast output.",
              accept: "Ok", reject: "" },
            { tag: "none starts automatically", streams: [output({ autoStart: false })], title: "No Stream outputs set to go live with stream!",
              message: "Please mark at least one stream output to auto-start before going live.", accept: "Ok", reject: "" },
            { tag: "custom server without URL", streams: [output({ uri: "" })], title: "Streaming Error",
              message: "To start streaming, you need to add a stream server URL to one of your outputs.\n\nGo to Settings > General > Stream Settings and edit the output information.\n\n Would you like to do it now?",
              accept: "Go to Stream Settings", reject: "Cancel", request: "settings general streamUrlDialog" },
            { tag: "X without URL passes, audio not ready", streams: [output({ uri: "", integration: { platform: "X" } })], audioReady: false,
              title: "Streaming Error",
              message: "Audio engine not ready to start yet. Try again or check your audio output device settings for issues.\n\n Would you like to check the settings now?",
              accept: "Go to Settings", reject: "Cancel", request: "settings general audioEngineErrorDialog" },
            { tag: "enhanced broadcast without key", streams: [output({})], teb: output({ id: "teb", streamKey: "" }),
              title: "Twitch Enhanced Broadcast Error",
              message: "No stream key set on your Twitch enhanced broadcast output.\n\nTwitch enhanced broadcast needs your stream key to correctly configure your stream.\n\n Go to settings now?",
              accept: "Go to output settings", reject: "Cancel", request: "output teb startStreamingCommandNoTEBStreamKey" },
            { tag: "start fails without text", streams: [output({ uri: "", integration: { platform: "YOUTUBE" } })], startError: "",
              title: "Streaming Error", message: "Unknown error.", accept: "Ok", reject: "" },
            { tag: "start fails with text", streams: [output({})], startError: "Unable to start stream, stream already started.",
              title: "Streaming Error", message: "Unable to start stream, stream already started.", accept: "Ok", reject: "" },
            { tag: "every check passes", streams: [output({ isEnabled: false }), output({})], started: true },
        ]
    }

    function test_go_live_checks(data) {
        data.streams.forEach(make)
        session.audioReady = data.audioReady !== false
        session.verticalCanvasEnabled = !!data.portrait
        if (data.teb)
            TestSupport.setOutputsState(outputs, { twitchEnhancedBroadcastModeEnabled: true, twitchEnhancedBroadcastOutput: make(data.teb) })
        if (data.startError !== undefined)
            TestSupport.setOutputsState(outputs, { nextStartError: data.startError })
        command("orvo.toggleStreamingAction").trigger()
        compare(outputs.isStreaming, !!data.started)
        checkMessage("streamingErrorMessageDialog", data)
    }

    function checkMessage(id, data) {
        const d = dialog(id)
        if (!data.title) {
            verify(!d, "no message expected")
            return
        }
        verify(d, "a message is open")
        compare(d.title, data.title)
        compare(d.message, data.message)
        compare(findChild(d.footer, "acceptButton").text, data.accept)
        compare(findChild(d.footer, "rejectButton").visible, data.reject !== "")
        if (data.reject !== "")
            compare(findChild(d.footer, "rejectButton").text, data.reject)
        // A failed check leaves every output as it was.
        verify(!outputs.isStreaming && !outputs.isRecording)
        compare(TestSupport.clipRequests(outputs), [])
        // A second request with the same id while it is open shows nothing new.
        command(data.command || "orvo.startStreamingAction").trigger()
        compare(window.openDialog(id), d)
        d.accept()
        compare(requests, data.request ? [data.request] : [])
        tryVerify(() => !window.openDialog(id))
    }

    function test_stop_and_toggle_while_live_skip_checks() {
        TestSupport.setOutputsState(outputs, { isStreaming: true, isRecording: true })
        // Starting again while live runs no check and starts nothing.
        command("orvo.startStreamingAction").trigger()
        command("orvo.startRecordingAction").trigger()
        verify(outputs.isStreaming && outputs.isRecording)
        command("orvo.toggleStreamingAction").trigger()
        command("orvo.toggleRecordingAction").trigger()
        verify(!outputs.isStreaming && !outputs.isRecording)
        // Stopping what is not running does nothing either.
        command("orvo.stopStreamingAction").trigger()
        command("orvo.stopRecordingAction").trigger()
        verify(!outputs.isStreaming && !outputs.isRecording)
        verify(!dialog("streamingErrorMessageDialog"))
        verify(!dialog("recordingErrorMessageDialog"))
    }

    function test_recording_checks_data() {
        const rec = (fields) => output(Object.assign({ id: "rec", outputType: Backend.Output.OutputType.Recording, uri: "/home/user/Videos" }, fields))
        return [
            { tag: "no recording output", recording: null, list: [], title: "Recording Error",
              message: "No recording outputs defined.\n\nGo to the Settings > General > Recording and make sure to create at least one recording output.\n\n Would you like to do it now?",
              accept: "Go to Recording settings", reject: "Cancel", request: "settings general noRecordingOutputsErrorDialog" },
            { tag: "disabled on the disabled portrait canvas", recording: rec({ isEnabled: false, hasVerticalTracks: true, hasHorizontalTracks: false }),
              title: "Recording Error",
              message: "To start recording, you need at least one enabled recording output.\n\nYour recording output is disabled because it is using the portrait canvas but the portrait canvas is disabled. Set your recording output to record the main canvas instead to re-enable.\n\n Go to your recording settings now?",
              accept: "Got to recording settings", reject: "Cancel", request: "output rec disabledOutputError" },
            { tag: "disabled on an enabled canvas", recording: rec({ isEnabled: false }), title: "Recording Error",
              message: "To start recording, you need at least one enabled recording output.\n\nPlease check that your recording output is using an enabled canvas source.\n\n Go to your recording settings now?",
              accept: "Got to recording settings", reject: "Cancel", request: "output rec disabledOutputError" },
            { tag: "none starts automatically", recording: rec({ autoStart: false }), title: "Recording Error",
              message: "Please enable at least one recording output before starting a recording.", accept: "Ok", reject: "" },
            { tag: "blank destination", recording: rec({ uri: "  " }), title: "Recording Error",
              message: "To start recording, you need to set a local destination for at least one output.\n\nGo to the Settings > General > Recording and make sure to add a recording path.\n\n Would you like to do it now?",
              accept: "Go to Settings", reject: "Cancel", request: "settings general noLocalDestinationDialog" },
            { tag: "audio not ready", recording: rec({}), audioReady: false, title: "Recording Error",
              message: "Audio engine not ready to start yet. Try again or check your audio output device settings for issues.\n\n Would you like to check the settings now?",
              accept: "Go to Settings", reject: "Cancel", request: "settings general audioEngineNotReadyErrorDialog" },
            { tag: "every check passes", recording: rec({}), started: true },
        ]
    }

    function test_recording_checks(data) {
        const recording = make(data.recording)
        TestSupport.setOutputsState(outputs, { recordingOutput: recording })
        session.audioReady = data.audioReady !== false
        command("orvo.toggleRecordingAction").trigger()
        compare(outputs.isRecording, !!data.started)
        checkMessage("recordingErrorMessageDialog", Object.assign({ command: "orvo.startRecordingAction" }, data))
    }

    function test_clip_checks_data() {
        const clipper = (fields) => output(Object.assign({ id: "clip", outputType: Backend.Output.OutputType.Clipper }, fields))
        const w = "When Twitch enhanced broadcast mode is enabled all outputs may only use canvases (main or portrait) that are also used by the Twitch enhanced broadcast output. The canvas must also be enabled."
        const finite = "Unable to create clip: duration must be a finite, non-negative number."
        return [
            { tag: "two arguments", args: [1, 2], clipper: clipper({}),
              reported: "Unable to create clip: orvo.recordClip accepts at most one duration argument." },
            { tag: "text", args: ["5"], clipper: clipper({}), reported: finite },
            { tag: "negative", args: [-1], clipper: clipper({}), reported: finite },
            { tag: "infinite", args: [Infinity], clipper: clipper({}), reported: finite },
            { tag: "no argument", args: [], clipper: clipper({}), clips: [0] },
            { tag: "a duration", args: [7.5], clipper: clipper({}), clips: [7.5] },
            { tag: "no clipping output", args: [], clipper: null, title: "Clipping Error",
              message: "To start clipping, you need at least one clipping output.\n\nPlease report this issue to support as you should always have a clipping output.",
              accept: "Ok", reject: "", reported: "Unable to create clip because no clipping output is configured." },
            { tag: "portrait clipper, enhanced broadcast on the main canvas", args: [], portrait: true,
              clipper: clipper({ isEnabled: false, hasVerticalTracks: true, hasHorizontalTracks: false }),
              teb: output({ id: "teb", hasVerticalTracks: false, hasHorizontalTracks: true }), title: "Clipping Error",
              message: "To start clipping, you need at least one enabled clipping output.\n\n" + w + " However your clipping output is using the portrait canvas, which is not used by your Twitch enhanced broadcast output.\n\n Go to your clipping settings now?",
              accept: "Got to clipping settings", reject: "Cancel", request: "output clip disabledOutputError",
              reported: "Unable to create clip because the clipping output is disabled." },
            { tag: "both on the disabled portrait canvas", args: [], portrait: false,
              clipper: clipper({ isEnabled: false, hasVerticalTracks: true, hasHorizontalTracks: false }),
              teb: output({ id: "teb", hasVerticalTracks: true, hasHorizontalTracks: false }), title: "Clipping Error",
              message: "To start clipping, you need at least one enabled clipping output.\n\n" + w + " However both your clipping and Twitch enhanced broadcast outputs only uses the portrait canvas, which is disabled.\n\n Go to your Twitch enhanced broadcast settings now?",
              accept: "Got to Twitch enhanced broadcast settings", reject: "Cancel", request: "output teb disabledOutputError",
              reported: "Unable to create clip because the clipping output is disabled." },
            { tag: "main clipper, enhanced broadcast portrait only, portrait off", args: [], portrait: false,
              clipper: clipper({ isEnabled: false }),
              teb: output({ id: "teb", hasVerticalTracks: true, hasHorizontalTracks: false }), title: "Clipping Error",
              message: "To start clipping, you need at least one enabled clipping output.\n\n" + w + " However your clipping output is using the main canvas, which is not enabled or used by your Twitch enhanced broadcast output.\n\n Go to your Twitch enhanced broadcast settings now?",
              accept: "Got to Twitch enhanced broadcast settings", reject: "Cancel", request: "output teb disabledOutputError",
              reported: "Unable to create clip because the clipping output is disabled." },
        ]
    }

    function test_clip_checks(data) {
        TestSupport.setOutputsState(outputs, { clippingOutput: make(data.clipper) })
        session.verticalCanvasEnabled = !!data.portrait
        if (data.teb)
            TestSupport.setOutputsState(outputs, { twitchEnhancedBroadcastOutput: make(data.teb) })
        // Reported errors go to the log as warnings; a case with a message
        // reports again when the check below triggers a second time.
        if (data.reported) {
            for (let i = 0; i < (data.title ? 2 : 1); ++i)
                ignoreWarning(data.reported)
        }
        command("orvo.recordClip").triggerWithArgs(data.args)
        compare(command("orvo.recordClip").args, [])
        compare(outputs.lastClipError, data.reported || "")
        compare(TestSupport.clipRequests(outputs), data.clips || [])
        if (data.clips)
            return
        checkMessage("recordClipErrorDialog", Object.assign({ command: "orvo.recordClip" }, data))
    }

    function test_virtual_camera_data() {
        const S = Backend.VirtualCamera.State
        // This camera has no canvas frames: a start ends in Error at once, and
        // a stop waits in Stopping for a backend that never ran.
        return [
            { tag: "Stopped starts", state: S.Stopped, after: S.Error },
            { tag: "Started stops", state: S.Started, after: S.Stopping },
            { tag: "Error stops", state: S.Error, after: S.Stopped },
            { tag: "Starting", state: S.Starting, after: S.Starting },
            { tag: "Stopping", state: S.Stopping, after: S.Stopping },
            { tag: "AwaitingUserApproval", state: S.AwaitingUserApproval, after: S.AwaitingUserApproval },
            { tag: "NotInstalled", state: S.NotInstalled, after: S.NotInstalled },
            { tag: "Installing", state: S.Installing, after: S.Installing },
            { tag: "Uninstalling", state: S.Uninstalling, after: S.Uninstalling },
        ]
    }

    function test_virtual_camera(data) {
        TestSupport.setVirtualCameraState(camera, data.state)
        command("orvo.toggleVirtualCameraAction").trigger()
        compare(camera.state, data.after)
    }
}
