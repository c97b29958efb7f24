// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_LISTENER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_LISTENER_H_

// The point of view of spatial panning: position, forward and up vectors,
// each as three audio-rate parameters. The render thread refreshes its state
// at the start of every quantum and never waits for the main thread. Spatial
// panners register with it, read its per-frame values (computed once per
// quantum for all of them) and are marked dirty when it moves. It holds the
// HRTF database loader once an HRTF panner has been asked for.
//
// Threading: setters, panner registration and the loader hooks on the main
// thread; UpdateState, the per-frame values and the lock tries on the render
// thread. Ownership: owned by the context; registered panners are not owned
// (each unregisters when it is uninitialised or destroyed).

#include <array>
#include <atomic>
#include <set>

#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "streamcore/webaudio/audio_param.h"
#include "streamcore/webaudio/platform/audio/audio_array.h"
#include "streamcore/webaudio/platform/audio/hrtf_database_loader.h"
#include "streamcore/webaudio/platform/audio/vector3.h"

namespace blink {

class BaseAudioContext;
class PannerHandler;

class AudioListener {
 public:
  enum Component { kPositionX, kPositionY, kPositionZ, kForwardX, kForwardY, kForwardZ, kUpX, kUpY, kUpZ, kCount };

  explicit AudioListener(BaseAudioContext& context);
  AudioListener(const AudioListener&) = delete;
  AudioListener& operator=(const AudioListener&) = delete;
  ~AudioListener();

  AudioParam* param(Component c) const { return params_[c].get(); }

  // Set at the context's current time; then the registered panners are
  // marked dirty (position: both of their flags; forward and up: the
  // azimuth-elevation flag).
  void setPosition(float x, float y, float z);
  void setOrientation(float x, float y, float z);
  void SetUpVector(float x, float y, float z);

  // The parameters' current values (on the render thread, this quantum's).
  Vector3 GetPosition() const { return CurrentVector(kPositionX); }
  Vector3 Orientation() const { return CurrentVector(kForwardX); }
  Vector3 UpVector() const { return CurrentVector(kUpX); }

  // Render thread, graph lock held.
  void UpdateState();
  bool HasSampleAccurateValues() const;
  bool IsAudioRate() const;
  // The per-frame values of one component for the current quantum. All nine
  // are computed together at the first request of a quantum, so panners
  // sharing the listener compute them once.
  const float* GetValues(Component c, unsigned frames_to_process);
  const float* GetPositionXValues(unsigned frames) { return GetValues(kPositionX, frames); }
  const float* GetPositionYValues(unsigned frames) { return GetValues(kPositionY, frames); }
  const float* GetPositionZValues(unsigned frames) { return GetValues(kPositionZ, frames); }
  const float* GetForwardXValues(unsigned frames) { return GetValues(kForwardX, frames); }
  const float* GetForwardYValues(unsigned frames) { return GetValues(kForwardY, frames); }
  const float* GetForwardZValues(unsigned frames) { return GetValues(kForwardZ, frames); }
  const float* GetUpXValues(unsigned frames) { return GetValues(kUpX, frames); }
  const float* GetUpYValues(unsigned frames) { return GetValues(kUpY, frames); }
  const float* GetUpZValues(unsigned frames) { return GetValues(kUpZ, frames); }
  bool IsListenerDirty() const { return is_listener_dirty_.load(std::memory_order_relaxed); }
  // Tried, never waited for, on the render thread.
  base::Lock& ListenerLock() { return listener_lock_; }

  // Main thread: panners register while initialised.
  void AddPanner(PannerHandler& panner);
  void RemovePanner(PannerHandler& panner);
  // `flags`: PannerHandler's dirty bits.
  void MarkPannersAsDirty(unsigned flags);
  bool HasPanner(const PannerHandler& panner) const;

  // Starts loading the HRTF database of `sample_rate` unless a loader exists.
  void CreateAndLoadHRTFDatabaseLoader(float sample_rate);
  bool IsHRTFDatabaseLoaded();
  // Returns once the loader has finished; at once when there is none.
  void WaitForHRTFDatabaseLoaderThreadCompletion();
  // Null until an HRTF panner has been asked for.
  HRTFDatabaseLoader* HrtfDatabaseLoader() const { return hrtf_database_loader_.get(); }

 private:
  void SetComponents(Component first, float x, float y, float z, unsigned dirty_flags);
  Vector3 CurrentVector(Component first) const;

  BaseAudioContext& context_;
  std::array<scoped_refptr<AudioParam>, kCount> params_;
  std::array<float, kCount> last_values_;
  std::atomic<bool> is_listener_dirty_{false};
  double last_update_time_ = -1;
  std::array<AudioFloatArray, kCount> values_;
  base::Lock listener_lock_;
  std::set<PannerHandler*> panners_;
  scoped_refptr<HRTFDatabaseLoader> hrtf_database_loader_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_LISTENER_H_
