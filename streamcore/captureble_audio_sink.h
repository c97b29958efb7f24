// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTUREBLE_AUDIO_SINK_H_
#define STREAMCORE_CAPTUREBLE_AUDIO_SINK_H_

// A tap's subscription point: observers (the audio encoder frame sinks)
// receive every quantum the tap captures, as one shared stereo buffer, on
// the sequence on which they subscribed. No format travels with the buffers:
// subscribers know it (the context's rate, 2 channels, 128 frames).
// Threading: any sequence. Ownership: reference counted across threads.

#include <memory>

#include "base/memory/ref_counted.h"

namespace media {
class AudioBus;
}

namespace streamcore {

class CapturebleAudioSink : public base::RefCountedThreadSafe<CapturebleAudioSink> {
 public:
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void OnMoreAudioData(std::shared_ptr<const media::AudioBus> bus) = 0;
  };

  virtual void AddObserver(Observer* observer) = 0;
  virtual void RemoveObserver(Observer* observer) = 0;

 protected:
  friend class base::RefCountedThreadSafe<CapturebleAudioSink>;
  virtual ~CapturebleAudioSink() = default;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTUREBLE_AUDIO_SINK_H_
