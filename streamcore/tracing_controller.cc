// Copyright Orvo Studio authors.
#include "streamcore/tracing_controller.h"

#include <utility>

#include "streamcore/compressed_trace_data_endpoint.h"
#include "streamcore/file_trace_data_endpoint.h"
#include "streamcore/string_trace_data_endpoint.h"

namespace streamcore {

// static
scoped_refptr<TracingController::TraceDataEndpoint> TracingController::CreateStringEndpoint(
    CompletionCallback callback) {
  return base::MakeRefCounted<StringTraceDataEndpoint>(std::move(callback));
}

// static
scoped_refptr<TracingController::TraceDataEndpoint> TracingController::CreateCallbackEndpoint(
    CompletionCallback callback) {
  return CreateStringEndpoint(std::move(callback));
}

// static
scoped_refptr<TracingController::TraceDataEndpoint> TracingController::CreateFileEndpoint(
    const base::FilePath& path,
    base::OnceClosure done,
    base::TaskPriority priority) {
  return base::MakeRefCounted<FileTraceDataEndpoint>(path, std::move(done), priority);
}

// static
scoped_refptr<TracingController::TraceDataEndpoint>
TracingController::CreateCompressedStringEndpoint(scoped_refptr<TraceDataEndpoint> endpoint,
                                                  bool compress_with_background_priority) {
  return base::MakeRefCounted<CompressedTraceDataEndpoint>(std::move(endpoint),
                                                           compress_with_background_priority);
}

}  // namespace streamcore
