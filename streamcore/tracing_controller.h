// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TRACING_CONTROLLER_H_
#define STREAMCORE_TRACING_CONTROLLER_H_

// Starts and stops one recording of the process's trace events and hands
// the trace (JSON) to a TraceDataEndpoint: a file, a string in memory, or a
// gzip stream wrapped around either.
//
//   controller->StartTracing(TraceConfig("*,disabled-by-default-skia", ""),
//                            base::DoNothing());
//   ...
//   controller->StopTracing(TracingController::CreateFileEndpoint(
//       path, base::BindOnce(&OnWritten), base::TaskPriority::USER_BLOCKING));
//
// Threading: the controller on the main thread. Endpoints are shared
// between sequences (thread-safe reference count); each runs its final
// callback on the sequence that made it (the main thread here).

#include <memory>
#include <set>
#include <string>

#include "base/files/file_path.h"
#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/task_traits.h"
#include "base/trace_event/trace_config.h"

namespace streamcore {

class TracingController {
 public:
  // Receives a trace as a stream of chunks, then the end once.
  class TraceDataEndpoint : public base::RefCountedThreadSafe<TraceDataEndpoint> {
   public:
    virtual void ReceiveTraceChunk(std::unique_ptr<std::string> chunk) = 0;
    virtual void ReceivedTraceFinalContents() = 0;

   protected:
    friend class base::RefCountedThreadSafe<TraceDataEndpoint>;
    virtual ~TraceDataEndpoint() = default;
  };

  using GetCategoriesDoneCallback = base::OnceCallback<void(const std::set<std::string>&)>;
  using StartTracingDoneCallback = base::OnceClosure;
  // The buffer's fill level (0 to 1) and an event count (always 0).
  using GetTraceBufferUsageCallback =
      base::OnceCallback<void(float percent_full, size_t approximate_event_count)>;
  using CompletionCallback = base::OnceCallback<void(std::unique_ptr<std::string>)>;

  // The live controller, or null.
  static TracingController* GetInstance();

  // Keeps the trace in memory and hands it to `callback` at the end.
  static scoped_refptr<TraceDataEndpoint> CreateStringEndpoint(CompletionCallback callback);
  static scoped_refptr<TraceDataEndpoint> CreateCallbackEndpoint(CompletionCallback callback);
  // Writes the trace to `path` (mode 0600) on a worker sequence of
  // `priority`, then runs `done`. The file is made only once data or the
  // end arrives.
  static scoped_refptr<TraceDataEndpoint> CreateFileEndpoint(const base::FilePath& path,
                                                             base::OnceClosure done,
                                                             base::TaskPriority priority);
  // Gzip-compresses the trace on a worker sequence and passes the
  // compressed pieces to `endpoint`.
  static scoped_refptr<TraceDataEndpoint> CreateCompressedStringEndpoint(
      scoped_refptr<TraceDataEndpoint> endpoint,
      bool compress_with_background_priority);

  // Runs `callback` with the category groups known to this process.
  virtual bool GetCategories(GetCategoriesDoneCallback callback) = 0;
  virtual bool StartTracing(const base::trace_event::TraceConfig& trace_config,
                            StartTracingDoneCallback callback) = 0;
  virtual bool StopTracing(const scoped_refptr<TraceDataEndpoint>& endpoint) = 0;
  // `agent_label` is not used: this process has one agent.
  virtual bool StopTracing(const scoped_refptr<TraceDataEndpoint>& endpoint,
                           const std::string& agent_label,
                           bool privacy_filtering_enabled) = 0;
  virtual bool GetTraceBufferUsage(GetTraceBufferUsageCallback callback) = 0;
  virtual bool IsTracing() = 0;
  virtual ~TracingController() = default;
};

}  // namespace streamcore

#endif  // STREAMCORE_TRACING_CONTROLLER_H_
