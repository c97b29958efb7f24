// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTUREBLE_AUDIO_SINK_H_
#define STREAMCORE_CAPTUREBLE_AUDIO_SINK_H_

// The interface of an audio tap of the audio engine (the name is spelled
// so): observers receive every bus the tap produces, each call posted to the
// sequence from which the observer registered, and none once it has been
// removed. The buses are shared and must not be changed.
//
// Threading: AddObserver() and RemoveObserver() from any sequence; the
// implementation is reference counted across threads.

#include <memory>

#include "base/memory/ref_counted.h"
#include "media/base/audio_bus.h"

namespace streamcore {

class CapturebleAudioSink : public base::RefCountedThreadSafe<CapturebleAudioSink> {
 public:
  class Observer {
   public:
    virtual ~Observer() = default;
    virtual void OnMoreAudioData(std::shared_ptr<const media::AudioBus> audio_bus) = 0;
  };

  virtual void AddObserver(Observer* observer) = 0;
  virtual void RemoveObserver(Observer* observer) = 0;

 protected:
  friend class base::RefCountedThreadSafe<CapturebleAudioSink>;
  virtual ~CapturebleAudioSink() = default;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTUREBLE_AUDIO_SINK_H_
