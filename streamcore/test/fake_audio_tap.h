// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_FAKE_AUDIO_TAP_H_
#define STREAMCORE_TEST_FAKE_AUDIO_TAP_H_

// An audio tap for tests and the harness: Deliver() hands a bus to every
// observer on the observer's own sequence, as the audio engine's tap does;
// DeliverSine() makes 48 kHz stereo buses of a 440 Hz tone that continues
// from bus to bus.
//
// Threading: any sequence.

#include <cstdint>
#include <memory>

#include "base/memory/scoped_refptr.h"
#include "streamcore/captureble_audio_sink.h"
#include "streamcore/observer_list_thread_safe.h"

namespace streamcore::test {

class FakeAudioTap : public CapturebleAudioSink {
 public:
  FakeAudioTap();

  void AddObserver(Observer* observer) override;
  void RemoveObserver(Observer* observer) override;

  void Deliver(std::shared_ptr<const media::AudioBus> bus);
  // One bus of `frames` frames of the tone.
  void DeliverSine(int frames);

 private:
  ~FakeAudioTap() override;

  scoped_refptr<ObserverListThreadSafe<Observer>> observers_;
  int64_t frames_made_ = 0;
};

}  // namespace streamcore::test

#endif  // STREAMCORE_TEST_FAKE_AUDIO_TAP_H_
