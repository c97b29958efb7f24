// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_AUDIO_INPUT_TRACK_H_
#define STREAMCORE_CAPTURE_AUDIO_INPUT_TRACK_H_

// One captured audio input in the audio graph: a backend (the delegate)
// opens, starts, stops and closes its source; while running, its audio
// enters the graph through an engine stream source node whose gain is the
// capture volume.
//
// Guarantees: each of Open, Start, Stop and Close runs a nested run loop of
// the calling thread until the delegate has answered and runs its callback
// before it returns; other tasks of that thread may run meanwhile. A
// listener can join once (a second join stops the process).
// Threading: main thread; the delegate pushes audio from its own thread.
// Ownership: owns the delegate and the source node; borrows the engine
// context, which must outlive it, and its listeners.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/functional/callback.h"
#include "base/memory/weak_ptr.h"
#include "base/observer_list.h"
#include "base/time/time.h"
#include "base/types/expected.h"
#include "media/base/audio_parameters.h"
#include "streamcore/captured_audio_receiver.h"

namespace blink {
class AudioContext;
class AudioInputSourceNode;
class AudioStreamSourceNode;
}  // namespace blink

namespace streamcore {

enum class AudioErrorType {
  kInvalidOutputDeviceParams = 0,
  kAudioEngineNotInitialized = 1,
  kFailedToOpenDevice = 2,
  kAudioInputStopped = 3,
};
// "InvalidOutputDeviceParams", "AudioEngineNotInitialized",
// "FailedToOpenDevice", "AudioInputStopped".
const char* ToString(AudioErrorType type);

class AudioInputTrack {
 public:
  // An input backend. Each operation answers once through its callback, on
  // the main thread, now or later.
  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual std::string TypeName() const = 0;
    virtual void Open(base::OnceCallback<void(std::optional<AudioErrorType>)> done) = 0;
    virtual void Close(base::OnceClosure done) = 0;
    // The format of the captured audio; known once open.
    virtual std::optional<media::AudioParameters> GetAudioParams() const = 0;
    // `receiver` is used on the capture thread until Stop has answered.
    virtual void Start(CapturedAudioReceiver& receiver, base::OnceClosure done) = 0;
    virtual void Stop(base::OnceClosure done) = 0;
  };

  class ChangeListener : public base::CheckedObserver {
   public:
    virtual void OnWebAudioInputNodeCreated(blink::AudioInputSourceNode* node) = 0;
    virtual void OnWebAudioInputNodeAboutToBeDestroyed() = 0;
    virtual void OnAudioError(const std::string& message) = 0;
  };

  enum class State { kClosed, kOpening, kOpen, kStarting, kRunning, kStopping, kClosing };

  // Deletes `track` now, or, while one of its steps waits for its backend
  // further up the stack, once that step is over.
  static void SafelyDelete(std::unique_ptr<AudioInputTrack> track);

  AudioInputTrack(std::unique_ptr<Delegate> delegate, blink::AudioContext* context);
  AudioInputTrack(const AudioInputTrack&) = delete;
  AudioInputTrack& operator=(const AudioInputTrack&) = delete;
  ~AudioInputTrack();

  void Open(base::OnceCallback<void(std::optional<AudioErrorType>)> done);
  void Start(base::OnceCallback<void(base::expected<void, std::string>)> done);
  void Stop(base::OnceCallback<void(base::expected<void, std::string>)> done);
  void Close(base::OnceClosure done);

  void AddListener(ChangeListener* listener);
  void RemoveListener(ChangeListener* listener);
  bool HasListener(ChangeListener* listener) const;

  State state() const { return state_; }
  Delegate* delegate() const { return delegate_.get(); }

  // The capture volume (linear), on the engine clock. Set before the start,
  // it is the volume the source node starts with.
  double ActualVolume() const;
  void SetVolumeAtTime(double volume, double time);
  void CancelScheduledVolumeValues(double time);
  void setVolumeValueCurveAtTime(const std::vector<float>& values, double start, double duration);
  void SetDelay(base::TimeDelta delay);
  // Output channel -> captured channel; empty maps each channel to itself.
  void SetConnectionMap(std::map<int, int> connections, bool force_mono);

 private:
  void ApplyMixingMatrix();
  void OnSourceError(std::string message);

  std::unique_ptr<Delegate> delegate_;
  blink::AudioContext* const context_;
  State state_ = State::kClosed;
  std::optional<media::AudioParameters> params_;
  std::unique_ptr<blink::AudioStreamSourceNode> source_node_;
  base::TimeDelta delay_;
  float initial_volume_ = 1.0f;
  std::map<int, int> connections_;
  bool force_mono_ = false;
  base::ObserverList<ChangeListener> listeners_;
  base::WeakPtrFactory<AudioInputTrack> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_AUDIO_INPUT_TRACK_H_
