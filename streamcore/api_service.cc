// Copyright Orvo Studio authors.
#include "streamcore/api_service.h"

#include <utility>

#include "streamcore/api_service_impl.h"

namespace streamcore {

APIRequest::APIRequest() = default;
APIRequest::APIRequest(APIRequest&&) = default;
APIRequest& APIRequest::operator=(APIRequest&&) = default;
APIRequest::~APIRequest() = default;

// static
scoped_refptr<APIService> APIService::Create(
    Config config,
    scoped_refptr<base::SequencedTaskRunner> io_task_runner) {
  return base::MakeRefCounted<APIServiceImpl>(std::move(config), std::move(io_task_runner));
}

APIService::APIService(Config config) : config_(std::move(config)) {}

APIService::~APIService() = default;

}  // namespace streamcore
