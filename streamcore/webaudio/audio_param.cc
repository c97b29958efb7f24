// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_param.h"

#include "base/check.h"
#include "base/logging.h"
#include "streamcore/webaudio/base_audio_context.h"
#include "streamcore/webaudio/deferred_task_handler.h"

namespace blink {

// static
scoped_refptr<AudioParam> AudioParam::Create(BaseAudioContext& context,
                                             AudioParamHandler::AudioParamType type,
                                             double default_value,
                                             AutomationRate rate,
                                             AutomationRateMode rate_mode,
                                             float min_value,
                                             float max_value) {
  auto handler = base::WrapRefCounted(
      new AudioParamHandler(context, type, default_value, rate, rate_mode, min_value, max_value));
  return base::WrapRefCounted(new AudioParam(context, std::move(handler)));
}

AudioParam::AudioParam(BaseAudioContext& context, scoped_refptr<AudioParamHandler> handler)
    : handler_(std::move(handler)), context_(&context), deferred_task_handler_(&context.GetDeferredTaskHandler()) {}

AudioParam::~AudioParam() {
  // The handler may be the last thing the render thread still uses.
  DeferredTaskHandler::GraphAutoLocker locker(*deferred_task_handler_);
  handler_ = nullptr;
}

double AudioParam::CurrentTime() const {
  return context_->currentTime();
}

void AudioParam::WarnIfOutsideRange(const std::string& param_method, float value) const {
  if (value < minValue() || value > maxValue()) {
    LOG(WARNING) << "Value '" << value << "'is outside range for param '" << param_method << "'.";
  }
}

void AudioParam::setValue(float value) {
  WarnIfOutsideRange("value", value);
  const double time = CurrentTime();
  WarnIfOutsideRange("setValueAtTime value", value);
  handler_->Timeline().SetValueAtTime(value, time);
  handler_->SetValue(value);
}

std::string AudioParam::automationRate() const {
  return handler_->GetAutomationRate() == AutomationRate::kAudio ? "a-rate" : "k-rate";
}

void AudioParam::setAutomationRate(const std::string& rate) {
  CHECK(!Handler().IsAutomationRateFixed()) << "!Handler().IsAutomationRateFixed()";
  if (rate == "a-rate") {
    handler_->SetAutomationRate(AutomationRate::kAudio);
  } else if (rate == "k-rate") {
    handler_->SetAutomationRate(AutomationRate::kControl);
  }
}

AudioParam* AudioParam::setValueAtTime(float value, double time) {
  WarnIfOutsideRange("setValueAtTime value", value);
  handler_->Timeline().SetValueAtTime(value, time);
  return this;
}

AudioParam* AudioParam::linearRampToValueAtTime(float value, double time) {
  WarnIfOutsideRange("linearRampToValueAtTime value", value);
  handler_->Timeline().LinearRampToValueAtTime(value, time, handler_->IntrinsicValue(), CurrentTime());
  return this;
}

AudioParam* AudioParam::exponentialRampToValueAtTime(float value, double time) {
  WarnIfOutsideRange("exponentialRampToValue value", value);
  handler_->Timeline().ExponentialRampToValueAtTime(value, time, handler_->IntrinsicValue(), CurrentTime());
  return this;
}

AudioParam* AudioParam::setTargetAtTime(float target, double time, double time_constant) {
  WarnIfOutsideRange("setTargetAtTime value", target);
  handler_->Timeline().SetTargetAtTime(target, time, time_constant);
  return this;
}

AudioParam* AudioParam::setValueCurveAtTime(const std::vector<float>& curve, double time, double duration) {
  for (float v : curve) {
    if (v < minValue() || v > maxValue()) {
      WarnIfOutsideRange("setValueCurveAtTime value", v);
      break;
    }
  }
  handler_->Timeline().SetValueCurveAtTime(curve, time, duration);
  return this;
}

AudioParam* AudioParam::cancelScheduledValues(double start_time) {
  handler_->Timeline().CancelScheduledValues(start_time);
  return this;
}

AudioParam* AudioParam::cancelAndHoldAtTime(double start_time) {
  handler_->Timeline().CancelAndHoldAtTime(start_time);
  return this;
}

}  // namespace blink
