// Copyright Orvo Studio authors.
#include "streamcore/webaudio/platform/audio/push_pull_fifo_metrics_reporter.h"

#include <cmath>
#include <string>

#include "base/functional/bind.h"
#include "base/metrics/histogram_functions.h"
#include "base/task/thread_pool.h"
#include "base/task/thread_pool/thread_pool_instance.h"

namespace blink {

PushPullFIFOMetricsReporter::PushPullFIFOMetricsReporter(const char* histogram_prefix)
    : histogram_prefix_(histogram_prefix) {}

void PushPullFIFOMetricsReporter::ReportCallback(base::TimeDelta fifo_delay, const PushPullFIFOMetrics& metrics) {
  ++sums_.callback_count;
  sums_.fifo_delay = sums_.fifo_delay + fifo_delay;  // TimeDelta addition saturates.
  sums_.underrun_count += metrics.underflow_count;
  sums_.underrun_frames += metrics.underflow_frames;
  sums_.overflow_count += metrics.overflow_count;
  sums_.overflow_frames += metrics.overflow_frames;
  if (sums_.callback_count >= kCallbacksPerReport) {
    Enqueue(Period::kIntervals);
  }
}

void PushPullFIFOMetricsReporter::Flush() {
  if (sums_.callback_count != 0) {
    Enqueue(Period::kShort);
  }
}

void PushPullFIFOMetricsReporter::Enqueue(Period period) {
  const Snapshot snapshot = sums_;
  sums_ = Snapshot{};
  if (!base::ThreadPoolInstance::Get()) {
    Record(histogram_prefix_, period, snapshot);
    return;
  }
  base::ThreadPool::PostTask(FROM_HERE, base::BindOnce(&Record, histogram_prefix_, period, snapshot));
}

// static
void PushPullFIFOMetricsReporter::Record(const char* prefix, Period period, Snapshot snapshot) {
  const std::string suffix = period == Period::kIntervals ? ".Intervals" : ".Short";
  const std::string base_name = std::string(prefix) + ".PushPullFIFO.";
  const double mean_delay_ms = snapshot.fifo_delay.InMillisecondsF() / snapshot.callback_count;
  base::UmaHistogramExactLinear(base_name + "FIFODelay" + suffix, static_cast<int>(std::lround(mean_delay_ms)),
                                1001);
  base::UmaHistogramCustomCounts(base_name + "UnderrunCount" + suffix, snapshot.underrun_count, 1, 1000, 50);
  base::UmaHistogramCustomCounts(base_name + "UnderrunFrames" + suffix, snapshot.underrun_frames, 1, 1000000, 50);
  base::UmaHistogramCustomCounts(base_name + "OverflowCount" + suffix, snapshot.overflow_count, 1, 1000, 50);
  base::UmaHistogramCustomCounts(base_name + "OverflowFrames" + suffix, snapshot.overflow_frames, 1, 1000000, 50);
}

}  // namespace blink
