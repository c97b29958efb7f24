// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_AUDIO_PARAM_TIMELINE_H_
#define STREAMCORE_WEBAUDIO_AUDIO_PARAM_TIMELINE_H_

// The time-ordered automation events of one audio parameter (set value,
// linear and exponential ramps, target approach, value curves,
// cancellations) and their values per quantum or per frame, after the W3C
// automation rules. Invalid arguments are ignored, not reported; overlaps
// are caller errors that stop the process; events scheduled in the past
// start at the next rendered frame; events wholly in the past are dropped.
//
// Threading: scheduling on the main thread takes the events lock; the render
// thread only tries it and falls back to the default value when it is busy.

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "base/synchronization/lock.h"

namespace blink {

class AudioDestinationHandler;

class AudioParamTimeline {
 public:
  class ParamEvent {
   public:
    enum Type {
      kSetValue = 0,
      kLinearRampToValue = 1,
      kExponentialRampToValue = 2,
      kSetTarget = 3,
      kSetValueCurve = 4,
      kCancelValues = 5,
      kSetValueCurveEnd = 6,
      kLastType = 7,
    };

    static std::unique_ptr<ParamEvent> CreateSetValueEvent(float value, double time);
    static std::unique_ptr<ParamEvent> CreateLinearRampEvent(float value, double time, float initial_value,
                                                             double call_time);
    static std::unique_ptr<ParamEvent> CreateExponentialRampEvent(float value, double time, float initial_value,
                                                                  double call_time);
    static std::unique_ptr<ParamEvent> CreateSetTargetEvent(float value, double time, double time_constant);
    static std::unique_ptr<ParamEvent> CreateSetValueCurveEvent(const std::vector<float>& curve, double time,
                                                                double duration);
    static std::unique_ptr<ParamEvent> CreateSetValueCurveEndEvent(float value, double time);
    static std::unique_ptr<ParamEvent> CreateCancelValuesEvent(double time, std::unique_ptr<ParamEvent> saved_event);
    static std::unique_ptr<ParamEvent> CreateGeneralEvent(const ParamEvent& event);

    Type GetType() const { return type_; }
    float Value() const { return value_; }
    double Time() const { return time_; }
    void SetTime(double time) { time_ = time; }
    float InitialValue() const { return initial_value_; }
    double CallTime() const { return call_time_; }
    double TimeConstant() const { return time_constant_; }
    double Duration() const { return duration_; }
    const std::vector<float>& Curve() const { return curve_; }
    double CurvePointsPerSecond() const { return curve_points_per_second_; }
    float CurveEndValue() const { return curve_end_value_; }
    ParamEvent* SavedEvent() const { return saved_event_.get(); }
    bool HasDefaultCancelledValue() const { return has_default_cancelled_value_; }
    // A curve cancelled midway: it ends at `duration` with `end_value`.
    void ShortenCurve(double duration, float end_value) {
      duration_ = duration;
      curve_end_value_ = end_value;
    }
    void SetCancelledValue(float value) {
      value_ = value;
      has_default_cancelled_value_ = true;
    }

   private:
    ParamEvent(Type type, float value, double time);

    Type type_;
    float value_;
    double time_;
    float initial_value_ = 0;
    double call_time_ = 0;
    double time_constant_ = 0;
    double duration_ = 0;
    std::vector<float> curve_;
    double curve_points_per_second_ = 0;
    float curve_end_value_ = 0;
    std::unique_ptr<ParamEvent> saved_event_;
    bool has_default_cancelled_value_ = false;
  };

  AudioParamTimeline() = default;
  AudioParamTimeline(const AudioParamTimeline&) = delete;
  AudioParamTimeline& operator=(const AudioParamTimeline&) = delete;

  // Main thread.
  void SetValueAtTime(float value, double time);
  void LinearRampToValueAtTime(float value, double time, float initial_value, double call_time);
  void ExponentialRampToValueAtTime(float value, double time, float initial_value, double call_time);
  void SetTargetAtTime(float target, double time, double time_constant);
  void SetValueCurveAtTime(const std::vector<float>& curve, double time, double duration);
  void CancelScheduledValues(double cancel_time);
  void CancelAndHoldAtTime(double cancel_time);

  // Render thread (try-locks only).
  bool HasValues(size_t current_frame, double sample_rate, unsigned render_quantum_frames);
  std::pair<bool, float> ValueForContextTime(size_t current_frame, double sample_rate, float default_value,
                                             float min_value, float max_value, unsigned render_quantum_frames);
  float ValuesForFrameRange(size_t start_frame, size_t end_frame, float default_value, float* values,
                            unsigned number_of_values, double sample_rate, double control_rate, float min_value,
                            float max_value, unsigned render_quantum_frames);

  size_t EventCountForTesting();

  static float LinearRampAtTime(double t, float value1, double time1, float value2, double time2);
  static float ExponentialRampAtTime(double t, float value1, double time1, float value2, double time2);
  static float TargetValueAtTime(double t, float value1, double time1, float value2, float time_constant);
  static float ValueCurveAtTime(double t, double time1, double duration, const float* curve_data,
                                unsigned curve_length);

 private:
  void InsertEvent(std::unique_ptr<ParamEvent> event);
  void RemoveCancelledEvents(size_t first_event_to_remove);
  float ValuesForFrameRangeImpl(size_t start_frame, size_t end_frame, float default_value, float* values,
                                unsigned number_of_values, double sample_rate, double control_rate,
                                unsigned render_quantum_frames);

  std::vector<std::unique_ptr<ParamEvent>> events_;
  std::set<ParamEvent*> new_events_;
  base::Lock events_lock_;
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_AUDIO_PARAM_TIMELINE_H_
