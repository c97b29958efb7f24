// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_param_timeline.h"

#include <algorithm>
#include <cmath>

#include "base/check.h"
#include "streamcore/webaudio/platform/audio/audio_utilities.h"

namespace blink {

namespace {

using ParamEvent = AudioParamTimeline::ParamEvent;

// The float nearest e^-10: a target approach this close has converged.
constexpr float kSetTargetThreshold = 4.539993e-5f;
constexpr double kSetTargetZeroThreshold = 4.539993e-5;
constexpr double kSmallestNormalFloat = 1.1754943508222875e-38;

bool IsNonNegativeAudioParamTime(double time) {
  return time >= 0;  // False for NaN too.
}

// Whether a set target starting at `time1` from `value` towards `target` has
// converged at `current_frame`.
bool HasSetTargetConverged(float value, float target, double current_time, double time1, double time_constant) {
  return current_time > time1 + 10 * time_constant ||
         (target == 0 && std::fabs(value) < kSetTargetZeroThreshold) ||
         (target != 0 && std::fabs(target - value) < kSetTargetThreshold * std::fabs(value));
}

}  // namespace

// ---- ParamEvent ------------------------------------------------------------

ParamEvent::ParamEvent(Type type, float value, double time) : type_(type), value_(value), time_(time) {}

std::unique_ptr<ParamEvent> ParamEvent::CreateSetValueEvent(float value, double time) {
  return std::unique_ptr<ParamEvent>(new ParamEvent(kSetValue, value, time));
}

std::unique_ptr<ParamEvent> ParamEvent::CreateLinearRampEvent(float value, double time, float initial_value,
                                                              double call_time) {
  std::unique_ptr<ParamEvent> event(new ParamEvent(kLinearRampToValue, value, time));
  event->initial_value_ = initial_value;
  event->call_time_ = call_time;
  return event;
}

std::unique_ptr<ParamEvent> ParamEvent::CreateExponentialRampEvent(float value, double time, float initial_value,
                                                                   double call_time) {
  std::unique_ptr<ParamEvent> event(new ParamEvent(kExponentialRampToValue, value, time));
  event->initial_value_ = initial_value;
  event->call_time_ = call_time;
  return event;
}

std::unique_ptr<ParamEvent> ParamEvent::CreateSetTargetEvent(float value, double time, double time_constant) {
  std::unique_ptr<ParamEvent> event(new ParamEvent(kSetTarget, value, time));
  event->time_constant_ = time_constant;
  return event;
}

std::unique_ptr<ParamEvent> ParamEvent::CreateSetValueCurveEvent(const std::vector<float>& curve, double time,
                                                                 double duration) {
  std::unique_ptr<ParamEvent> event(new ParamEvent(kSetValueCurve, 0, time));
  event->curve_ = curve;
  event->duration_ = duration;
  event->curve_points_per_second_ = (curve.size() - 1) / duration;
  event->curve_end_value_ = curve.back();
  return event;
}

std::unique_ptr<ParamEvent> ParamEvent::CreateSetValueCurveEndEvent(float value, double time) {
  return std::unique_ptr<ParamEvent>(new ParamEvent(kSetValueCurveEnd, value, time));
}

std::unique_ptr<ParamEvent> ParamEvent::CreateCancelValuesEvent(double time, std::unique_ptr<ParamEvent> saved_event) {
  std::unique_ptr<ParamEvent> event(new ParamEvent(kCancelValues, 0, time));
  event->saved_event_ = std::move(saved_event);
  return event;
}

std::unique_ptr<ParamEvent> ParamEvent::CreateGeneralEvent(const ParamEvent& e) {
  std::unique_ptr<ParamEvent> event(new ParamEvent(e.type_, e.value_, e.time_));
  event->initial_value_ = e.initial_value_;
  event->call_time_ = e.call_time_;
  event->time_constant_ = e.time_constant_;
  event->duration_ = e.duration_;
  event->curve_ = e.curve_;
  event->curve_points_per_second_ = e.curve_points_per_second_;
  event->curve_end_value_ = e.curve_end_value_;
  event->has_default_cancelled_value_ = e.has_default_cancelled_value_;
  if (e.saved_event_) {
    event->saved_event_ = CreateGeneralEvent(*e.saved_event_);
  }
  return event;
}

// ---- Value formulas ----------------------------------------------------------

float AudioParamTimeline::LinearRampAtTime(double t, float value1, double time1, float value2, double time2) {
  return static_cast<float>(value1 + (value2 - value1) * (t - time1) / (time2 - time1));
}

float AudioParamTimeline::ExponentialRampAtTime(double t, float value1, double time1, float value2, double time2) {
  if (value1 == 0 || std::signbit(value1) != std::signbit(value2)) {
    return value1;
  }
  return static_cast<float>(value1 * std::pow(value2 / value1, (t - time1) / (time2 - time1)));
}

float AudioParamTimeline::TargetValueAtTime(double t, float value1, double time1, float value2,
                                            float time_constant) {
  return static_cast<float>(value2 + (value1 - value2) * std::exp(-(t - time1) / time_constant));
}

float AudioParamTimeline::ValueCurveAtTime(double t, double time1, double duration, const float* curve_data,
                                           unsigned curve_length) {
  const double x = (t - time1) * ((curve_length - 1) / duration);
  const unsigned k = std::min(static_cast<unsigned>(x), curve_length - 1);
  const float c0 = curve_data[k];
  const float c1 = curve_data[std::min(k + 1, curve_length - 1)];
  return static_cast<float>(c0 + (c1 - c0) * std::min(1.0, x - k));
}

// ---- Scheduling ----------------------------------------------------------------

void AudioParamTimeline::SetValueAtTime(float value, double time) {
  base::AutoLock locked(events_lock_);
  if (!IsNonNegativeAudioParamTime(time)) {
    return;
  }
  InsertEvent(ParamEvent::CreateSetValueEvent(value, time));
}

void AudioParamTimeline::LinearRampToValueAtTime(float value, double time, float initial_value, double call_time) {
  base::AutoLock locked(events_lock_);
  if (!IsNonNegativeAudioParamTime(time)) {
    return;
  }
  InsertEvent(ParamEvent::CreateLinearRampEvent(value, time, initial_value, call_time));
}

void AudioParamTimeline::ExponentialRampToValueAtTime(float value, double time, float initial_value,
                                                      double call_time) {
  base::AutoLock locked(events_lock_);
  if (!IsNonNegativeAudioParamTime(time)) {
    return;
  }
  CHECK(value) << "value";
  InsertEvent(ParamEvent::CreateExponentialRampEvent(value, time, initial_value, call_time));
}

void AudioParamTimeline::SetTargetAtTime(float target, double time, double time_constant) {
  base::AutoLock locked(events_lock_);
  if (!IsNonNegativeAudioParamTime(time) || !(time_constant >= 0)) {
    return;
  }
  // A zero time constant jumps at once: a set value does exactly that.
  InsertEvent(time_constant == 0 ? ParamEvent::CreateSetValueEvent(target, time)
                                 : ParamEvent::CreateSetTargetEvent(target, time, time_constant));
}

void AudioParamTimeline::SetValueCurveAtTime(const std::vector<float>& curve, double time, double duration) {
  base::AutoLock locked(events_lock_);
  if (!IsNonNegativeAudioParamTime(time) || !(duration > 0)) {
    return;
  }
  CHECK(curve.size() >= 2) << "curve.size() >= 2";
  InsertEvent(ParamEvent::CreateSetValueCurveEvent(curve, time, duration));
  InsertEvent(ParamEvent::CreateSetValueCurveEndEvent(curve.back(), time + duration));
}

void AudioParamTimeline::InsertEvent(std::unique_ptr<ParamEvent> event) {
  const ParamEvent::Type type = event->GetType();
  if (events_.empty() && (type == ParamEvent::kLinearRampToValue || type == ParamEvent::kExponentialRampToValue)) {
    // A ramp needs a starting point.
    auto start = ParamEvent::CreateSetValueEvent(event->InitialValue(), 0);
    new_events_.insert(start.get());
    events_.push_back(std::move(start));
  }
  const double time = event->Time();
  size_t insert_at = events_.size();
  if (!events_.empty() && events_.back()->Time() > time) {
    insert_at = static_cast<size_t>(
        std::upper_bound(events_.begin(), events_.end(), time,
                         [](double t, const std::unique_ptr<ParamEvent>& e) { return t < e->Time(); }) -
        events_.begin());
  }
  // Overlap rules, walking back from the insertion point.
  for (size_t i = insert_at; i > 0; --i) {
    const ParamEvent& old = *events_[i - 1];
    const ParamEvent::Type old_type = old.GetType();
    if (old_type == ParamEvent::kCancelValues || old_type == ParamEvent::kSetValueCurveEnd) {
      continue;
    }
    if (type == ParamEvent::kSetValueCurve) {
      if (old_type == ParamEvent::kSetValueCurve) {
        const bool overlap =
            time < old.Time() + old.Duration() && old.Time() < time + event->Duration();
        CHECK(!overlap) << "!overlap";
      } else {
        CHECK(false) << "false";
      }
    } else if (old_type == ParamEvent::kSetValueCurve) {
      const double end_time = old.Time() + old.Duration();
      CHECK(type == ParamEvent::kSetValueCurveEnd || time < old.Time() || time >= end_time)
          << "event->GetType() == ParamEvent::kSetValueCurveEnd || event->Time() < events_[i]->Time() || "
             "event->Time() >= end_time";
    }
    if (old.Time() < time) {
      break;
    }
  }
  new_events_.insert(event.get());
  events_.insert(events_.begin() + static_cast<ptrdiff_t>(insert_at), std::move(event));
}

void AudioParamTimeline::RemoveCancelledEvents(size_t first_event_to_remove) {
  for (size_t i = first_event_to_remove; i < events_.size(); ++i) {
    new_events_.erase(events_[i].get());
  }
  events_.erase(events_.begin() + static_cast<ptrdiff_t>(first_event_to_remove), events_.end());
}

void AudioParamTimeline::CancelScheduledValues(double cancel_time) {
  base::AutoLock locked(events_lock_);
  if (!IsNonNegativeAudioParamTime(cancel_time)) {
    return;
  }
  for (size_t i = 0; i < events_.size(); ++i) {
    const ParamEvent& e = *events_[i];
    if (e.Time() >= cancel_time ||
        (e.GetType() == ParamEvent::kSetValueCurve && e.Time() <= cancel_time &&
         cancel_time < e.Time() + e.Duration())) {
      RemoveCancelledEvents(i);
      return;
    }
  }
}

void AudioParamTimeline::CancelAndHoldAtTime(double cancel_time) {
  base::AutoLock locked(events_lock_);
  if (!IsNonNegativeAudioParamTime(cancel_time) || events_.empty()) {
    return;
  }
  size_t i = 0;
  while (i < events_.size() && events_[i]->Time() <= cancel_time) {
    ++i;
  }
  size_t cancelled_index;
  if (i > 0 && (events_[i - 1]->GetType() == ParamEvent::kSetTarget ||
                events_[i - 1]->GetType() == ParamEvent::kSetValueCurve)) {
    cancelled_index = i - 1;
  } else if (i == events_.size()) {
    return;
  } else {
    cancelled_index = i;
  }
  const ParamEvent& cancelled = *events_[cancelled_index];
  switch (cancelled.GetType()) {
    case ParamEvent::kLinearRampToValue:
    case ParamEvent::kExponentialRampToValue: {
      std::unique_ptr<ParamEvent> saved = ParamEvent::CreateGeneralEvent(cancelled);
      RemoveCancelledEvents(cancelled_index);
      InsertEvent(ParamEvent::CreateCancelValuesEvent(cancel_time, std::move(saved)));
      break;
    }
    case ParamEvent::kSetTarget:
      if (cancelled.Time() < cancel_time) {
        RemoveCancelledEvents(cancelled_index + 1);
        InsertEvent(ParamEvent::CreateCancelValuesEvent(cancel_time, nullptr));
      } else {
        RemoveCancelledEvents(cancelled_index);
      }
      break;
    case ParamEvent::kSetValueCurve: {
      const double start = cancelled.Time();
      const double end = start + cancelled.Duration();
      if (start < cancel_time && cancel_time <= end) {
        const float end_value = ValueCurveAtTime(cancel_time, start, cancelled.Duration(), cancelled.Curve().data(),
                                                 static_cast<unsigned>(cancelled.Curve().size()));
        // The shortened curve keeps its points per second and ends at the
        // value it has reached, which then holds.
        std::unique_ptr<ParamEvent> shortened = ParamEvent::CreateGeneralEvent(cancelled);
        shortened->ShortenCurve(cancel_time - start, end_value);
        RemoveCancelledEvents(cancelled_index);
        new_events_.insert(shortened.get());
        events_.push_back(std::move(shortened));
        InsertEvent(ParamEvent::CreateSetValueEvent(end_value, cancel_time));
      } else if (cancel_time > end) {
        RemoveCancelledEvents(cancelled_index + 1);
      } else {
        RemoveCancelledEvents(cancelled_index);
      }
      break;
    }
    default:
      RemoveCancelledEvents(cancelled_index);
      break;
  }
}

size_t AudioParamTimeline::EventCountForTesting() {
  base::AutoLock locked(events_lock_);
  return events_.size();
}

// ---- Rendering -------------------------------------------------------------------

bool AudioParamTimeline::HasValues(size_t current_frame, double sample_rate, unsigned render_quantum_frames) {
  if (!events_lock_.Try()) {
    return true;  // The main thread is inserting: keep per-frame values on.
  }
  bool result;
  const double quantum_end_time = (current_frame + render_quantum_frames) / sample_rate;
  if (events_.empty()) {
    result = false;
  } else if (events_[0]->Time() > quantum_end_time &&
             (events_[0]->GetType() == ParamEvent::kSetValue || events_[0]->GetType() == ParamEvent::kSetTarget ||
              events_[0]->GetType() == ParamEvent::kSetValueCurve)) {
    result = false;
  } else if (events_.size() >= 2) {
    result = true;
  } else {
    const ParamEvent& e = *events_[0];
    const double current_time = current_frame / sample_rate;
    switch (e.GetType()) {
      case ParamEvent::kSetTarget:
        result = e.Time() <= quantum_end_time;
        break;
      case ParamEvent::kSetValueCurve:
        result = e.Time() <= current_time && current_time < e.Time() + e.Duration();
        break;
      default:
        result = e.Time() >= current_time;
        break;
    }
  }
  events_lock_.Release();
  return result;
}

std::pair<bool, float> AudioParamTimeline::ValueForContextTime(size_t current_frame, double sample_rate,
                                                               float default_value, float, float,
                                                               unsigned render_quantum_frames) {
  if (!events_lock_.Try()) {
    return {false, default_value};
  }
  if (events_.empty() || !(sample_rate > 0) || events_[0]->Time() > current_frame / sample_rate) {
    events_lock_.Release();
    return {false, default_value};
  }
  float value;
  ValuesForFrameRangeImpl(current_frame, current_frame + 1, default_value, &value, 1, sample_rate,
                          sample_rate / render_quantum_frames, render_quantum_frames);
  events_lock_.Release();
  return {true, value};
}

float AudioParamTimeline::ValuesForFrameRange(size_t start_frame, size_t end_frame, float default_value,
                                              float* values, unsigned number_of_values, double sample_rate,
                                              double control_rate, float min_value, float max_value,
                                              unsigned render_quantum_frames) {
  if (!events_lock_.Try()) {
    std::fill(values, values + number_of_values, default_value);
    return default_value;
  }
  const float last = ValuesForFrameRangeImpl(start_frame, end_frame, default_value, values, number_of_values,
                                             sample_rate, control_rate, render_quantum_frames);
  for (unsigned i = 0; i < number_of_values; ++i) {
    values[i] = std::clamp(values[i], min_value, max_value);
  }
  events_lock_.Release();
  return last;
}

float AudioParamTimeline::ValuesForFrameRangeImpl(size_t start_frame, size_t end_frame, float default_value,
                                                  float* values, unsigned number_of_values, double sample_rate,
                                                  double control_rate, unsigned render_quantum_frames) {
  if (events_.empty() || events_[0]->Time() >= end_frame / sample_rate) {
    std::fill(values, values + number_of_values, default_value);
    return default_value;
  }
  const double current_time = start_frame / sample_rate;
  // Events scheduled in the past start now.
  if (!new_events_.empty()) {
    bool moved = false;
    for (ParamEvent* e : new_events_) {
      if (e->Time() < current_time) {
        e->SetTime(current_time);
        moved = true;
      }
    }
    if (moved) {
      std::stable_sort(events_.begin(), events_.end(),
                       [](const auto& a, const auto& b) { return a->Time() < b->Time(); });
    }
    new_events_.clear();
  }
  // Everything in the past: the last event's value holds.
  const ParamEvent& last_event = *events_.back();
  if (current_time > last_event.Time() + 1.5 * render_quantum_frames / sample_rate) {
    bool continue_with_target = false;
    if (last_event.GetType() == ParamEvent::kSetTarget) {
      if (HasSetTargetConverged(default_value, last_event.Value(), current_time, last_event.Time(),
                                last_event.TimeConstant())) {
        default_value = last_event.Value();
      } else {
        continue_with_target = true;
      }
    }
    if (!continue_with_target) {
      std::fill(values, values + number_of_values, default_value);
      events_.erase(events_.begin(), events_.end() - 1);
      return default_value;
    }
  }

  size_t current_frame = start_frame;
  unsigned write_index = 0;
  float value = default_value;
  // The first event in the future: the default holds until it.
  if (events_[0]->Time() > current_time) {
    const size_t first_frame = static_cast<size_t>(std::ceil(events_[0]->Time() * sample_rate));
    const unsigned fill = static_cast<unsigned>(
        std::min<size_t>(std::min(first_frame, end_frame) - start_frame, number_of_values));
    std::fill(values, values + fill, default_value);
    write_index = fill;
    current_frame += fill;
  }

  // Writes `v` from the write index up to `fill_to`.
  auto hold_until = [&values, &write_index](unsigned fill_to, float v) {
    for (; write_index < fill_to; ++write_index) {
      values[write_index] = v;
    }
  };

  size_t last_skipped = 0;
  for (size_t i = 0; i < events_.size() && write_index < number_of_values; ++i) {
    ParamEvent* event = events_[i].get();
    ParamEvent* next = i + 1 < events_.size() ? events_[i + 1].get() : nullptr;
    if (next && next->Time() < current_frame / sample_rate) {
      const double event_frame = event->Time() * sample_rate;
      const bool is_current = (event->GetType() == ParamEvent::kSetValue ||
                               event->GetType() == ParamEvent::kSetValueCurveEnd) &&
                              event_frame > current_frame - 1.0 && event_frame <= current_frame;
      if (!is_current) {
        last_skipped = i;
        continue;
      }
    }
    ParamEvent::Type next_type = next ? next->GetType() : ParamEvent::kLastType;
    // A target followed by a ramp: the ramp starts where the approach got to.
    if (event->GetType() == ParamEvent::kSetTarget &&
        (next_type == ParamEvent::kLinearRampToValue || next_type == ParamEvent::kExponentialRampToValue)) {
      const double t0 = event->Time();
      if (std::fabs(2 * sample_rate * t0 - 2.0 * current_frame + 1) <= 1) {
        value = event->Value() + (value - event->Value()) *
                                     static_cast<float>(std::exp(-(current_frame / sample_rate - t0) /
                                                                 event->TimeConstant()));
      } else {
        value += (event->Value() - value) *
                 static_cast<float>(audio_utilities::DiscreteTimeConstantForSampleRate(event->TimeConstant(),
                                                                                       control_rate));
      }
      events_[i] = ParamEvent::CreateSetValueEvent(value, current_frame / sample_rate);
      event = events_[i].get();
    }
    float value1 = event->Value();
    const double time1 = event->Time();
    float value2 = next ? next->Value() : value1;
    double time2 = next ? next->Time() : end_frame / sample_rate + 1;
    // A ramp cancelled midway ends at the cancel time with its value there.
    if (next && next->GetType() == ParamEvent::kCancelValues && next->SavedEvent()) {
      const ParamEvent::Type t = event->GetType();
      if (t == ParamEvent::kSetValue || t == ParamEvent::kLinearRampToValue ||
          t == ParamEvent::kExponentialRampToValue || t == ParamEvent::kCancelValues ||
          t == ParamEvent::kSetValueCurveEnd) {
        const ParamEvent* saved = next->SavedEvent();
        time2 = next->Time();
        next_type = saved->GetType();
        if (!next->HasDefaultCancelledValue()) {
          const float held = saved->GetType() == ParamEvent::kLinearRampToValue
                                 ? LinearRampAtTime(next->Time(), value1, time1, saved->Value(), saved->Time())
                                 : ExponentialRampAtTime(next->Time(), value1, time1, saved->Value(),
                                                         saved->Time());
          next->SetCancelledValue(held);
        }
        value2 = next->Value();
      }
    }
    const size_t fill_to_end_frame =
        end_frame > time2 * sample_rate ? static_cast<size_t>(std::ceil(time2 * sample_rate)) : end_frame;
    const unsigned fill_to_frame = static_cast<unsigned>(
        std::min<size_t>(fill_to_end_frame > start_frame ? fill_to_end_frame - start_frame : 0, number_of_values));

    if (next_type == ParamEvent::kLinearRampToValue) {
      const double span = time2 - time1;
      const float k = span <= kSmallestNormalFloat ? 0.0f : static_cast<float>(1.0 / span);
      for (; write_index < fill_to_frame; ++write_index, ++current_frame) {
        const float x = static_cast<float>((current_frame / sample_rate - time1) * k);
        value = value1 + (value2 - value1) * x;
        values[write_index] = value;
      }
    } else if (next_type == ParamEvent::kExponentialRampToValue) {
      if (value1 * value2 <= 0 || time1 >= time2) {
        hold_until(fill_to_frame, value1);
        value = value1;
      } else {
        const float multiplier =
            std::pow(value2 / value1, static_cast<float>(1.0 / ((time2 - time1) * sample_rate)));
        double v = value1 * std::pow(static_cast<double>(value2) / value1,
                                     (current_frame / sample_rate - time1) / (time2 - time1));
        for (; write_index < fill_to_frame; ++write_index, ++current_frame) {
          values[write_index] = static_cast<float>(v);
          v *= multiplier;
        }
        if (write_index >= 1) {
          value = values[write_index - 1];
        }
        if (current_frame > time2 * sample_rate - 0.5) {
          value = value2;
        }
      }
    } else {
      switch (event->GetType()) {
        case ParamEvent::kSetValue:
        case ParamEvent::kSetValueCurveEnd:
        case ParamEvent::kLinearRampToValue:
        case ParamEvent::kExponentialRampToValue:
          value = value1;
          hold_until(fill_to_frame, value);
          current_frame = fill_to_end_frame;
          break;
        case ParamEvent::kCancelValues: {
          float hold = event->HasDefaultCancelledValue() ? event->Value() : value;
          if (!event->HasDefaultCancelledValue() && i > 0 &&
              events_[i - 1]->GetType() == ParamEvent::kSetTarget &&
              current_frame >= time1 * sample_rate && current_frame < time1 * sample_rate + 1) {
            const ParamEvent& target = *events_[i - 1];
            hold += (target.Value() - hold) *
                    static_cast<float>(audio_utilities::DiscreteTimeConstantForSampleRate(
                        static_cast<float>(target.TimeConstant()), control_rate));
          }
          value = hold;
          hold_until(fill_to_frame, value);
          current_frame = fill_to_end_frame;
          break;
        }
        case ParamEvent::kSetTarget: {
          const float target = value1;
          const double time_constant = static_cast<float>(event->TimeConstant());
          const float d =
              static_cast<float>(audio_utilities::DiscreteTimeConstantForSampleRate(time_constant, control_rate));
          if (current_frame >= time1 * sample_rate && current_frame < time1 * sample_rate + 1) {
            value = target + (value - target) *
                                 static_cast<float>(std::exp(-(current_frame / sample_rate - time1) / time_constant));
          } else {
            value += (target - value) * d;
          }
          if (HasSetTargetConverged(value, target, current_frame / sample_rate, time1, time_constant)) {
            const unsigned written = fill_to_frame > write_index ? fill_to_frame - write_index : 0;
            std::fill(values + write_index, values + write_index + written, target);
            write_index += written;
            current_frame += written;
          } else {
            for (; write_index < fill_to_frame; ++write_index) {
              values[write_index] = value;
              value += (target - value) * d;
            }
            if (write_index > 0) {
              value = values[write_index - 1];
            }
            current_frame = fill_to_end_frame;
          }
          break;
        }
        case ParamEvent::kSetValueCurve: {
          const std::vector<float>& curve = event->Curve();
          const double duration = event->Duration();
          if (curve.empty() || duration <= 0 || sample_rate <= 0) {
            hold_until(fill_to_frame, value);
            current_frame = fill_to_end_frame;
            break;
          }
          const size_t curve_end_frame =
              std::min(end_frame, static_cast<size_t>(std::ceil(sample_rate * (time1 + duration))));
          const unsigned curve_fill_to = static_cast<unsigned>(std::min<size_t>(
              curve_end_frame > start_frame ? curve_end_frame - start_frame : 0, number_of_values));
          const double points_per_frame = event->CurvePointsPerSecond() / sample_rate;
          double virtual_index = time1 < current_frame / sample_rate
                                     ? (current_frame - time1 * sample_rate) * points_per_frame
                                     : 0;
          const unsigned n = static_cast<unsigned>(curve.size());
          const unsigned limit = std::min(curve_fill_to, fill_to_frame);
          for (unsigned j = 0; write_index < limit; ++write_index, ++j) {
            const double position = virtual_index + j * points_per_frame;
            const unsigned k = std::min(static_cast<unsigned>(position), n - 1);
            const float c0 = curve[k];
            const float c1 = curve[std::min(k + 1, n - 1)];
            values[write_index] = c0 + (c1 - c0) * static_cast<float>(std::min(1.0, position - k));
          }
          if (write_index < fill_to_frame) {
            hold_until(fill_to_frame, event->CurveEndValue());
            value = event->CurveEndValue();
          } else {
            value = write_index > 0 ? values[write_index - 1] : event->CurveEndValue();
          }
          current_frame = start_frame + fill_to_frame;
          break;
        }
        default:
          CHECK(false) << "unknown automation event";
      }
    }
  }
  if (last_skipped > 0) {
    // Drop events wholly behind us, keeping the one that still sets the
    // starting value and never the last event.
    const size_t remove = std::min(last_skipped - 1, events_.size() - 1);
    events_.erase(events_.begin(), events_.begin() + static_cast<ptrdiff_t>(remove));
  }
  std::fill(values + write_index, values + number_of_values, value);
  return values[number_of_values - 1];
}

}  // namespace blink
