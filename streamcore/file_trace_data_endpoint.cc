// Copyright Orvo Studio authors.
#include "streamcore/file_trace_data_endpoint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"
#include "base/task/thread_pool.h"

namespace streamcore {

FileTraceDataEndpoint::FileTraceDataEndpoint(const base::FilePath& path,
                                             base::OnceClosure done,
                                             base::TaskPriority priority)
    : path_(path),
      reply_task_runner_(base::SequencedTaskRunner::GetCurrentDefault()),
      // Blocks shutdown: a trace cut off mid-write is not valid JSON.
      file_task_runner_(base::ThreadPool::CreateSequencedTaskRunner(
          {base::MayBlock(), priority, base::TaskShutdownBehavior::BLOCK_SHUTDOWN})),
      done_(std::move(done)) {}

FileTraceDataEndpoint::~FileTraceDataEndpoint() {
  // Released without its end (a stop that never finished): what was
  // written stays; the stream is closed.
  if (file_)
    fclose(file_);
}

void FileTraceDataEndpoint::ReceiveTraceChunk(std::unique_ptr<std::string> chunk) {
  file_task_runner_->PostTask(FROM_HERE, base::BindOnce(&FileTraceDataEndpoint::WriteChunk,
                                                        base::RetainedRef(this), std::move(chunk)));
}

void FileTraceDataEndpoint::ReceivedTraceFinalContents() {
  file_task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&FileTraceDataEndpoint::Finish, base::RetainedRef(this)));
}

bool FileTraceDataEndpoint::OpenFileIfNeeded() {
  if (file_)
    return true;
  const int fd = HANDLE_EINTR(
      open(path_.value().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR));
  // An existing file keeps its mode through O_TRUNC: make it ours alone.
  if (fd < 0 || fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
    if (fd >= 0)
      close(fd);
    LOG(ERROR) << "Failed to open " << path_.value();
    return false;
  }
  file_ = fdopen(fd, "wb");
  if (!file_) {
    close(fd);
    LOG(ERROR) << "Failed to open " << path_.value();
    return false;
  }
  return true;
}

void FileTraceDataEndpoint::WriteChunk(std::unique_ptr<std::string> chunk) {
  if (!OpenFileIfNeeded())
    return;
  if (fwrite(chunk->data(), 1, chunk->size(), file_) != chunk->size())
    LOG(ERROR) << "Failed to write " << path_.value();
}

void FileTraceDataEndpoint::Finish() {
  OpenFileIfNeeded();
  if (file_) {
    if (fclose(file_) != 0)
      LOG(ERROR) << "Failed to write " << path_.value();
    file_ = nullptr;
  }
  if (done_)
    reply_task_runner_->PostTask(FROM_HERE, std::move(done_));
}

}  // namespace streamcore
