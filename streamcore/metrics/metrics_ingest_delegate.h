// Copyright Orvo Studio authors.
#ifndef STREAMCORE_METRICS_METRICS_INGEST_DELEGATE_H_
#define STREAMCORE_METRICS_METRICS_INGEST_DELEGATE_H_

// Sends one batch of metrics events for the metrics worker.
//
// Threading: the worker's sequence; `done` runs on it.

#include "base/functional/callback.h"
#include "streamcore/genapi/metrics_event_list.h"

namespace streamcore {

class MetricsIngestDelegate {
 public:
  virtual ~MetricsIngestDelegate() = default;

  // Runs `done` once with whether the batch was delivered.
  virtual void IngestMetrics(const genapi::MetricsEventList& list, base::OnceCallback<void(bool)> done) = 0;
  virtual bool IsReady() const = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_METRICS_METRICS_INGEST_DELEGATE_H_
