// Copyright Orvo Studio authors.
#ifndef STREAMCORE_COMPRESSED_TRACE_DATA_ENDPOINT_H_
#define STREAMCORE_COMPRESSED_TRACE_DATA_ENDPOINT_H_

// Gzip-compresses a trace on a worker sequence of its own and passes the
// compressed bytes to the wrapped endpoint, in pieces of at most 16 KiB.
//
// Guarantees: the wrapped endpoint gets its end exactly once. A deflate
// error is logged ("Deflate stream error: <code>") and ends the compression:
// later chunks are dropped and the wrapped endpoint gets its end with what
// was compressed before (an incomplete gzip stream, as the log says).
// Threading: chunks and the end from any sequence, in order; zlib only on
// the endpoint's sequence.

#include <memory>
#include <string>

#include <zlib.h>

#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/tracing_controller.h"

namespace streamcore {

class CompressedTraceDataEndpoint : public TracingController::TraceDataEndpoint {
 public:
  CompressedTraceDataEndpoint(scoped_refptr<TraceDataEndpoint> endpoint,
                              bool compress_with_background_priority);
  CompressedTraceDataEndpoint(const CompressedTraceDataEndpoint&) = delete;
  CompressedTraceDataEndpoint& operator=(const CompressedTraceDataEndpoint&) = delete;

  void ReceiveTraceChunk(std::unique_ptr<std::string> chunk) override;
  void ReceivedTraceFinalContents() override;

 private:
  ~CompressedTraceDataEndpoint() override;

  bool OpenStreamIfNeeded();
  void Compress(std::unique_ptr<std::string> chunk);
  void Close();
  // Feeds what waits in the stream through deflate; false after an error
  // (the stream is then gone).
  bool Drain(int flush);

  const scoped_refptr<TraceDataEndpoint> endpoint_;
  const scoped_refptr<base::SequencedTaskRunner> task_runner_;
  std::unique_ptr<z_stream> stream_;  // On task_runner_.
  bool stream_failed_ = false;        // On task_runner_.
};

}  // namespace streamcore

#endif  // STREAMCORE_COMPRESSED_TRACE_DATA_ENDPOINT_H_
