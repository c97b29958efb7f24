// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_NODE_WIRING_H_
#define STREAMCORE_WEBAUDIO_AUDIO_NODE_WIRING_H_

// The only code that changes the edges between node outputs and inputs.
// Every operation runs on the main thread with the graph lock held.

namespace blink {

class AudioNodeInput;
class AudioNodeOutput;
class AudioParamHandler;

class AudioNodeWiring {
 public:
  static void Connect(AudioNodeOutput& output, AudioNodeInput& input);
  // Stops the process when the two are not connected.
  static void Disconnect(AudioNodeOutput& output, AudioNodeInput& input);
  static void Disable(AudioNodeOutput& output, AudioNodeInput& input);
  static void Enable(AudioNodeOutput& output, AudioNodeInput& input);
  static bool IsConnected(AudioNodeOutput& output, AudioNodeInput& input);
  static void Connect(AudioNodeOutput& output, AudioParamHandler& param);
  static void Disconnect(AudioNodeOutput& output, AudioParamHandler& param);
  static bool IsConnected(AudioNodeOutput& output, AudioParamHandler& param);
  // The parameter leaves every output that feeds it.
  static void WillBeDestroyed(AudioParamHandler& param);
  static void WillBeDestroyed(AudioNodeInput& input);
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_NODE_WIRING_H_
