// Copyright Orvo Studio authors.
#ifndef STREAMCORE_METRICS_METRICS_WORKER_H_
#define STREAMCORE_METRICS_METRICS_WORKER_H_

// Turns single metrics events into batches for the metrics ingest. Events
// are stamped when they are added; each Send() asks for at least one batch,
// and with `drain` batches follow each other until no events remain. A
// failure, or a missing user or access token, ends a drain; the failed batch
// goes first next time. Nothing is retried on a timer of its own: the next
// Send() retries. The worker follows the signed-in user through the
// user-data service and adds "login", "logout" and, on a heartbeat send
// after 295 s without events, "heartbeat" events of its own.
//
// Threading: one sequence for the worker, its delegates and callbacks; the
// user-data service tells it on the sequence it attached on.
// Ownership: owns both delegates; the observer registration keeps a
// reference to the user-data service. Events still pending when it is
// destroyed are lost.

#include <cstddef>
#include <memory>
#include <optional>

#include "base/functional/callback_helpers.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/time/time.h"
#include "streamcore/genapi/metrics_event.h"
#include "streamcore/metrics/metrics_batcher_delegate.h"
#include "streamcore/metrics/metrics_ingest_delegate.h"
#include "streamcore/user_data_service.h"

namespace streamcore {

class MetricsWorker : public UserDataService::Observer {
 public:
  static constexpr base::TimeDelta kHeartbeatAfter = base::Seconds(295);

  MetricsWorker(size_t batch_size,
                std::unique_ptr<MetricsBatcherDelegate> batcher,
                std::unique_ptr<MetricsIngestDelegate> ingester);
  MetricsWorker(const MetricsWorker&) = delete;
  MetricsWorker& operator=(const MetricsWorker&) = delete;
  ~MetricsWorker() override;

  // UserDataService::Observer:
  void OnUserDataUpdated(const std::optional<genapi::User>& user) override;

  void Initialize();
  void AddEvent(genapi::MetricsEvent event, bool send_now, bool drain);
  void Send(bool drain, bool heartbeat);
  void Purge(bool keep_events);
  // Reads the current user, follows later changes and asks for a send.
  void AttachUserDataService(UserDataService* service);

 private:
  void ProcessSendQueue(bool heartbeat);
  void OnSendComplete(bool success);

  base::ScopedClosureRunner observer_registration_;
  const size_t batch_size_;
  const std::unique_ptr<MetricsBatcherDelegate> batcher_;
  const std::unique_ptr<MetricsIngestDelegate> ingester_;
  base::Time last_event_time_;
  bool had_user_ = false;
  int requested_sends_ = 0;
  bool in_flight_ = false;
  bool drain_ = false;
  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<MetricsWorker> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_METRICS_METRICS_WORKER_H_
