// Copyright Orvo Studio authors.
#include "tracing/data_pipe.h"

#include <utility>

#include "base/functional/bind.h"
#include "base/location.h"
#include "tracing/data_pipe_consumer.h"
#include "tracing/data_pipe_producer.h"

namespace tracing {

// static
bool DataPipe::Create(size_t capacity, DataPipeProducer* producer, DataPipeConsumer* consumer) {
  if (capacity == 0)
    return false;
  auto pipe = base::MakeRefCounted<DataPipe>(capacity);
  *producer = DataPipeProducer(pipe);
  *consumer = DataPipeConsumer(std::move(pipe));
  return true;
}

DataPipe::DataPipe(size_t capacity) : capacity_(capacity), room_(&lock_) {}
DataPipe::~DataPipe() = default;

bool DataPipe::Write(std::string bytes) {
  if (bytes.empty())
    return true;
  base::AutoLock hold(lock_);
  // A piece larger than the pipe still goes through, once the pipe is empty.
  while (!consumer_closed_ && buffered_ > 0 && buffered_ + bytes.size() > capacity_)
    room_.Wait();
  if (consumer_closed_)
    return false;
  buffered_ += bytes.size();
  pieces_.push_back(std::move(bytes));
  NotifyLocked();
  return true;
}

void DataPipe::CloseProducer() {
  base::AutoLock hold(lock_);
  producer_closed_ = true;
  NotifyLocked();
}

void DataPipe::WatchReadable(base::RepeatingClosure on_readable) {
  base::AutoLock hold(lock_);
  reader_runner_ = base::SequencedTaskRunner::GetCurrentDefault();
  on_readable_ = std::move(on_readable);
  NotifyLocked();
}

void DataPipe::NotifyLocked() {
  if (!reader_runner_ || notify_pending_ || (pieces_.empty() && !producer_closed_))
    return;
  notify_pending_ = true;
  reader_runner_->PostTask(FROM_HERE, base::BindOnce(
                                          [](scoped_refptr<DataPipe> pipe) {
                                            base::RepeatingClosure on_readable;
                                            {
                                              base::AutoLock hold(pipe->lock_);
                                              pipe->notify_pending_ = false;
                                              on_readable = pipe->on_readable_;
                                            }
                                            if (on_readable)
                                              on_readable.Run();
                                          },
                                          scoped_refptr<DataPipe>(this)));
}

std::deque<std::string> DataPipe::Read(bool* closed) {
  base::AutoLock hold(lock_);
  std::deque<std::string> pieces;
  pieces.swap(pieces_);
  buffered_ = 0;
  *closed = producer_closed_;
  room_.Broadcast();
  return pieces;
}

void DataPipe::CloseConsumer() {
  base::AutoLock hold(lock_);
  consumer_closed_ = true;
  on_readable_.Reset();
  pieces_.clear();
  buffered_ = 0;
  room_.Broadcast();
}

}  // namespace tracing
