// Copyright Orvo Studio authors.
#ifndef BASE_TASK_TASK_TRAITS_H_
#define BASE_TASK_TASK_TRAITS_H_

// What a task posted to the thread pool needs and how it may be treated: its
// priority, what happens to it at shutdown, whether it may block and which
// kind of worker should run it.
//
//   base::ThreadPool::PostTask(
//       FROM_HERE, {base::MayBlock(), base::TaskPriority::BEST_EFFORT},
//       base::BindOnce(&WriteFile, path));
//
// A TaskTraits is built from any mix of the traits below, each kind at most
// once (a repeated kind or a value that is no trait does not compile). Kinds
// left out keep their defaults: USER_BLOCKING, SKIP_ON_SHUTDOWN, no blocking,
// no base sync primitives, PREFER_BACKGROUND.
//
// Plain data: any thread may copy and read it.

#include <cstdint>
#include <type_traits>

namespace base {

// Ordered lowest first, so that priorities compare with < and >.
enum class TaskPriority : uint8_t {
  LOWEST = 0,
  // Work the user does not wait for and would not notice if it were late:
  // metrics, cache clean-up, writing state that is already safe in memory.
  // Runs only when no higher-priority work is queued beside it, on workers of
  // their own where possible.
  BEST_EFFORT = LOWEST,
  // Work whose result the user will see, but not immediately: loading a
  // thumbnail, refreshing a list.
  USER_VISIBLE,
  // Work the user is waiting for right now, such as the reply to a click.
  USER_BLOCKING,
  HIGHEST = USER_BLOCKING,
};

enum class TaskShutdownBehavior : uint8_t {
  // Not waited for at shutdown: a task not yet started when shutdown begins
  // never runs, one already running may still be running when the process
  // exits. Only for work that is safe to cut at any point.
  CONTINUE_ON_SHUTDOWN,
  // A task not yet started when shutdown begins never runs; one already
  // running is waited for. The default: most tasks are pointless after
  // shutdown but must not be cut in the middle.
  SKIP_ON_SHUTDOWN,
  // Runs even when shutdown has begun, and shutdown waits for it: for work
  // whose loss would corrupt or lose data (finishing a file write). A delayed
  // task cannot block shutdown and is treated as SKIP_ON_SHUTDOWN.
  BLOCK_SHUTDOWN,
};

// Which kind of worker a BEST_EFFORT task prefers. Other priorities always run
// on foreground workers.
enum class ThreadPolicy : uint8_t {
  // A BEST_EFFORT task runs on a background worker (lower OS priority).
  PREFER_BACKGROUND,
  // The task runs on a foreground worker whatever its priority; use it for
  // best-effort work that may hold a lock foreground work waits for.
  MUST_USE_FOREGROUND,
};

// The task may block: file input and output, waiting on a process. While it
// waits inside a ScopedBlockingCall its worker may be replaced by another.
struct MayBlock {};

// The task may wait on base sync primitives (WaitableEvent, condition
// variables, joining a thread). Implies nothing else.
struct WithBaseSyncPrimitives {};

namespace internal {

template <typename T>
inline constexpr bool kIsTaskTrait =
    std::is_same_v<T, TaskPriority> || std::is_same_v<T, TaskShutdownBehavior> ||
    std::is_same_v<T, ThreadPolicy> || std::is_same_v<T, MayBlock> ||
    std::is_same_v<T, WithBaseSyncPrimitives>;

template <typename T, typename... Args>
inline constexpr int kCountOf = (0 + ... + (std::is_same_v<T, Args> ? 1 : 0));

template <typename... Args>
inline constexpr bool kEachTraitKindAtMostOnce =
    kCountOf<TaskPriority, Args...> <= 1 && kCountOf<TaskShutdownBehavior, Args...> <= 1 &&
    kCountOf<ThreadPolicy, Args...> <= 1 && kCountOf<MayBlock, Args...> <= 1 &&
    kCountOf<WithBaseSyncPrimitives, Args...> <= 1;

}  // namespace internal

class TaskTraits {
 public:
  constexpr TaskTraits() = default;

  template <typename... Args>
    requires(sizeof...(Args) > 0 && (internal::kIsTaskTrait<Args> && ...))
  constexpr TaskTraits(Args... args) {  // NOLINT: implicit, for {trait, trait} lists.
    static_assert(internal::kEachTraitKindAtMostOnce<Args...>,
                  "each kind of task trait may appear at most once");
    (Apply(args), ...);
  }

  constexpr TaskTraits(const TaskTraits&) = default;
  constexpr TaskTraits& operator=(const TaskTraits&) = default;

  constexpr bool operator==(const TaskTraits&) const = default;

  // Sets the priority unless one was given explicitly.
  constexpr void InheritPriority(TaskPriority priority) {
    if (priority_set_explicitly_) return;
    priority_ = priority;
  }
  constexpr void UpdatePriority(TaskPriority priority) {
    priority_ = priority;
    priority_set_explicitly_ = true;
  }

  constexpr TaskPriority priority() const { return priority_; }
  constexpr bool priority_set_explicitly() const { return priority_set_explicitly_; }
  constexpr TaskShutdownBehavior shutdown_behavior() const { return shutdown_behavior_; }
  constexpr bool shutdown_behavior_set_explicitly() const {
    return shutdown_behavior_set_explicitly_;
  }
  constexpr ThreadPolicy thread_policy() const { return thread_policy_; }
  constexpr bool thread_policy_set_explicitly() const { return thread_policy_set_explicitly_; }
  constexpr bool may_block() const { return may_block_; }
  constexpr bool with_base_sync_primitives() const { return with_base_sync_primitives_; }

 private:
  constexpr void Apply(TaskPriority priority) {
    priority_ = priority;
    priority_set_explicitly_ = true;
  }
  constexpr void Apply(TaskShutdownBehavior behavior) {
    shutdown_behavior_ = behavior;
    shutdown_behavior_set_explicitly_ = true;
  }
  constexpr void Apply(ThreadPolicy policy) {
    thread_policy_ = policy;
    thread_policy_set_explicitly_ = true;
  }
  constexpr void Apply(MayBlock) { may_block_ = true; }
  constexpr void Apply(WithBaseSyncPrimitives) { with_base_sync_primitives_ = true; }

  TaskPriority priority_ = TaskPriority::USER_BLOCKING;
  TaskShutdownBehavior shutdown_behavior_ = TaskShutdownBehavior::SKIP_ON_SHUTDOWN;
  ThreadPolicy thread_policy_ = ThreadPolicy::PREFER_BACKGROUND;
  bool priority_set_explicitly_ = false;
  bool shutdown_behavior_set_explicitly_ = false;
  bool thread_policy_set_explicitly_ = false;
  bool may_block_ = false;
  bool with_base_sync_primitives_ = false;
};

// For logs and test failure messages.
constexpr const char* TaskPriorityToString(TaskPriority priority) {
  switch (priority) {
    case TaskPriority::BEST_EFFORT:
      return "TaskPriority::BEST_EFFORT";
    case TaskPriority::USER_VISIBLE:
      return "TaskPriority::USER_VISIBLE";
    case TaskPriority::USER_BLOCKING:
      return "TaskPriority::USER_BLOCKING";
  }
  return "";
}

constexpr const char* TaskShutdownBehaviorToString(TaskShutdownBehavior behavior) {
  switch (behavior) {
    case TaskShutdownBehavior::CONTINUE_ON_SHUTDOWN:
      return "TaskShutdownBehavior::CONTINUE_ON_SHUTDOWN";
    case TaskShutdownBehavior::SKIP_ON_SHUTDOWN:
      return "TaskShutdownBehavior::SKIP_ON_SHUTDOWN";
    case TaskShutdownBehavior::BLOCK_SHUTDOWN:
      return "TaskShutdownBehavior::BLOCK_SHUTDOWN";
  }
  return "";
}

}  // namespace base

#endif  // BASE_TASK_TASK_TRAITS_H_
