// Copyright Orvo Studio authors.
#ifndef BASE_TASK_BIND_POST_TASK_H_
#define BASE_TASK_BIND_POST_TASK_H_

// BindPostTask() wraps a callback so that running it, on any thread, posts the
// original to a given task runner instead of running it in place:
//
//   // `done` runs on this sequence whichever thread the worker calls it on.
//   worker->Start(base::BindPostTaskToCurrentDefault(
//       base::BindOnce(&Controller::OnDone, weak_factory_.GetWeakPtr())));
//
// The arguments are bound into the posted task (copied or moved). When the
// wrapper is destroyed without having run, the original callback is destroyed
// on the task runner too (posted there), never on the thread that drops the
// wrapper: what it binds may belong to that sequence (a WeakPtr, an object
// that checks its sequence). When that post fails because the runner is shut
// down, the callback is destroyed with the rejected task.
//
// Only callbacks returning void can be wrapped: the result would be lost.
// Copies of a wrapped RepeatingCallback share the original; it is destroyed
// on the runner when the last copy goes.
//
// Threading: the wrapper may be run and destroyed on any thread.

#include <memory>
#include <type_traits>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/functional/callback.h"
#include "base/location.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/task_runner.h"

namespace base {

namespace internal {

// Owns the original callback inside the wrapper. Nothing here is for direct
// use.
template <typename CallbackType>
class BindPostTaskTrampoline;

template <template <typename> class CallbackT, typename... Args>
class BindPostTaskTrampoline<CallbackT<void(Args...)>> {
 public:
  using CallbackType = CallbackT<void(Args...)>;
  static constexpr bool kIsOnce = std::is_same_v<CallbackType, OnceCallback<void(Args...)>>;

  BindPostTaskTrampoline(scoped_refptr<TaskRunner> task_runner, const Location& location,
                         CallbackType callback)
      : task_runner_(std::move(task_runner)), location_(location), callback_(std::move(callback)) {
    CHECK(task_runner_);
    CHECK(callback_) << "BindPostTask() of a null callback";
  }
  BindPostTaskTrampoline(const BindPostTaskTrampoline&) = delete;
  BindPostTaskTrampoline& operator=(const BindPostTaskTrampoline&) = delete;

  ~BindPostTaskTrampoline() {
    if (!callback_) return;
    task_runner_->PostTask(location_, BindOnce([](CallbackType) {}, std::move(callback_)));
  }

  void Run(Args... args) {
    if constexpr (kIsOnce) {
      task_runner_->PostTask(location_,
                             BindOnce(std::move(callback_), std::forward<Args>(args)...));
    } else {
      task_runner_->PostTask(location_, BindOnce(callback_, std::forward<Args>(args)...));
    }
  }

 private:
  const scoped_refptr<TaskRunner> task_runner_;
  const Location location_;
  CallbackType callback_;
};

}  // namespace internal

template <typename ReturnType, typename... Args>
OnceCallback<void(Args...)> BindPostTask(scoped_refptr<TaskRunner> task_runner,
                                         OnceCallback<ReturnType(Args...)> callback,
                                         const Location& location = FROM_HERE) {
  static_assert(std::is_void_v<ReturnType>,
                "BindPostTask() can only wrap callbacks that return void");
  using Trampoline = internal::BindPostTaskTrampoline<OnceCallback<void(Args...)>>;
  return BindOnce(&Trampoline::Run, std::make_unique<Trampoline>(std::move(task_runner), location,
                                                                 std::move(callback)));
}

template <typename ReturnType, typename... Args>
RepeatingCallback<void(Args...)> BindPostTask(scoped_refptr<TaskRunner> task_runner,
                                              RepeatingCallback<ReturnType(Args...)> callback,
                                              const Location& location = FROM_HERE) {
  static_assert(std::is_void_v<ReturnType>,
                "BindPostTask() can only wrap callbacks that return void");
  using Trampoline = internal::BindPostTaskTrampoline<RepeatingCallback<void(Args...)>>;
  return BindRepeating(&Trampoline::Run,
                       std::make_unique<Trampoline>(std::move(task_runner), location,
                                                    std::move(callback)));
}

// BindPostTask() to the current default sequenced task runner of the caller.
template <typename ReturnType, typename... Args>
OnceCallback<void(Args...)> BindPostTaskToCurrentDefault(
    OnceCallback<ReturnType(Args...)> callback, const Location& location = FROM_HERE) {
  return BindPostTask(SequencedTaskRunner::GetCurrentDefault(), std::move(callback), location);
}

template <typename ReturnType, typename... Args>
RepeatingCallback<void(Args...)> BindPostTaskToCurrentDefault(
    RepeatingCallback<ReturnType(Args...)> callback, const Location& location = FROM_HERE) {
  return BindPostTask(SequencedTaskRunner::GetCurrentDefault(), std::move(callback), location);
}

}  // namespace base

#endif  // BASE_TASK_BIND_POST_TASK_H_
