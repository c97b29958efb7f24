import QtQuick
import QtTest
import Orvo.Backend as Backend
import OrvoTestSupport

// The outputs list over the default outputs of a new installation, and the
// streaming group's refusal of a second start.
TestCase {
    id: testCase
    name: "OutputsController"

    property var outputs: null

    function init() {
        failOnWarning(/.?/)
        outputs = TestSupport.createOutputsControllerWithDefaultOutputsForTesting()
    }

    function cleanup() {
        if (outputs && outputs.isStreaming)
            outputs.stopStreaming()
        outputs = null
    }

    function test_theSixDefaultOutputsAreListedInOrder() {
        compare(outputs.rowCount(), 6)
        const names = outputs.getAllOutputs().map(output => output.name)
        compare(names, ["Horizontal Preset", "Vertical Preset",
                        "Horizontal Preset (Twitch enhanced broadcast)",
                        "Vertical Preset (Twitch enhanced broadcast)",
                        "Clipping Output", "Recording Output"])
        compare(outputs.recordingOutput.name, "Recording Output")
        compare(outputs.clippingOutput.name, "Clipping Output")
        // Equal track settings share encoders: the two mixes, the two canvases.
        compare(outputs.audioEncoders.count, 2)
        compare(outputs.videoEncoders.count, 2)
    }

    function test_aSecondStartOfStreamingThrows() {
        outputs.startStreaming()
        verify(outputs.isStreaming)
        let message = ""
        try {
            outputs.startStreaming()
        } catch (error) {
            message = error.message
        }
        compare(message, "Unable to start stream, stream already started.")
        verify(outputs.isStreaming)
    }
}
