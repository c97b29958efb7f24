// Copyright Orvo Studio authors.
#include "streamcore/metrics/orvo_ingest_delegate.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"

namespace streamcore {

OrvoIngestDelegate::OrvoIngestDelegate(scoped_refptr<genapi::OrvoAPI> api) : api_(std::move(api)) {
  CHECK(api_);
  LOG(INFO) << "OrvoIngestDelegate: Initialized";
}

OrvoIngestDelegate::~OrvoIngestDelegate() = default;

void OrvoIngestDelegate::IngestMetrics(const genapi::MetricsEventList& list,
                                       base::OnceCallback<void(bool)> done) {
  api_->IngestMetrics(list, base::BindOnce(
                                [](base::OnceCallback<void(bool)> done,
                                   base::expected<base::Value, APIError> reply) {
                                  if (!reply.has_value())
                                    VLOG(3) << "Failed to send: " << reply.error().message;
                                  std::move(done).Run(reply.has_value());
                                },
                                std::move(done)));
}

bool OrvoIngestDelegate::IsReady() const {
  return !api_->access_token().empty();
}

}  // namespace streamcore
