// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PANNER_HANDLER_H_
#define STREAMCORE_WEBAUDIO_PANNER_HANDLER_H_

// Places a source in three dimensions relative to the context's listener:
// azimuth and elevation seen from the listener, a distance attenuation
// (linear, inverse or exponential), a directional cone, and an equal-power
// or HRTF backend that turns the angles into two output channels. Angles and
// gain are cached while nothing moves; per-frame values are computed only
// when some parameter is automated at audio rate.
//
// Guarantees: the render thread never waits: a busy process lock or
// listener lock yields one silent quantum. The backend exists only while
// the handler is initialised and is replaced whole when the model changes.
// Threading: setters on the main thread under the process lock (a new
// backend takes the graph lock first); rendering on the render thread.
// Ownership: owns its backend; shares its six parameters' handlers;
// registers with the listener while initialised (the listener does not own
// it). No node kind of the engine creates one yet.

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_handler.h"
#include "streamcore/webaudio/audio_param_handler.h"
#include "streamcore/webaudio/platform/audio/cone_effect.h"
#include "streamcore/webaudio/platform/audio/distance_effect.h"
#include "streamcore/webaudio/platform/audio/panner.h"
#include "streamcore/webaudio/platform/audio/vector3.h"

namespace blink {

class AudioListener;

class PannerHandler final : public AudioHandler {
 public:
  // Bits of MarkPannerAsDirty().
  enum DirtyFlags : unsigned { kAzimuthElevationDirty = 0x1, kDistanceConeGainDirty = 0x2 };

  static scoped_refptr<PannerHandler> Create(AudioNode& node,
                                             AudioParamHandler& position_x,
                                             AudioParamHandler& position_y,
                                             AudioParamHandler& position_z,
                                             AudioParamHandler& orientation_x,
                                             AudioParamHandler& orientation_y,
                                             AudioParamHandler& orientation_z);

  // AudioHandler:
  void Process(uint32_t frames_to_process) override;
  void ProcessOnlyAudioParams(uint32_t frames_to_process) override;
  void Initialize() override;
  void Uninitialize() override;
  bool RequiresTailProcessing() const override;
  double TailTime() const override;
  double LatencyTime() const override;
  // 1 or 2 (fatal checks otherwise).
  void SetChannelCount(unsigned channel_count) override;
  // Max is a fatal check.
  void SetChannelCountMode(ChannelCountMode mode) override;

  // "equalpower" or "HRTF"; other texts change nothing.
  std::string PanningModel() const;
  void SetPanningModel(const std::string& model);
  void SetPanningModel(unsigned model);
  // "linear", "inverse" or "exponential"; other texts change nothing.
  std::string DistanceModel() const;
  void SetDistanceModel(const std::string& model);
  // Above 2 is a fatal check.
  void SetDistanceModel(unsigned model);
  void SetRefDistance(double distance);
  void SetMaxDistance(double distance);
  void SetRolloffFactor(double factor);
  void SetConeInnerAngle(double angle);
  void SetConeOuterAngle(double angle);
  void SetConeOuterGain(double gain);

  // At the context's current time.
  void SetPosition(float x, float y, float z);
  void SetOrientation(float x, float y, float z);
  Vector3 GetPosition() const;
  Vector3 Orientation() const;

  void MarkPannerAsDirty(unsigned flags);
  bool IsAzimuthElevationDirty() const { return is_azimuth_elevation_dirty_.load(std::memory_order_relaxed); }
  bool IsDistanceConeGainDirty() const { return is_distance_cone_gain_dirty_.load(std::memory_order_relaxed); }
  // Null when the context has no listener (not initialised).
  AudioListener* Listener() const { return listener_; }

  // The source's angles in degrees seen from the listener: azimuth 0 ahead,
  // 90 to the right, -90 to the left, ±180 behind; elevation 90 straight up.
  static void CalculateAzimuthElevation(double* out_azimuth,
                                        double* out_elevation,
                                        const Vector3& position,
                                        const Vector3& listener_position,
                                        const Vector3& listener_forward,
                                        const Vector3& listener_up);
  float CalculateDistanceConeGain(const Vector3& position,
                                  const Vector3& orientation,
                                  const Vector3& listener_position) const;

 private:
  PannerHandler(AudioNode& node,
                AudioParamHandler& position_x,
                AudioParamHandler& position_y,
                AudioParamHandler& position_z,
                AudioParamHandler& orientation_x,
                AudioParamHandler& orientation_y,
                AudioParamHandler& orientation_z);
  ~PannerHandler() override;

  // Replaces the backend and publishes its tail and latency, which the render
  // thread reads outside the process lock.
  void SetBackend(std::unique_ptr<Panner> panner);
  void ProcessSampleAccurateValues(AudioBus* destination, const AudioBus* source, uint32_t frames_to_process);
  void UpdateDirtyState();
  void AzimuthElevation(double* out_azimuth, double* out_elevation);
  float DistanceConeGain();
  bool HasSampleAccurateValues() const;
  bool IsAudioRate() const;
  // The six parameters: position x, y, z, then orientation x, y, z.
  std::array<AudioParamHandler*, 6> Params() const;
  // Sets one figure of `effect` under the process lock and marks the gain
  // dirty, unless it is unchanged.
  template <typename Effect>
  void SetEffectValue(Effect& effect, double value, double (Effect::*get)() const, void (Effect::*set)(double));

  AudioListener* const listener_;
  std::unique_ptr<Panner> panner_;
  std::atomic<bool> requires_tail_processing_{true};
  std::atomic<double> tail_time_{0};
  std::atomic<double> latency_time_{0};
  unsigned panning_model_ = Panner::kEqualPower;
  unsigned distance_model_ = DistanceEffect::kModelInverse;
  std::atomic<bool> is_azimuth_elevation_dirty_{true};
  std::atomic<bool> is_distance_cone_gain_dirty_{true};
  DistanceEffect distance_effect_;
  ConeEffect cone_effect_;
  double cached_azimuth_ = 0;
  double cached_elevation_ = 0;
  float cached_distance_cone_gain_ = 1.0f;
  scoped_refptr<AudioParamHandler> position_x_;
  scoped_refptr<AudioParamHandler> position_y_;
  scoped_refptr<AudioParamHandler> position_z_;
  scoped_refptr<AudioParamHandler> orientation_x_;
  scoped_refptr<AudioParamHandler> orientation_y_;
  scoped_refptr<AudioParamHandler> orientation_z_;
  Vector3 last_position_;
  Vector3 last_orientation_;
  mutable std::mutex process_lock_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PANNER_HANDLER_H_
