// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_PARAM_H_
#define STREAMCORE_WEBAUDIO_AUDIO_PARAM_H_

// The main-thread half of an audio parameter: sets its value and schedules
// its automation. Values outside the nominal range are logged as warnings
// and stored clamped; invalid times are ignored by the timeline.
// Threading: main thread. Ownership: reference counted; shares the handler.

#include <limits>
#include <string>
#include <vector>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "streamcore/webaudio/audio_param_handler.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {

class AudioParam : public base::RefCountedThreadSafe<AudioParam> {
 public:
  static scoped_refptr<AudioParam> Create(BaseAudioContext& context,
                                          AudioParamHandler::AudioParamType type,
                                          double default_value,
                                          AutomationRate rate,
                                          AutomationRateMode rate_mode,
                                          float min_value = -std::numeric_limits<float>::max(),
                                          float max_value = std::numeric_limits<float>::max());

  AudioParamHandler& Handler() const { return *handler_; }
  BaseAudioContext& Context() const { return *context_; }

  float value() const { return handler_->Value(); }
  void setValue(float value);
  float defaultValue() const { return handler_->DefaultValue(); }
  float minValue() const { return handler_->MinValue(); }
  float maxValue() const { return handler_->MaxValue(); }
  std::string automationRate() const;
  void setAutomationRate(const std::string& rate);

  AudioParam* setValueAtTime(float value, double time);
  AudioParam* linearRampToValueAtTime(float value, double time);
  AudioParam* exponentialRampToValueAtTime(float value, double time);
  AudioParam* setTargetAtTime(float target, double time, double time_constant);
  AudioParam* setValueCurveAtTime(const std::vector<float>& curve, double time, double duration);
  AudioParam* cancelScheduledValues(double start_time);
  AudioParam* cancelAndHoldAtTime(double start_time);

 private:
  friend class base::RefCountedThreadSafe<AudioParam>;
  AudioParam(BaseAudioContext& context, scoped_refptr<AudioParamHandler> handler);
  ~AudioParam();
  void WarnIfOutsideRange(const std::string& param_method, float value) const;
  double CurrentTime() const;

  scoped_refptr<AudioParamHandler> handler_;
  BaseAudioContext* const context_;
  scoped_refptr<DeferredTaskHandler> deferred_task_handler_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_PARAM_H_
