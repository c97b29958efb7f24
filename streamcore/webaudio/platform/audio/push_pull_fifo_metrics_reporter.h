// Copyright Orvo Studio authors.
#ifndef STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PUSH_PULL_FIFO_METRICS_REPORTER_H_
#define STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PUSH_PULL_FIFO_METRICS_REPORTER_H_

// Turns a FIFO's per-callback delay and loss counts into usage histograms,
// in batches of 1000 callbacks ("...Intervals") plus a final short batch on
// Flush() ("...Short"). The histograms are recorded on the thread pool, never
// on the calling (real-time) thread, unless no pool exists yet.
// Threading: one thread (the FIFO's consumer).
// Ownership: borrows the prefix, which must outlive the reporter.

#include <cstdint>

#include "base/time/time.h"
#include "streamcore/webaudio/platform/audio/push_pull_fifo_metrics.h"

namespace blink {

class PushPullFIFOMetricsReporter {
 public:
  static constexpr int kCallbacksPerReport = 1000;

  explicit PushPullFIFOMetricsReporter(const char* histogram_prefix);
  PushPullFIFOMetricsReporter(const PushPullFIFOMetricsReporter&) = delete;
  PushPullFIFOMetricsReporter& operator=(const PushPullFIFOMetricsReporter&) = delete;

  void ReportCallback(base::TimeDelta fifo_delay, const PushPullFIFOMetrics& metrics);
  void Flush();

 private:
  enum class Period { kIntervals, kShort };
  struct Snapshot {
    int callback_count;
    base::TimeDelta fifo_delay;
    uint32_t underrun_count;
    uint32_t underrun_frames;
    uint32_t overflow_count;
    uint32_t overflow_frames;
  };
  static void Record(const char* prefix, Period period, Snapshot snapshot);
  void Enqueue(Period period);

  const char* const histogram_prefix_;
  Snapshot sums_{};
};

}  // namespace blink

#endif  // STREAMCORE_WEBAUDIO_PLATFORM_AUDIO_PUSH_PULL_FIFO_METRICS_REPORTER_H_
