// Copyright Orvo Studio authors.
#ifndef STREAMCORE_FILE_TRACE_DATA_ENDPOINT_H_
#define STREAMCORE_FILE_TRACE_DATA_ENDPOINT_H_

// Writes a trace to a file on a worker sequence of its own. The file is
// opened on first need, created or truncated, with mode 0600 (a trace names
// files, devices and the command line); a file that cannot be opened is
// logged ("Failed to open <path>") and the chunk dropped, each later chunk
// tries again. At the end the file exists (an empty trace still makes one),
// is closed, and `done` runs on the sequence that made the endpoint.
//
// Threading: chunks and the end from any sequence, in order; the file only
// on the endpoint's sequence.

#include <cstdio>
#include <memory>
#include <string>

#include "base/files/file_path.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/task_traits.h"
#include "streamcore/tracing_controller.h"

namespace streamcore {

class FileTraceDataEndpoint : public TracingController::TraceDataEndpoint {
 public:
  FileTraceDataEndpoint(const base::FilePath& path,
                        base::OnceClosure done,
                        base::TaskPriority priority);
  FileTraceDataEndpoint(const FileTraceDataEndpoint&) = delete;
  FileTraceDataEndpoint& operator=(const FileTraceDataEndpoint&) = delete;

  void ReceiveTraceChunk(std::unique_ptr<std::string> chunk) override;
  void ReceivedTraceFinalContents() override;

 private:
  ~FileTraceDataEndpoint() override;

  void WriteChunk(std::unique_ptr<std::string> chunk);
  void Finish();
  bool OpenFileIfNeeded();

  const base::FilePath path_;
  const scoped_refptr<base::SequencedTaskRunner> reply_task_runner_;
  const scoped_refptr<base::SequencedTaskRunner> file_task_runner_;
  base::OnceClosure done_;
  FILE* file_ = nullptr;  // On file_task_runner_.
};

}  // namespace streamcore

#endif  // STREAMCORE_FILE_TRACE_DATA_ENDPOINT_H_
