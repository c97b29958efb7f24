// Copyright Orvo Studio authors.
#include "streamcore/trace_manager.h"

#include <utility>

#include "base/logging.h"

namespace streamcore {

TraceManager::TraceManager() = default;
TraceManager::~TraceManager() = default;

void TraceManager::SetTracePath(const base::FilePath& path) {
  trace_path_ = path;
}

void TraceManager::BeginTracing(base::RepeatingCallback<void(bool)> callback) {
  callback_ = std::move(callback);
  LOG(WARNING) << "Tracing is not available in this build";
  if (callback_)
    callback_.Run(false);
}

void TraceManager::EndTracing() {}

bool TraceManager::IsTracing() const {
  return false;
}

void InitializeTracing() {}

}  // namespace streamcore
