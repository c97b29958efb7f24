// Copyright Orvo Studio authors.
#ifndef STREAMCORE_METRICS_ORVO_INGEST_DELEGATE_H_
#define STREAMCORE_METRICS_ORVO_INGEST_DELEGATE_H_

// Sends batches to the metrics ingest of the REST API through the generated
// client. Ready only while the client holds an access token; with no API
// address configured every send fails and nothing leaves the machine.
//
// Threading: the worker's sequence; the client answers on it.

#include "base/memory/scoped_refptr.h"
#include "streamcore/genapi/orvo_api.h"
#include "streamcore/metrics/metrics_ingest_delegate.h"

namespace streamcore {

class OrvoIngestDelegate : public MetricsIngestDelegate {
 public:
  explicit OrvoIngestDelegate(scoped_refptr<genapi::OrvoAPI> api);
  ~OrvoIngestDelegate() override;

  // MetricsIngestDelegate:
  void IngestMetrics(const genapi::MetricsEventList& list, base::OnceCallback<void(bool)> done) override;
  bool IsReady() const override;

 private:
  const scoped_refptr<genapi::OrvoAPI> api_;
};

}  // namespace streamcore

#endif  // STREAMCORE_METRICS_ORVO_INGEST_DELEGATE_H_
