// Copyright Orvo Studio authors.
#ifndef STREAMCORE_METRICS_METRICS_SERVICE_H_
#define STREAMCORE_METRICS_METRICS_SERVICE_H_

// A front for a metrics worker on a task runner of the caller's choice:
// every call is posted to the worker. Events without a user id are ignored,
// as is everything after Shutdown().
//
// Threading: the owner's sequence; the worker lives on `task_runner`.
// Ownership: owns the worker, destroyed on its sequence at Shutdown() or
// with the service.

#include <cstddef>
#include <memory>

#include "base/memory/scoped_refptr.h"
#include "base/sequence_checker.h"
#include "base/task/sequenced_task_runner.h"
#include "base/threading/sequence_bound.h"
#include "streamcore/metrics/metrics_worker.h"

namespace streamcore {

class MetricsService {
 public:
  MetricsService(scoped_refptr<base::SequencedTaskRunner> task_runner,
                 size_t batch_size,
                 std::unique_ptr<MetricsBatcherDelegate> batcher,
                 std::unique_ptr<MetricsIngestDelegate> ingester);
  // With a memory batcher without prefs or session id.
  MetricsService(scoped_refptr<base::SequencedTaskRunner> task_runner,
                 size_t batch_size,
                 std::unique_ptr<MetricsIngestDelegate> ingester);
  MetricsService(const MetricsService&) = delete;
  MetricsService& operator=(const MetricsService&) = delete;
  ~MetricsService();

  void AddEvent(genapi::MetricsEvent event, bool send_now, bool drain);
  void Send(bool drain, bool heartbeat);
  void Purge(bool keep_events);
  void Shutdown();

 private:
  base::SequenceBound<MetricsWorker> worker_;
  bool shut_down_ = false;
  SEQUENCE_CHECKER(sequence_checker_);
};

}  // namespace streamcore

#endif  // STREAMCORE_METRICS_METRICS_SERVICE_H_
