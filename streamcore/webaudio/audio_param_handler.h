// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_PARAM_HANDLER_H_
#define STREAMCORE_WEBAUDIO_AUDIO_PARAM_HANDLER_H_

// The render-side half of an audio parameter: combines the stored intrinsic
// value (always inside the nominal range) with the automation timeline,
// once per quantum or once per frame.
// Node outputs connected to it are summed into its values (audio-rate
// modulation). Threading: the intrinsic value is written by both threads
// (relaxed atomic); the timeline has its own lock; connections change under
// the graph lock and are read from the rendering snapshot. Ownership: reference counted by the param
// and the node's handler; keeps the context's destination handler alive.

#include <atomic>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_param_timeline.h"
#include "streamcore/webaudio/audio_summing_junction.h"

namespace blink {

class AudioBus;
class AudioDestinationHandler;
class BaseAudioContext;

enum class AutomationRate { kAudio = 0, kControl = 1 };
enum class AutomationRateMode { kFixed = 0, kVariable = 1 };

class AudioParamHandler final : public AudioSummingJunction, public base::RefCountedThreadSafe<AudioParamHandler> {
 public:
  enum AudioParamType : int {
    kParamTypeAudioBufferSourcePlaybackRate = 0,
    kParamTypeAudioBufferSourceDetune,
    kParamTypeBiquadFilterFrequency,
    kParamTypeBiquadFilterQ,
    kParamTypeBiquadFilterGain,
    kParamTypeBiquadFilterDetune,
    kParamTypeDelayDelayTime,
    kParamTypeDynamicsCompressorThreshold,
    kParamTypeDynamicsCompressorKnee,
    kParamTypeDynamicsCompressorRatio,
    kParamTypeDynamicsCompressorAttack,
    kParamTypeDynamicsCompressorRelease,
    kParamTypeDynamicsCompressorOutputGain,
    kParamTypeGainGain,
    kParamTypeOscillatorFrequency,
    kParamTypeOscillatorDetune,
    kParamTypeStereoPannerPan,
    kParamTypePannerPositionX,
    kParamTypePannerPositionY,
    kParamTypePannerPositionZ,
    kParamTypePannerOrientationX,
    kParamTypePannerOrientationY,
    kParamTypePannerOrientationZ,
    kParamTypeAudioListenerPositionX,
    kParamTypeAudioListenerPositionY,
    kParamTypeAudioListenerPositionZ,
    kParamTypeAudioListenerForwardX,
    kParamTypeAudioListenerForwardY,
    kParamTypeAudioListenerForwardZ,
    kParamTypeAudioListenerUpX,
    kParamTypeAudioListenerUpY,
    kParamTypeAudioListenerUpZ,
    kParamTypeConstantSourceOffset,
    kParamTypeAudioStreamSourceGain,
  };

  AudioParamHandler(BaseAudioContext& context, AudioParamType type, double default_value, AutomationRate rate,
                    AutomationRateMode rate_mode, float min_value, float max_value);

  static void* operator new(size_t size);
  static void operator delete(void* ptr);

  AudioParamType GetParamType() const { return type_; }
  void SetParamType(AudioParamType type) { type_ = type; }
  std::string GetParamName() const;

  float DefaultValue() const { return default_value_; }
  float MinValue() const { return min_value_; }
  float MaxValue() const { return max_value_; }
  AutomationRate GetAutomationRate() const { return automation_rate_; }
  void SetAutomationRate(AutomationRate rate) { automation_rate_ = rate; }
  bool IsAutomationRateFixed() const { return rate_mode_ == AutomationRateMode::kFixed; }
  AudioParamTimeline& Timeline() { return timeline_; }

  // Any thread; on the audio thread the timeline's value for this quantum.
  float Value();
  // Stores `value` clamped to the nominal range.
  void SetValue(float value);
  void SetIntrinsicValue(float value) { SetValue(value); }
  float IntrinsicValue() const { return intrinsic_value_.load(std::memory_order_relaxed); }

  // Audio thread.
  float FinalValue();
  void CalculateSampleAccurateValues(float* values, unsigned number_of_values);
  bool HasSampleAccurateValues();

  AudioDestinationHandler& DestinationHandler() const;

 private:
  friend class base::RefCountedThreadSafe<AudioParamHandler>;
  ~AudioParamHandler() override;
  void DidUpdate() override {}
  void CalculateFinalValues(float* values, unsigned number_of_values, bool sample_accurate);
  bool IsAudioThread() const;

  AudioParamType type_;
  std::atomic<float> intrinsic_value_;
  const float default_value_;
  AutomationRate automation_rate_;
  const AutomationRateMode rate_mode_;
  const float min_value_;
  const float max_value_;
  AudioParamTimeline timeline_;
  scoped_refptr<AudioDestinationHandler> destination_handler_;
  BaseAudioContext* context_;
  // Points at the caller's value array while connections are summed.
  scoped_refptr<AudioBus> summing_bus_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_PARAM_HANDLER_H_
