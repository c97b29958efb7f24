// Copyright Orvo Studio authors.
#ifndef STREAMCORE_SILENT_AUDIO_TAP_H_
#define STREAMCORE_SILENT_AUDIO_TAP_H_

// An audio tap that delivers silence: 48 kHz stereo buses of 10 ms, as
// many as the monotonic clock says are due since the first observer came
// (so the count of samples never drifts from the clock, whatever the
// timer's jitter). It is the programme's audio while no mixer delivers any,
// so every recording and stream carries its audio track from the start.
//
// Guarantees: delivers only while observed; after the last observer is
// removed the pacing stops, and a later observer starts a new count.
// Threading: AddObserver()/RemoveObserver() from any sequence; buses are
// made on a worker sequence of the tap and posted to each observer's
// sequence.

#include <cstdint>

#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "media/base/audio_parameters.h"
#include "streamcore/captureble_audio_sink.h"
#include "streamcore/observer_list_thread_safe.h"

namespace streamcore {

class SilentAudioTap : public CapturebleAudioSink {
 public:
  static constexpr int kSampleRate = 48000;
  static constexpr int kFramesPerBus = 480;

  SilentAudioTap();

  // 48 kHz stereo float, 480 frames per buffer.
  static media::AudioParameters Parameters();

  void AddObserver(Observer* observer) override;
  void RemoveObserver(Observer* observer) override;

 private:
  ~SilentAudioTap() override;
  void Tick(uint64_t generation);

  const scoped_refptr<ObserverListThreadSafe<Observer>> observers_;
  const scoped_refptr<base::SequencedTaskRunner> task_runner_;
  base::Lock lock_;
  int observer_count_ = 0;      // Guarded by `lock_`.
  uint64_t generation_ = 0;     // Guarded by `lock_`; a new one per start.
  base::TimeTicks start_;       // Guarded by `lock_`.
  int64_t frames_delivered_ = 0;  // Guarded by `lock_`.
};

}  // namespace streamcore

#endif  // STREAMCORE_SILENT_AUDIO_TAP_H_
