// Copyright Orvo Studio authors.
#ifndef STREAMCORE_METRICS_MEMORY_BATCHER_DELEGATE_H_
#define STREAMCORE_METRICS_MEMORY_BATCHER_DELEGATE_H_

// The program's batcher: keeps every event in memory, in arrival order. A
// failed batch stays and is sent again first, topped up to the batch size.
// Batches form only while a signed-in user is known; the batch carries the
// user current when it is formed. Pending events are not bounded while
// nobody is signed in.
//
// Threading: the worker's sequence only.

#include <optional>
#include <string>

#include "streamcore/metrics/metrics_batcher_delegate.h"

namespace streamcore {

class MemoryBatcherDelegate : public MetricsBatcherDelegate {
 public:
  MemoryBatcherDelegate(std::string prefs_id, std::string session_id);
  ~MemoryBatcherDelegate() override;

  // MetricsBatcherDelegate:
  void AddEvent(genapi::MetricsEvent event) override;
  const genapi::MetricsEventList* PrepareNextBatch(size_t max_events) override;
  void MarkBatchSent() override;
  void MarkBatchFailed() override;
  // With `keep_events` nothing is dropped; without, the pending events and
  // the batch go.
  void Purge(bool keep_events) override;
  bool HasPendingEvents() const override;
  bool IsReady() const override;
  void OnUserDataUpdated(const std::optional<genapi::User>& user) override;

 private:
  const std::string prefs_id_;
  const std::string session_id_;
  std::optional<std::string> user_id_;
  genapi::MetricsEventList batch_;
  // Only its events are used.
  genapi::MetricsEventList pending_;
};

}  // namespace streamcore

#endif  // STREAMCORE_METRICS_MEMORY_BATCHER_DELEGATE_H_
