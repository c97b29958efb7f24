// Copyright Orvo Studio authors.
#include "streamcore/metrics/metrics_service.h"

#include <utility>

#include "streamcore/metrics/memory_batcher_delegate.h"

namespace streamcore {

MetricsService::MetricsService(scoped_refptr<base::SequencedTaskRunner> task_runner,
                               size_t batch_size,
                               std::unique_ptr<MetricsBatcherDelegate> batcher,
                               std::unique_ptr<MetricsIngestDelegate> ingester)
    : worker_(std::move(task_runner), batch_size, std::move(batcher), std::move(ingester)) {}

MetricsService::MetricsService(scoped_refptr<base::SequencedTaskRunner> task_runner,
                               size_t batch_size,
                               std::unique_ptr<MetricsIngestDelegate> ingester)
    : MetricsService(std::move(task_runner),
                     batch_size,
                     std::make_unique<MemoryBatcherDelegate>(std::string(), std::string()),
                     std::move(ingester)) {}

MetricsService::~MetricsService() = default;

void MetricsService::AddEvent(genapi::MetricsEvent event, bool send_now, bool drain) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (shut_down_ || !event.user_id || event.user_id->empty())
    return;
  worker_.AsyncCall(&MetricsWorker::AddEvent).WithArgs(std::move(event), send_now, drain);
}

void MetricsService::Send(bool drain, bool heartbeat) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (shut_down_)
    return;
  worker_.AsyncCall(&MetricsWorker::Send).WithArgs(drain, heartbeat);
}

void MetricsService::Purge(bool keep_events) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (shut_down_)
    return;
  worker_.AsyncCall(&MetricsWorker::Purge).WithArgs(keep_events);
}

void MetricsService::Shutdown() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  shut_down_ = true;
  worker_.Reset();
}

}  // namespace streamcore
