// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_SHARED_PULSE_CAPTURE_H_
#define STREAMCORE_CAPTURE_SHARED_PULSE_CAPTURE_H_

// One PulseAudio record stream per source, shared by every track that
// captures that source: the stream opens with the first holder, runs while
// any receiver listens and closes with the last holder.
//
// Threading: Acquire, AddReceiver, RemoveReceiver and the last release on
// the main thread; blocks reach the receivers on the stream's thread, under
// a lock that AddReceiver and RemoveReceiver also take, so a receiver hears
// nothing once RemoveReceiver has returned.
// Ownership: reference-counted by its holders; the registry only points to
// live captures.

#include <memory>
#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/synchronization/lock.h"
#include "media/base/audio_parameters.h"
#include "streamcore/captured_audio_receiver.h"

namespace media {
class AudioBus;
class PulseAudioInputStream;
}  // namespace media

namespace streamcore {

class SharedPulseCapture : public base::RefCounted<SharedPulseCapture> {
 public:
  // The capture of `source_name`, opened now unless another holder has it
  // open; null when the source cannot be opened.
  static scoped_refptr<SharedPulseCapture> Acquire(const std::string& source_name,
                                                   const media::AudioParameters& params);
  // How many captures are open, for tests of the sharing.
  static int OpenCountForTesting();

  const media::AudioParameters& params() const { return params_; }
  void AddReceiver(CapturedAudioReceiver* receiver);
  void RemoveReceiver(CapturedAudioReceiver* receiver);

 private:
  friend class base::RefCounted<SharedPulseCapture>;
  SharedPulseCapture(std::string source_name,
                     const media::AudioParameters& params,
                     std::unique_ptr<media::PulseAudioInputStream> stream);
  ~SharedPulseCapture();

  void OnData(const media::AudioBus& block, base::TimeTicks time);
  void OnError(const std::string& message);

  const std::string source_name_;
  const media::AudioParameters params_;
  std::unique_ptr<media::PulseAudioInputStream> stream_;
  base::Lock lock_;
  std::vector<CapturedAudioReceiver*> receivers_;  // Guarded by `lock_`.
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_SHARED_PULSE_CAPTURE_H_
