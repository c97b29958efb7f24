// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_LISTENER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_LISTENER_H_

// The point of view of spatial panning: position, forward and up vectors,
// each as three audio-rate parameters. The render thread refreshes its state
// at the start of every quantum and never waits for the main thread.
// Loads no HRTF database: there is nothing to wait for at teardown.
// Threading: setters on the main thread; UpdateState and the per-frame
// values on the render thread. Ownership: owned by the context.

#include <array>

#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "streamcore/webaudio/audio_param.h"
#include "streamcore/webaudio/platform/audio/audio_array.h"

namespace blink {

class BaseAudioContext;

class AudioListener {
 public:
  enum Component { kPositionX, kPositionY, kPositionZ, kForwardX, kForwardY, kForwardZ, kUpX, kUpY, kUpZ, kCount };

  explicit AudioListener(BaseAudioContext& context);
  AudioListener(const AudioListener&) = delete;
  AudioListener& operator=(const AudioListener&) = delete;
  ~AudioListener();

  AudioParam* param(Component c) const { return params_[c].get(); }

  void setPosition(float x, float y, float z);
  void setOrientation(float x, float y, float z);
  void SetUpVector(float x, float y, float z);

  // Render thread, graph lock held.
  void UpdateState();
  bool HasSampleAccurateValues() const;
  bool IsAudioRate() const;
  // The per-frame values of one component for the current quantum, computed
  // for all nine at the first request of a quantum.
  const float* GetValues(Component c, unsigned frames_to_process);
  bool IsListenerDirty() const { return is_listener_dirty_; }

  void WaitForHRTFDatabaseLoaderThreadCompletion() {}

 private:
  void SetComponents(Component first, float x, float y, float z);

  BaseAudioContext& context_;
  std::array<scoped_refptr<AudioParam>, kCount> params_;
  std::array<float, kCount> last_values_;
  bool is_listener_dirty_ = false;
  double last_update_time_ = -1;
  std::array<AudioFloatArray, kCount> values_;
  base::Lock listener_lock_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_LISTENER_H_
