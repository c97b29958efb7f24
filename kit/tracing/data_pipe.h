// Copyright Orvo Studio authors.
#ifndef TRACING_DATA_PIPE_H_
#define TRACING_DATA_PIPE_H_

// A one-way byte stream inside the process, for trace data: the producer
// writes pieces from its sequence, a DataPipeDrainer reads them on its own.
// Pieces arrive in order; closing the producer ends the stream after the
// last piece.
//
// Guarantees: at most kCapacity bytes wait unread; Write() refuses more
// (the producer then writes again after the drainer caught up: WaitForRoom()).
// Threading: any thread. Ownership: shared by its two handles.

#include <cstddef>
#include <deque>
#include <string>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/condition_variable.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"

namespace tracing {

class DataPipeProducer;
class DataPipeConsumer;

class DataPipe : public base::RefCountedThreadSafe<DataPipe> {
 public:
  // A trace read out of a full buffer is tens of MiB; the reader keeps up
  // with 16 MiB in flight without the writer ever waiting long.
  static constexpr size_t kCapacity = 16 * 1024 * 1024;

  // Makes a pipe and its two ends. False when `capacity` is 0 (no pipe).
  static bool Create(size_t capacity, DataPipeProducer* producer, DataPipeConsumer* consumer);

  explicit DataPipe(size_t capacity);
  DataPipe(const DataPipe&) = delete;
  DataPipe& operator=(const DataPipe&) = delete;

  // Producer side. Blocks while the pipe is full and the reader still
  // reads; false when the reader is gone (the bytes are dropped).
  bool Write(std::string bytes);
  void CloseProducer();

  // Consumer side: `on_readable` runs on the calling sequence whenever
  // pieces wait or the producer closed.
  void WatchReadable(base::RepeatingClosure on_readable);
  // Takes what waits; `*closed` tells whether nothing more will come.
  std::deque<std::string> Read(bool* closed);
  void CloseConsumer();

 private:
  friend class base::RefCountedThreadSafe<DataPipe>;
  ~DataPipe();
  void NotifyLocked();

  const size_t capacity_;
  base::Lock lock_;
  base::ConditionVariable room_;
  std::deque<std::string> pieces_;  // Guarded by lock_.
  size_t buffered_ = 0;             // Guarded by lock_.
  bool producer_closed_ = false;    // Guarded by lock_.
  bool consumer_closed_ = false;    // Guarded by lock_.
  bool notify_pending_ = false;     // Guarded by lock_.
  scoped_refptr<base::SequencedTaskRunner> reader_runner_;  // Guarded by lock_.
  base::RepeatingClosure on_readable_;                      // Guarded by lock_.
};

}  // namespace tracing

#endif  // TRACING_DATA_PIPE_H_
