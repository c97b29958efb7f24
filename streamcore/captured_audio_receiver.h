// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURED_AUDIO_RECEIVER_H_
#define STREAMCORE_CAPTURED_AUDIO_RECEIVER_H_

// What a capturer pushes its blocks and errors into, on its own thread.

#include <string>

#include "base/time/time.h"
#include "media/base/audio_bus.h"

namespace streamcore {

class CapturedAudioReceiver {
 public:
  virtual ~CapturedAudioReceiver() = default;
  virtual void OnCapturedAudio(const media::AudioBus& audio, base::TimeTicks capture_time) = 0;
  virtual void OnAudioError(const std::string& message) = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURED_AUDIO_RECEIVER_H_
