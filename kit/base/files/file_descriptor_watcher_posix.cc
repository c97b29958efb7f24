// Copyright Orvo Studio authors.
#include "base/files/file_descriptor_watcher_posix.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/synchronization/waitable_event.h"

namespace base {

namespace {

thread_local FileDescriptorWatcher* g_current_watcher = nullptr;

}  // namespace

// The IO-thread half of a Controller: it holds the pump watch and, when the
// descriptor is ready, sends one callback task to the Controller's sequence.
// The watch is one-shot; the Controller re-arms it after its callback ran, so
// a descriptor that stays ready cannot flood the callback sequence.
class FileDescriptorWatcher::Controller::Watcher : public MessagePumpEpoll::FdWatcher {
 public:
  Watcher(WeakPtr<Controller> controller, scoped_refptr<SequencedTaskRunner> callback_runner,
          MessagePumpEpoll::Mode mode, int fd)
      : controller_(std::move(controller)),
        callback_runner_(std::move(callback_runner)),
        mode_(mode),
        fd_(fd) {}
  ~Watcher() override = default;

  // IO thread.
  void StartWatching() {
    MessagePumpEpoll* pump = MessagePumpEpoll::GetCurrent();
    CHECK(pump) << "the FileDescriptorWatcher's task runner is not on a thread with a pump";
    if (!pump->WatchFileDescriptor(fd_, /*persistent=*/false, mode_, &fd_watch_controller_,
                                   this)) {
      // Not pollable (a regular file) or not open: like poll(), report it
      // ready so that the owner's own read or write sees the real outcome.
      Notify();
    }
  }

  void OnFileCanReadWithoutBlocking(int) override { Notify(); }
  void OnFileCanWriteWithoutBlocking(int) override { Notify(); }

 private:
  void Notify() {
    callback_runner_->PostTask(FROM_HERE, BindOnce(&Controller::RunCallback, controller_));
  }

  const WeakPtr<Controller> controller_;  // Dereferenced on the callback sequence only.
  const scoped_refptr<SequencedTaskRunner> callback_runner_;
  const MessagePumpEpoll::Mode mode_;
  const int fd_;
  MessagePumpEpoll::FdWatchController fd_watch_controller_{FROM_HERE};
};

FileDescriptorWatcher::Controller::Controller(MessagePumpEpoll::Mode mode, int fd,
                                              const RepeatingClosure& callback)
    : callback_(callback), io_thread_task_runner_(g_current_watcher->io_thread_task_runner()) {
  CHECK(callback_);
  CHECK(fd >= 0) << "watching an invalid file descriptor";
  watcher_ = std::make_unique<Watcher>(weak_factory_.GetWeakPtr(),
                                       SequencedTaskRunner::GetCurrentDefault(), mode, fd);
  StartWatching();
}

FileDescriptorWatcher::Controller::~Controller() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  weak_factory_.InvalidateWeakPtrs();  // No callback from now on.
  if (io_thread_task_runner_->BelongsToCurrentThread()) {
    watcher_.reset();
    return;
  }
  // The owner may close the descriptor as soon as this returns, so wait
  // until the IO thread has dropped the watch.
  WaitableEvent done;
  Watcher* watcher = watcher_.release();
  const bool posted = io_thread_task_runner_->PostTask(
      FROM_HERE, BindOnce(
                     [](Watcher* watcher, WaitableEvent* done) {
                       delete watcher;
                       done->Signal();
                     },
                     watcher, &done));
  // If the IO thread no longer takes tasks its pump is being torn down and
  // the watcher cannot be deleted safely from here: leak it.
  if (posted) done.Wait();
}

void FileDescriptorWatcher::Controller::StartWatching() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (io_thread_task_runner_->BelongsToCurrentThread()) {
    watcher_->StartWatching();
    return;
  }
  // The watcher is deleted by a task posted later from this sequence, so it
  // outlives this one.
  io_thread_task_runner_->PostTask(FROM_HERE,
                                   BindOnce(&Watcher::StartWatching, Unretained(watcher_.get())));
}

void FileDescriptorWatcher::Controller::RunCallback() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  WeakPtr<Controller> weak_this = weak_factory_.GetWeakPtr();
  callback_.Run();
  // The callback may have destroyed this controller.
  if (weak_this) StartWatching();
}

FileDescriptorWatcher::FileDescriptorWatcher(
    scoped_refptr<SingleThreadTaskRunner> io_thread_task_runner)
    : io_thread_task_runner_(std::move(io_thread_task_runner)), previous_(g_current_watcher) {
  CHECK(io_thread_task_runner_);
  g_current_watcher = this;
}

FileDescriptorWatcher::~FileDescriptorWatcher() {
  CHECK(g_current_watcher == this) << "FileDescriptorWatcher scopes must nest";
  g_current_watcher = previous_;
}

// static
std::unique_ptr<FileDescriptorWatcher::Controller> FileDescriptorWatcher::WatchReadable(
    int fd, const RepeatingClosure& callback) {
  AssertAllowed();
  return std::unique_ptr<Controller>(new Controller(MessagePumpEpoll::WATCH_READ, fd, callback));
}

// static
std::unique_ptr<FileDescriptorWatcher::Controller> FileDescriptorWatcher::WatchWritable(
    int fd, const RepeatingClosure& callback) {
  AssertAllowed();
  return std::unique_ptr<Controller>(new Controller(MessagePumpEpoll::WATCH_WRITE, fd, callback));
}

// static
void FileDescriptorWatcher::AssertAllowed() {
  CHECK(g_current_watcher)
      << "watching a file descriptor needs a FileDescriptorWatcher on this thread (an IO "
         "thread, or an IO main thread in a TaskEnvironment)";
}

}  // namespace base
