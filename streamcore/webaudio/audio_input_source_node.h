// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_INPUT_SOURCE_NODE_H_
#define STREAMCORE_WEBAUDIO_AUDIO_INPUT_SOURCE_NODE_H_

// How the capture side drives a node through which captured audio enters
// the graph: its gain, delay, channel matrix (one row per node channel, one
// column per captured channel) and the callback that hears capture errors.
// Threading: main thread.

#include <string>
#include <vector>

#include "base/functional/callback.h"
#include "base/time/time.h"

namespace blink {

class AudioNode;
class AudioParam;

class AudioInputSourceNode {
 public:
  virtual ~AudioInputSourceNode() = default;
  virtual AudioNode& GraphNode() = 0;
  virtual AudioParam* gain() const = 0;
  virtual void SetDelay(base::TimeDelta delay) = 0;
  virtual void setMixingMatrix(std::vector<std::vector<float>> matrix) = 0;
  // Serves one error: a second error needs a new callback.
  virtual void SetAudioErrorCallback(base::OnceCallback<void(std::string)> callback) = 0;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_INPUT_SOURCE_NODE_H_
