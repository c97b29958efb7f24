// Copyright Orvo Studio authors.
#ifndef STREAMCORE_STRING_TRACE_DATA_ENDPOINT_H_
#define STREAMCORE_STRING_TRACE_DATA_ENDPOINT_H_

// Keeps a trace in memory; at the end moves the whole text out and posts
// it to the callback on the sequence that made the endpoint.
// Threading: chunks and the end from one sequence at a time.

#include <memory>
#include <string>

#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/tracing_controller.h"

namespace streamcore {

class StringTraceDataEndpoint : public TracingController::TraceDataEndpoint {
 public:
  explicit StringTraceDataEndpoint(TracingController::CompletionCallback callback);
  StringTraceDataEndpoint(const StringTraceDataEndpoint&) = delete;
  StringTraceDataEndpoint& operator=(const StringTraceDataEndpoint&) = delete;

  void ReceiveTraceChunk(std::unique_ptr<std::string> chunk) override;
  void ReceivedTraceFinalContents() override;

 private:
  ~StringTraceDataEndpoint() override;

  const scoped_refptr<base::SequencedTaskRunner> reply_task_runner_;
  base::Lock lock_;
  TracingController::CompletionCallback callback_;  // Guarded by lock_.
  std::string trace_;                               // Guarded by lock_.
};

}  // namespace streamcore

#endif  // STREAMCORE_STRING_TRACE_DATA_ENDPOINT_H_
