// Copyright Orvo Studio authors.
#include "streamcore/compressed_trace_data_endpoint.h"

#include <utility>

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/task/thread_pool.h"

namespace streamcore {

namespace {

constexpr size_t kOutputBlockSize = 16384;
// 15 window bits plus 16: a gzip header and trailer around the deflate data.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kMemoryLevel = 8;

}  // namespace

CompressedTraceDataEndpoint::CompressedTraceDataEndpoint(
    scoped_refptr<TraceDataEndpoint> endpoint,
    bool compress_with_background_priority)
    : endpoint_(std::move(endpoint)),
      task_runner_(base::ThreadPool::CreateSequencedTaskRunner(
          {compress_with_background_priority ? base::TaskPriority::BEST_EFFORT
                                             : base::TaskPriority::USER_VISIBLE})) {}

CompressedTraceDataEndpoint::~CompressedTraceDataEndpoint() {
  if (stream_)
    deflateEnd(stream_.get());
}

void CompressedTraceDataEndpoint::ReceiveTraceChunk(std::unique_ptr<std::string> chunk) {
  task_runner_->PostTask(FROM_HERE, base::BindOnce(&CompressedTraceDataEndpoint::Compress,
                                                   base::RetainedRef(this), std::move(chunk)));
}

void CompressedTraceDataEndpoint::ReceivedTraceFinalContents() {
  task_runner_->PostTask(
      FROM_HERE, base::BindOnce(&CompressedTraceDataEndpoint::Close, base::RetainedRef(this)));
}

bool CompressedTraceDataEndpoint::OpenStreamIfNeeded() {
  if (stream_ || stream_failed_)
    return stream_ != nullptr;
  stream_ = std::make_unique<z_stream>();
  *stream_ = {};
  const int result = deflateInit2(stream_.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED,
                                  kGzipWindowBits, kMemoryLevel, Z_DEFAULT_STRATEGY);
  if (result != Z_OK) {
    LOG(ERROR) << "Deflate stream error: " << result;
    stream_.reset();
    stream_failed_ = true;
  }
  return stream_ != nullptr;
}

void CompressedTraceDataEndpoint::Compress(std::unique_ptr<std::string> chunk) {
  // Nothing to feed: deflate would only answer that it made no progress.
  if (stream_failed_ || chunk->empty() || !OpenStreamIfNeeded())
    return;
  stream_->next_in = reinterpret_cast<Bytef*>(chunk->data());
  stream_->avail_in = static_cast<uInt>(chunk->size());
  Drain(Z_NO_FLUSH);
}

void CompressedTraceDataEndpoint::Close() {
  if (OpenStreamIfNeeded() && Drain(Z_FINISH)) {
    deflateEnd(stream_.get());
    stream_.reset();
  }
  endpoint_->ReceivedTraceFinalContents();
}

bool CompressedTraceDataEndpoint::Drain(int flush) {
  bool buffer_filled = false;
  do {
    auto block = std::make_unique<std::string>(kOutputBlockSize, '\0');
    stream_->next_out = reinterpret_cast<Bytef*>(block->data());
    stream_->avail_out = static_cast<uInt>(block->size());
    const int result = deflate(stream_.get(), flush);
    const bool ok = result == Z_OK || (flush == Z_FINISH && result == Z_STREAM_END) ||
                    // No progress possible: all input taken and nothing pending.
                    result == Z_BUF_ERROR;
    if (!ok) {
      LOG(ERROR) << "Deflate stream error: " << result;
      deflateEnd(stream_.get());
      stream_.reset();
      stream_failed_ = true;
      return false;
    }
    const size_t produced = kOutputBlockSize - stream_->avail_out;
    if (produced == 0)
      break;
    block->resize(produced);
    endpoint_->ReceiveTraceChunk(std::move(block));
    buffer_filled = stream_->avail_out == 0;
  } while (buffer_filled);
  return true;
}

}  // namespace streamcore
