// Copyright Orvo Studio authors.
#include "base/task/task_runner.h"

#include "base/check_op.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/single_thread_task_runner.h"

namespace base {

namespace {

// Owns the reply so that it is destroyed on the origin sequence whatever
// happens to the task: runs it there, or sends it back there to be dropped.
class PostTaskAndReplyRelay {
 public:
  PostTaskAndReplyRelay(OnceClosure task, OnceClosure reply,
                        scoped_refptr<SequencedTaskRunner> reply_task_runner)
      : task_(std::move(task)),
        reply_(std::move(reply)),
        reply_task_runner_(std::move(reply_task_runner)) {}
  PostTaskAndReplyRelay(PostTaskAndReplyRelay&&) = default;
  PostTaskAndReplyRelay& operator=(PostTaskAndReplyRelay&&) = delete;

  ~PostTaskAndReplyRelay() {
    if (!reply_) return;
    if (reply_task_runner_->RunsTasksInCurrentSequence()) return;  // Destroyed in place.
    // The task was dropped off the origin sequence: send the reply home to be
    // destroyed there. If that fails too the reply is leaked, never destroyed
    // on the wrong sequence.
    auto* reply = new OnceClosure(std::move(reply_));
    if (!reply_task_runner_->PostTask(FROM_HERE, BindOnce([](OnceClosure* r) { delete r; },
                                                          reply))) {
      // Intentionally leaked.
    }
  }

  static void RunTaskAndPostReply(PostTaskAndReplyRelay relay) {
    std::move(relay.task_).Run();
    scoped_refptr<SequencedTaskRunner> runner = relay.reply_task_runner_;
    runner->PostTask(FROM_HERE, BindOnce(&PostTaskAndReplyRelay::RunReply, std::move(relay)));
  }

 private:
  static void RunReply(PostTaskAndReplyRelay relay) { std::move(relay.reply_).Run(); }

  OnceClosure task_;
  OnceClosure reply_;
  scoped_refptr<SequencedTaskRunner> reply_task_runner_;
};

thread_local SequencedTaskRunner::CurrentDefaultHandle* g_current_sequenced = nullptr;
thread_local SingleThreadTaskRunner::CurrentDefaultHandle* g_current_single_thread = nullptr;

}  // namespace

bool TaskRunner::PostTaskAndReply(const Location& from_here, OnceClosure task,
                                  OnceClosure reply) {
  CHECK(task);
  CHECK(reply);
  CHECK(SequencedTaskRunner::HasCurrentDefault())
      << "PostTaskAndReply() needs a current default SequencedTaskRunner";
  return PostTask(from_here,
                  BindOnce(&PostTaskAndReplyRelay::RunTaskAndPostReply,
                           PostTaskAndReplyRelay(std::move(task), std::move(reply),
                                                 SequencedTaskRunner::GetCurrentDefault())));
}

bool SequencedTaskRunner::DeleteOrReleaseSoonInternal(const Location& from_here,
                                                      OnceClosure deleter) {
  return PostNonNestableTask(from_here, std::move(deleter));
}

// static
const scoped_refptr<SequencedTaskRunner>& SequencedTaskRunner::GetCurrentDefault() {
  CHECK(g_current_sequenced)
      << "Error: This caller requires a sequenced context (i.e. the current task needs to run "
         "from a SequencedTaskRunner).";
  return g_current_sequenced->task_runner_;
}

// static
bool SequencedTaskRunner::HasCurrentDefault() { return g_current_sequenced != nullptr; }

SequencedTaskRunner::CurrentDefaultHandle::CurrentDefaultHandle(
    scoped_refptr<SequencedTaskRunner> task_runner)
    : task_runner_(std::move(task_runner)), previous_(g_current_sequenced) {
  CHECK(task_runner_);
  g_current_sequenced = this;
}

SequencedTaskRunner::CurrentDefaultHandle::~CurrentDefaultHandle() {
  CHECK_EQ(g_current_sequenced, this);
  g_current_sequenced = previous_;
}

// static
const scoped_refptr<SingleThreadTaskRunner>& SingleThreadTaskRunner::GetCurrentDefault() {
  CHECK(g_current_single_thread)
      << "Error: This caller requires a single-threaded context (i.e. the current task needs "
         "to run from a SingleThreadTaskRunner).";
  return g_current_single_thread->task_runner_;
}

// static
bool SingleThreadTaskRunner::HasCurrentDefault() { return g_current_single_thread != nullptr; }

SingleThreadTaskRunner::CurrentDefaultHandle::CurrentDefaultHandle(
    scoped_refptr<SingleThreadTaskRunner> task_runner)
    : task_runner_(std::move(task_runner)),
      previous_(g_current_single_thread),
      sequenced_handle_(task_runner_) {
  g_current_single_thread = this;
}

SingleThreadTaskRunner::CurrentDefaultHandle::~CurrentDefaultHandle() {
  CHECK_EQ(g_current_single_thread, this);
  g_current_single_thread = previous_;
}

}  // namespace base
