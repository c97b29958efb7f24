// Copyright Orvo Studio authors.
#include "streamcore/string_trace_data_endpoint.h"

#include <utility>

#include "base/functional/bind.h"
#include "base/location.h"

namespace streamcore {

StringTraceDataEndpoint::StringTraceDataEndpoint(TracingController::CompletionCallback callback)
    : reply_task_runner_(base::SequencedTaskRunner::GetCurrentDefault()),
      callback_(std::move(callback)) {}

StringTraceDataEndpoint::~StringTraceDataEndpoint() = default;

void StringTraceDataEndpoint::ReceiveTraceChunk(std::unique_ptr<std::string> chunk) {
  base::AutoLock hold(lock_);
  trace_.append(*chunk);
}

void StringTraceDataEndpoint::ReceivedTraceFinalContents() {
  auto trace = std::make_unique<std::string>();
  TracingController::CompletionCallback callback;
  {
    base::AutoLock hold(lock_);
    trace->swap(trace_);
    callback = std::move(callback_);
  }
  if (callback)
    reply_task_runner_->PostTask(FROM_HERE, base::BindOnce(std::move(callback), std::move(trace)));
}

}  // namespace streamcore
