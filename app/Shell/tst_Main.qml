import QtQuick
import QtTest

// The main window as the application loads it: its identity, the login
// overlay rule, and the checks of the output commands with their messages.
TestCase {
    id: testCase
    name: "Main"
    when: windowShown

    property var window: null
    property var requests: []

    // The outputs controller and virtual camera as the session offers them;
    // each case sets their state.
    QtObject {
        id: outputs
        property bool isStreaming: false
        property bool isRecording: false
        property bool twitchEnhancedBroadcastModeEnabled: false
        property var twitchEnhancedBroadcastOutput: null
        property var recordingOutput: null
        property var clippingOutput: null
        property bool audioReady: true
        property var streams: []
        property var recordings: []
        property string startError: "none"
        property var calls: []
        function getStreamingOutputs() { return streams }
        function getRecordingOutputs() { return recordings }
        function streamOutputIsSetToGoLiveWithStream(o) { return o.isEnabled && o.autoStart && o.streamKey !== "" }
        function startStreaming() { if (startError !== "none") throw new Error(startError); calls.push("startStreaming") }
        function stopStreaming() { calls.push("stopStreaming") }
        function startRecording() { calls.push("startRecording") }
        function stopRecording() { calls.push("stopRecording") }
        function createClip(d) { calls.push("createClip " + d) }
        function reportClipError(text) { calls.push("reportClipError " + text) }
    }
    QtObject {
        id: camera
        property string state: "Stopped"
        property var calls: []
        function start() { calls.push("start") }
        function stop() { calls.push("stop") }
    }

    function output(fields) {
        return Object.assign({ id: "out", outputType: 1, isEnabled: true, autoStart: true, uri: "rtmp://live.example/app",
            streamKey: "key", hasVerticalTracks: false, hasHorizontalTracks: true, integration: null }, fields)
    }

    function reset() {
        outputs.isStreaming = false; outputs.isRecording = false
        outputs.twitchEnhancedBroadcastModeEnabled = false; outputs.twitchEnhancedBroadcastOutput = null
        outputs.recordingOutput = null; outputs.clippingOutput = null; outputs.audioReady = true
        outputs.streams = []; outputs.recordings = []; outputs.startError = "none"; outputs.calls = []
        camera.calls = []
        requests = []
    }

    function makeWindow(properties) {
        const component = Qt.createComponent("qrc:/Orvo/Shell/Main.qml")
        compare(component.status, Component.Ready, component.errorString())
        const w = component.createObject(null, Object.assign({ outputs: outputs, virtualCamera: camera }, properties || {}))
        verify(w)
        w.settingsDialogRequested.connect((tag, props) => requests.push("settings " + tag + " " + props.umaSource))
        w.outputSettingsRequested.connect((id, props) => requests.push("output " + id + " " + props.umaSource))
        return w
    }

    function init() {
        reset()
        window = makeWindow({ skipLogin: true })
        window.show()
    }

    function cleanup() {
        window.destroy()
        window = null
    }

    function dialog(id) {
        const d = window.openDialog(id)
        return d && d.opened !== undefined ? d : null
    }

    function test_window_identity() {
        const w = makeWindow()
        compare(w.objectName, "mainWindow")
        compare(w.title, "Orvo Studio")
        compare(w.visible, false)
        compare(w.width, 1500)
        compare(w.height, 800)
        verify(w.getCommandByName("orvo.startStreamingAction"))
        compare(w.getCommandByName("orvo.recordClip").params[0].name, "clipDuration")
        w.destroy()
    }

    function test_login_overlay_rule() {
        const skipped = makeWindow({ skipLogin: true })
        verify(!findChild(skipped.contentItem, "loggedOutLoader").active)
        skipped.destroy()

        const w = makeWindow({ skipLogin: false, userAuthenticated: false })
        const loader = findChild(w.contentItem, "loggedOutLoader")
        verify(loader.active)
        // Skipping in the overlay hides it.
        loader.item.skipLoginRequested()
        verify(!loader.active)
        loader._loginSkipped = false
        verify(loader.active)
        // Once signed in this run, losing the sign-in never brings it back.
        w.userAuthenticated = true
        verify(!loader.active)
        w.userAuthenticated = false
        verify(!loader.active)
        // An explicit log-out does, telling the view the user is returning.
        loader._showAfterExplicitLogout = true
        verify(loader.active)
        verify(loader.item.isReturningFromLogout)
        w.destroy()
    }

    function test_go_live_checks_data() {
        const teb = output({ id: "teb", streamKey: "tebkey" })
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
            { tag: "every check passes", streams: [output({ isEnabled: false }), output({})], calls: ["startStreaming"] },
        ]
    }

    function test_go_live_checks(data) {
        outputs.streams = data.streams
        outputs.audioReady = data.audioReady !== false
        window.portraitCanvasEnabled = !!data.portrait
        if (data.teb) {
            outputs.twitchEnhancedBroadcastModeEnabled = true
            outputs.twitchEnhancedBroadcastOutput = data.teb
        }
        if (data.startError !== undefined)
            outputs.startError = data.startError
        window.getCommandByName("orvo.toggleStreamingAction").trigger()
        checkMessage("streamingErrorMessageDialog", data)
    }

    function checkMessage(id, data) {
        const d = dialog(id)
        if (!data.title) {
            verify(!d, "no message expected")
            compare(outputs.calls.concat(camera.calls), data.calls || [])
            return
        }
        verify(d, "a message is open")
        compare(d.title, data.title)
        compare(d.message, data.message)
        compare(findChild(d.footer, "acceptButton").text, data.accept)
        compare(findChild(d.footer, "rejectButton").visible, data.reject !== "")
        if (data.reject !== "")
            compare(findChild(d.footer, "rejectButton").text, data.reject)
        compare(outputs.calls.filter(c => !c.startsWith("reportClipError")), [])
        // A second request with the same id while it is open shows nothing new.
        window.getCommandByName(data.command || "orvo.startStreamingAction").trigger()
        compare(window.openDialog(id), d)
        d.accept()
        compare(requests, data.request ? [data.request] : [])
        tryCompare(window, "_openDialogs", ({}))
    }

    function test_stop_and_toggle_while_live_skip_checks() {
        outputs.isStreaming = true
        window.getCommandByName("orvo.toggleStreamingAction").trigger()
        window.getCommandByName("orvo.startStreamingAction").trigger()
        outputs.isRecording = true
        window.getCommandByName("orvo.toggleRecordingAction").trigger()
        compare(outputs.calls, ["stopStreaming", "stopRecording"])
        verify(!dialog("streamingErrorMessageDialog"))
    }

    function test_recording_checks_data() {
        const rec = (fields) => output(Object.assign({ id: "rec", outputType: 2, uri: "/home/user/Videos" }, fields))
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
            { tag: "every check passes", recording: rec({}), calls: ["startRecording"] },
        ]
    }

    function test_recording_checks(data) {
        outputs.recordingOutput = data.recording
        outputs.recordings = data.list || (data.recording ? [data.recording] : [])
        outputs.audioReady = data.audioReady !== false
        window.getCommandByName("orvo.toggleRecordingAction").trigger()
        checkMessage("recordingErrorMessageDialog", Object.assign({ command: "orvo.startRecordingAction" }, data))
    }

    function test_clip_checks_data() {
        const clipper = (fields) => output(Object.assign({ id: "clip", outputType: 3 }, fields))
        const w = "When Twitch enhanced broadcast mode is enabled all outputs may only use canvases (main or portrait) that are also used by the Twitch enhanced broadcast output. The canvas must also be enabled."
        const finite = "reportClipError Unable to create clip: duration must be a finite, non-negative number."
        return [
            { tag: "two arguments", args: [1, 2], clipper: clipper({}),
              calls: ["reportClipError Unable to create clip: orvo.recordClip accepts at most one duration argument."] },
            { tag: "text", args: ["5"], clipper: clipper({}), calls: [finite] },
            { tag: "negative", args: [-1], clipper: clipper({}), calls: [finite] },
            { tag: "infinite", args: [Infinity], clipper: clipper({}), calls: [finite] },
            { tag: "no argument", args: [], clipper: clipper({}), calls: ["createClip 0"] },
            { tag: "a duration", args: [7.5], clipper: clipper({}), calls: ["createClip 7.5"] },
            { tag: "no clipping output", args: [], clipper: null, title: "Clipping Error",
              message: "To start clipping, you need at least one clipping output.\n\nPlease report this issue to support as you should always have a clipping output.",
              accept: "Ok", reject: "", reported: "reportClipError Unable to create clip because no clipping output is configured." },
            { tag: "portrait clipper, enhanced broadcast on the main canvas", args: [], portrait: true,
              clipper: clipper({ isEnabled: false, hasVerticalTracks: true, hasHorizontalTracks: false }),
              teb: output({ id: "teb", hasVerticalTracks: false, hasHorizontalTracks: true }), title: "Clipping Error",
              message: "To start clipping, you need at least one enabled clipping output.\n\n" + w + " However your clipping output is using the portrait canvas, which is not used by your Twitch enhanced broadcast output.\n\n Go to your clipping settings now?",
              accept: "Got to clipping settings", reject: "Cancel", request: "output clip disabledOutputError",
              reported: "reportClipError Unable to create clip because the clipping output is disabled." },
            { tag: "both on the disabled portrait canvas", args: [], portrait: false,
              clipper: clipper({ isEnabled: false, hasVerticalTracks: true, hasHorizontalTracks: false }),
              teb: output({ id: "teb", hasVerticalTracks: true, hasHorizontalTracks: false }), title: "Clipping Error",
              message: "To start clipping, you need at least one enabled clipping output.\n\n" + w + " However both your clipping and Twitch enhanced broadcast outputs only uses the portrait canvas, which is disabled.\n\n Go to your Twitch enhanced broadcast settings now?",
              accept: "Got to Twitch enhanced broadcast settings", reject: "Cancel", request: "output teb disabledOutputError",
              reported: "reportClipError Unable to create clip because the clipping output is disabled." },
            { tag: "main clipper, enhanced broadcast portrait only, portrait off", args: [], portrait: false,
              clipper: clipper({ isEnabled: false }),
              teb: output({ id: "teb", hasVerticalTracks: true, hasHorizontalTracks: false }), title: "Clipping Error",
              message: "To start clipping, you need at least one enabled clipping output.\n\n" + w + " However your clipping output is using the main canvas, which is not enabled or used by your Twitch enhanced broadcast output.\n\n Go to your Twitch enhanced broadcast settings now?",
              accept: "Got to Twitch enhanced broadcast settings", reject: "Cancel", request: "output teb disabledOutputError",
              reported: "reportClipError Unable to create clip because the clipping output is disabled." },
        ]
    }

    function test_clip_checks(data) {
        outputs.clippingOutput = data.clipper
        window.portraitCanvasEnabled = !!data.portrait
        if (data.teb)
            outputs.twitchEnhancedBroadcastOutput = data.teb
        window.getCommandByName("orvo.recordClip").triggerWithArgs(data.args)
        compare(window.getCommandByName("orvo.recordClip").args, [])
        if (data.reported)
            compare(outputs.calls, [data.reported])
        checkMessage("recordClipErrorDialog", Object.assign({ command: "orvo.recordClip" }, data))
    }

    function test_virtual_camera_data() {
        return [
            { tag: "Stopped", calls: ["start"] },
            { tag: "Started", calls: ["stop"] },
            { tag: "Error", calls: ["stop"] },
            { tag: "Starting", calls: [] },
            { tag: "Stopping", calls: [] },
            { tag: "AwaitingUserApproval", calls: [] },
            { tag: "NotInstalled", calls: [] },
            { tag: "Installing", calls: [] },
            { tag: "Uninstalling", calls: [] },
        ]
    }

    function test_virtual_camera(data) {
        camera.state = data.tag
        window.getCommandByName("orvo.toggleVirtualCameraAction").trigger()
        compare(camera.calls, data.calls)
    }
}
