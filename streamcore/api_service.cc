// Copyright Orvo Studio authors.
#include "streamcore/api_service.h"

#include <utility>

namespace streamcore {

// static
scoped_refptr<APIService> APIService::Create(Config config) {
  return scoped_refptr<APIService>(new APIService(std::move(config)));
}

APIService::APIService(Config config) : config_(std::move(config)) {}

APIService::~APIService() = default;

}  // namespace streamcore
