// Copyright Orvo Studio authors.
#ifndef STREAMCORE_METRICS_METRICS_BATCHER_DELEGATE_H_
#define STREAMCORE_METRICS_METRICS_BATCHER_DELEGATE_H_

// Holds metrics events and forms the next batch for the metrics worker. The
// batch stays owned by the batcher until it is marked sent or failed.
//
// Threading: the worker's sequence only.

#include <cstddef>
#include <optional>

#include "streamcore/genapi/metrics_event.h"
#include "streamcore/genapi/metrics_event_list.h"
#include "streamcore/genapi/user.h"

namespace streamcore {

class MetricsBatcherDelegate {
 public:
  virtual ~MetricsBatcherDelegate() = default;

  virtual void AddEvent(genapi::MetricsEvent event) = 0;
  // At most `max_events` events; owned by the batcher.
  virtual const genapi::MetricsEventList* PrepareNextBatch(size_t max_events) = 0;
  virtual void MarkBatchSent() = 0;
  virtual void MarkBatchFailed() = 0;
  virtual void Purge(bool keep_events) = 0;
  virtual bool HasPendingEvents() const = 0;
  virtual bool IsReady() const = 0;
  virtual void OnUserDataUpdated(const std::optional<genapi::User>& user) = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_METRICS_METRICS_BATCHER_DELEGATE_H_
