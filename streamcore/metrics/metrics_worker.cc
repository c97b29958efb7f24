// Copyright Orvo Studio authors.
#include "streamcore/metrics/metrics_worker.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"

namespace streamcore {
namespace {

genapi::MetricsEvent NamedEvent(const char* name) {
  genapi::MetricsEvent event;
  event.event = name;
  return event;
}

}  // namespace

MetricsWorker::MetricsWorker(size_t batch_size,
                             std::unique_ptr<MetricsBatcherDelegate> batcher,
                             std::unique_ptr<MetricsIngestDelegate> ingester)
    : batch_size_(batch_size), batcher_(std::move(batcher)), ingester_(std::move(ingester)) {
  CHECK(batcher_) << "batcher_";
  CHECK(ingester_) << "ingester_";
  LOG(INFO) << "MetricsWorker: Initialized with batch size " << batch_size_;
  Initialize();
}

MetricsWorker::~MetricsWorker() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
}

void MetricsWorker::Initialize() {
  batcher_->Purge(true);
}

void MetricsWorker::AddEvent(genapi::MetricsEvent event, bool send_now, bool drain) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const base::Time now = base::Time::Now();
  last_event_time_ = now;
  if (event.timestamp == 0)
    event.timestamp = now.InMillisecondsSinceUnixEpoch();
  batcher_->AddEvent(std::move(event));
  if (send_now)
    Send(drain, /*heartbeat=*/false);
}

void MetricsWorker::Send(bool drain, bool heartbeat) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  drain_ = drain;
  ++requested_sends_;
  if (!in_flight_)
    ProcessSendQueue(heartbeat);
}

void MetricsWorker::Purge(bool keep_events) {
  batcher_->Purge(keep_events);
}

void MetricsWorker::AttachUserDataService(UserDataService* service) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (auto user = service->GetCurrentUser()) {
    had_user_ = true;
    batcher_->OnUserDataUpdated(user);
  }
  observer_registration_ = service->AddObserver(this);
  Send(/*drain=*/true, /*heartbeat=*/false);
}

void MetricsWorker::OnUserDataUpdated(const std::optional<genapi::User>& user) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const bool has_user = user.has_value();
  if (has_user != had_user_) {
    // The logout is batched and its send started while the batcher still
    // knows the user who signed out.
    if (has_user)
      AddEvent(NamedEvent("login"), /*send_now=*/false, /*drain=*/false);
    else
      AddEvent(NamedEvent("logout"), /*send_now=*/true, /*drain=*/true);
  }
  had_user_ = has_user;
  batcher_->OnUserDataUpdated(user);
}

void MetricsWorker::ProcessSendQueue(bool heartbeat) {
  if (requested_sends_ == 0)
    return;
  if (heartbeat && base::Time::Now() - last_event_time_ > kHeartbeatAfter)
    AddEvent(NamedEvent("heartbeat"), /*send_now=*/false, /*drain=*/false);
  if (ingester_->IsReady() && batcher_->IsReady()) {
    in_flight_ = true;
    if (batcher_->HasPendingEvents()) {
      const genapi::MetricsEventList* batch = batcher_->PrepareNextBatch(batch_size_);
      ingester_->IngestMetrics(*batch,
                               base::BindOnce(&MetricsWorker::OnSendComplete, weak_factory_.GetWeakPtr()));
      return;
    }
    --requested_sends_;
    in_flight_ = false;
    batcher_->MarkBatchSent();
    requested_sends_ = 0;
    return;
  }
  --requested_sends_;
  in_flight_ = false;
  batcher_->MarkBatchFailed();
  drain_ = false;
}

void MetricsWorker::OnSendComplete(bool success) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  --requested_sends_;
  in_flight_ = false;
  if (!success) {
    batcher_->MarkBatchFailed();
    drain_ = false;
    return;
  }
  batcher_->MarkBatchSent();
  if (batcher_->HasPendingEvents()) {
    if (drain_)
      ++requested_sends_;
  } else {
    requested_sends_ = 0;
  }
  ProcessSendQueue(/*heartbeat=*/false);
}

}  // namespace streamcore
