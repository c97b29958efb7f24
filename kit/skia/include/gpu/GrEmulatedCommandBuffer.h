// Copyright Orvo Studio authors.
#ifndef GrEmulatedCommandBuffer_DEFINED
#define GrEmulatedCommandBuffer_DEFINED

// One submission of the emulated GPU: the work flushed since the previous
// submit. Like a command buffer of a real GPU API it has a status and
// completion handlers, which run on the emulated GPU's own thread once the
// work has executed (or failed, or the device was lost).
// Threading: status() and addCompletedHandler() may be called from any
// thread.

#include <functional>
#include <mutex>
#include <vector>

#include "include/core/SkRefCnt.h"

class GrEmulatedCommandBuffer : public SkRefCnt {
 public:
  enum class Status {
    kNotEnqueued,  // still collecting flushed work
    kEnqueued,     // submitted, waiting for or running on the GPU thread
    kCompleted,    // executed
    kError,        // failed, or dropped because the device was lost
  };

  Status status() const;
  // True when flushed work waits in this buffer.
  bool hasWork() const;
  // Runs `handler` with the final status on the GPU thread, or at once (on
  // the calling thread) when the buffer has already finished.
  void addCompletedHandler(std::function<void(Status)> handler);

  // The emulated device's side.
  void appendWork(std::function<void()> work);
  std::vector<std::function<void()>> takeWork();
  void setStatus(Status status);
  void finish(Status status);

 private:
  mutable std::mutex fMutex;
  Status fStatus = Status::kNotEnqueued;
  std::vector<std::function<void()>> fWork;
  std::vector<std::function<void(Status)>> fHandlers;
};

#endif  // GrEmulatedCommandBuffer_DEFINED
