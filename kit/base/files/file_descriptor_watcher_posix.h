// Copyright Orvo Studio authors.
#ifndef BASE_FILES_FILE_DESCRIPTOR_WATCHER_POSIX_H_
#define BASE_FILES_FILE_DESCRIPTOR_WATCHER_POSIX_H_

// Watches file descriptors for readability or writability from any sequence
// whose thread has a FileDescriptorWatcher scope. The watching itself happens
// on an IO thread (the scope names its task runner); callbacks run on the
// sequence that asked.
//
//   // On an IO thread, or on a thread whose scope names one:
//   auto controller = base::FileDescriptorWatcher::WatchReadable(
//       fd, base::BindRepeating(&Reader::OnReadable, base::Unretained(this)));
//   ...
//   controller.reset();  // No callback after this; `fd` may be closed now.
//
// Guarantees: the callback runs (repeatedly, while the descriptor stays
// ready) until the Controller is destroyed and never after; when the
// Controller's destructor returns, the IO thread no longer watches the
// descriptor, so it may be closed. A descriptor epoll cannot watch (a
// regular file) counts as always ready, as poll() would report it.
// Threading: Watch*() and the Controller's destruction on one sequence, the
// one that runs the callbacks. Destroying a Controller from a sequence other
// than the IO thread waits until the IO thread has stopped the watch.
// Ownership: the scope object borrows nothing; Controllers must not outlive
// the IO thread's pump (its tasks must still run when they are destroyed).

#include <memory>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/message_loop/message_pump_epoll.h"
#include "base/sequence_checker.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/single_thread_task_runner.h"

namespace base {

class FileDescriptorWatcher {
 public:
  class Controller {
   public:
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;
    // Stops watching; see the guarantees above.
    ~Controller();

   private:
    friend class FileDescriptorWatcher;
    class Watcher;

    Controller(MessagePumpEpoll::Mode mode, int fd, const RepeatingClosure& callback);
    void StartWatching();
    void RunCallback();

    RepeatingClosure callback_;
    const scoped_refptr<SingleThreadTaskRunner> io_thread_task_runner_;
    // Lives on the IO thread from its first use; deleted there.
    std::unique_ptr<Watcher> watcher_;
    SEQUENCE_CHECKER(sequence_checker_);
    WeakPtrFactory<Controller> weak_factory_{this};
  };

  // Makes watching possible from the calling thread, through
  // `io_thread_task_runner` (which may be this thread's own). Scopes nest.
  explicit FileDescriptorWatcher(scoped_refptr<SingleThreadTaskRunner> io_thread_task_runner);
  FileDescriptorWatcher(const FileDescriptorWatcher&) = delete;
  FileDescriptorWatcher& operator=(const FileDescriptorWatcher&) = delete;
  ~FileDescriptorWatcher();

  // `fd` must stay open until the Controller is destroyed. The calling
  // sequence must have a current default SequencedTaskRunner.
  [[nodiscard]] static std::unique_ptr<Controller> WatchReadable(int fd,
                                                                 const RepeatingClosure& callback);
  [[nodiscard]] static std::unique_ptr<Controller> WatchWritable(int fd,
                                                                 const RepeatingClosure& callback);

  // Stops the process unless the calling thread has a scope.
  static void AssertAllowed();

 private:
  const scoped_refptr<SingleThreadTaskRunner>& io_thread_task_runner() const {
    return io_thread_task_runner_;
  }

  const scoped_refptr<SingleThreadTaskRunner> io_thread_task_runner_;
  FileDescriptorWatcher* const previous_;
};

}  // namespace base

#endif  // BASE_FILES_FILE_DESCRIPTOR_WATCHER_POSIX_H_
