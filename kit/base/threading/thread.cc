// Copyright Orvo Studio authors.
#include "base/threading/thread.h"

#include <utility>

#include "base/check.h"
#include "base/files/file_descriptor_watcher_posix.h"
#include "base/functional/bind.h"
#include "base/message_loop/message_pump.h"
#include "base/run_loop.h"
#include "base/task/sequence_manager/sequence_manager.h"

namespace base {

Thread::Options::Options() = default;
Thread::Options::Options(MessagePumpType type, size_t size)
    : message_pump_type(type), stack_size(size) {}
Thread::Options::Options(Options&& other) = default;
Thread::Options& Thread::Options::operator=(Options&& other) = default;
Thread::Options::~Options() = default;

Thread::Thread(const std::string& name) : name_(name) {}

Thread::~Thread() {
  Stop();
}

bool Thread::Start() {
  return StartWithOptions(Options());
}

bool Thread::StartWithOptions(Options options) {
  CHECK(thread_.is_null()) << "Thread \"" << name_ << "\" started twice";
  CHECK(options.message_pump_type != MessagePumpType::CUSTOM)
      << "Thread has no way to take a custom pump";
  delegate_ = std::move(options.delegate);
  options_ = std::move(options);
  stopping_ = false;
  id_ = kInvalidThreadId;
  id_event_.Reset();
  start_event_.Reset();

  // Made here so that task_runner() works before the thread runs; the thread
  // binds the manager to itself.
  if (delegate_) {
    task_runner_ = delegate_->GetDefaultTaskRunner();
  } else {
    sequence_manager_ = sequence_manager::CreateUnboundSequenceManager(
        sequence_manager::SequenceManager::Settings::Builder()
            .SetMessagePumpType(options_.message_pump_type)
            .Build());
    task_queue_ = sequence_manager_->CreateTaskQueue(sequence_manager::TaskQueue::Spec(name_));
    task_runner_ = task_queue_->task_runner();
  }

  if (!PlatformThread::CreateWithType(options_.stack_size, this, &thread_, options_.thread_type)) {
    task_queue_.reset();
    sequence_manager_.reset();
    delegate_.reset();
    task_runner_ = nullptr;
    thread_ = PlatformThreadHandle();
    return false;
  }
  return true;
}

bool Thread::StartAndWaitForTesting() {
  return Start() && WaitUntilThreadStarted();
}

bool Thread::WaitUntilThreadStarted() const {
  if (thread_.is_null()) return false;
  start_event_.Wait();
  return true;
}

void Thread::FlushForTesting() {
  if (!task_runner_) return;
  WaitableEvent done;
  task_runner_->PostTask(FROM_HERE, BindOnce(&WaitableEvent::Signal, Unretained(&done)));
  done.Wait();
}

void Thread::Stop() {
  if (thread_.is_null()) return;
  StopSoon();
  PlatformThread::Join(thread_);
  thread_ = PlatformThreadHandle();
  task_runner_ = nullptr;
  stopping_ = false;
}

void Thread::StopSoon() {
  if (stopping_ || !task_runner_) return;
  stopping_ = true;
  task_runner_->PostTask(FROM_HERE, BindOnce(&Thread::ThreadQuitHelper, Unretained(this)));
}

scoped_refptr<SingleThreadTaskRunner> Thread::task_runner() const {
  return task_runner_;
}

PlatformThreadId Thread::GetThreadId() const {
  CHECK(!thread_.is_null()) << "GetThreadId() of a thread that was not started";
  id_event_.Wait();
  return id_;
}

bool Thread::IsRunning() const {
  if (task_runner_ && !stopping_) return true;
  AutoLock hold(running_lock_);
  return running_;
}

void Thread::Run(RunLoop* run_loop) {
  run_loop->Run();
}

void Thread::ThreadQuitHelper() {
  // Due tasks posted before Stop(), and what they post, still run.
  run_loop_->QuitWhenIdle();
}

void Thread::ThreadMain() {
  id_ = PlatformThread::CurrentId();
  id_event_.Signal();
  PlatformThread::SetName(name_);

  if (delegate_) {
    delegate_->BindToCurrentThread();
  } else {
    sequence_manager_->BindToMessagePump(MessagePump::Create(options_.message_pump_type));
    sequence_manager_->SetDefaultTaskRunner(task_runner_);
  }
  std::unique_ptr<FileDescriptorWatcher> file_descriptor_watcher;
  if (options_.message_pump_type == MessagePumpType::IO)
    file_descriptor_watcher = std::make_unique<FileDescriptorWatcher>(task_runner_);

  Init();
  {
    AutoLock hold(running_lock_);
    running_ = true;
  }
  start_event_.Signal();

  {
    RunLoop run_loop;
    run_loop_ = &run_loop;
    Run(run_loop_);
    run_loop_ = nullptr;
  }

  {
    AutoLock hold(running_lock_);
    running_ = false;
  }
  CleanUp();
  file_descriptor_watcher.reset();
  // Closes the queue (later posts fail) and destroys what was left, such as
  // delayed tasks that were not due.
  task_queue_.reset();
  sequence_manager_.reset();
  delegate_.reset();
}

}  // namespace base
