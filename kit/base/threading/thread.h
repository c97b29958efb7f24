// Copyright Orvo Studio authors.
#ifndef BASE_THREADING_THREAD_H_
#define BASE_THREADING_THREAD_H_

// A named OS thread with its own task queue, run loop and message pump.
//
//   base::Thread io_thread("io_thread");
//   io_thread.StartWithOptions(base::Thread::Options(base::MessagePumpType::IO, 0));
//   io_thread.task_runner()->PostTask(FROM_HERE, ...);
//   io_thread.Stop();  // Runs what was posted before, then joins.
//
// Guarantees: task_runner() works as soon as Start() returns (tasks wait
// until the thread runs); Init() runs on the thread before its first task
// and CleanUp() after its last; Stop() runs every task posted before it that
// is due (delayed tasks not yet due are destroyed unrun), then joins. An IO
// thread has a FileDescriptorWatcher scope for its own tasks.
// Threading: Start, Stop and the accessors on the thread that owns this
// object; task_runner() may be shared with any thread.
// Ownership: owns the OS thread and its sequence manager; the destructor
// stops the thread. A subclass that overrides Init/CleanUp must call Stop()
// in its own destructor (its overrides are gone by the time ~Thread runs).

#include <memory>
#include <string>

#include "base/message_loop/message_pump_type.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/sequence_manager/task_queue.h"
#include "base/task/single_thread_task_runner.h"
#include "base/threading/platform_thread.h"

namespace base {

class RunLoop;

namespace sequence_manager {
class SequenceManager;
}

class Thread : PlatformThread::Delegate {
 public:
  // Supplies the thread's task scheduling instead of the single default
  // queue: a delegate owning its own sequence manager (several queues of
  // different priority, for instance). Made on the starting thread;
  // BindToCurrentThread() runs on the new thread before Init().
  class Delegate {
   public:
    virtual ~Delegate() = default;
    virtual scoped_refptr<SingleThreadTaskRunner> GetDefaultTaskRunner() = 0;
    virtual void BindToCurrentThread() = 0;
  };

  struct Options {
    Options();
    Options(MessagePumpType type, size_t size);
    Options(Options&& other);
    Options& operator=(Options&& other);
    ~Options();

    MessagePumpType message_pump_type = MessagePumpType::DEFAULT;
    // 0: the platform's default stack size.
    size_t stack_size = 0;
    ThreadType thread_type = ThreadType::kDefault;
    // Owned by the thread from StartWithOptions() on; destroyed after
    // CleanUp(), on the thread. Null: one default queue.
    std::unique_ptr<Delegate> delegate;
  };

  explicit Thread(const std::string& name);
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;
  ~Thread() override;

  // False when the OS refuses the thread (then nothing was started).
  bool Start();
  bool StartWithOptions(Options options);
  // Start() and WaitUntilThreadStarted().
  bool StartAndWaitForTesting();
  // Blocks until Init() has run on the thread. False if not started.
  bool WaitUntilThreadStarted() const;
  // Blocks until every task posted before this call has run.
  void FlushForTesting();

  // Runs the tasks already posted and due, runs CleanUp(), joins. Safe to
  // call when not started or already stopped.
  void Stop();
  // Asks the thread to stop without waiting (Stop() still joins later).
  void StopSoon();

  // Null when not started or stopped.
  scoped_refptr<SingleThreadTaskRunner> task_runner() const;
  const std::string& thread_name() const { return name_; }
  // Blocks until the thread has started (its id is known).
  PlatformThreadId GetThreadId() const;
  // From Start() until Stop() is asked for, and until the thread ended.
  bool IsRunning() const;

 protected:
  // On the thread, before the first task / after the last one.
  virtual void Init() {}
  virtual void CleanUp() {}
  // On the thread; runs `run_loop` until quit. Override to run code around it.
  virtual void Run(RunLoop* run_loop);

 private:
  void ThreadMain() override;
  void ThreadQuitHelper();

  const std::string name_;
  Options options_;
  PlatformThreadHandle thread_;
  bool stopping_ = false;

  // Made on Start() (unbound), bound and destroyed on the thread.
  std::unique_ptr<Delegate> delegate_;
  std::unique_ptr<sequence_manager::SequenceManager> sequence_manager_;
  sequence_manager::TaskQueue::Handle task_queue_;
  scoped_refptr<SingleThreadTaskRunner> task_runner_;

  mutable Lock running_lock_;
  bool running_ = false;  // Guarded by running_lock_.

  mutable WaitableEvent id_event_;
  PlatformThreadId id_ = kInvalidThreadId;  // Written before id_event_ is signalled.
  mutable WaitableEvent start_event_;
  RunLoop* run_loop_ = nullptr;  // Thread only.
};

}  // namespace base

#endif  // BASE_THREADING_THREAD_H_
