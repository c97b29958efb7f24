// Copyright Orvo Studio authors.
#ifndef BASE_FUNCTIONAL_CALLBACK_H_
#define BASE_FUNCTIONAL_CALLBACK_H_

// Callbacks made by base::BindOnce / base::BindRepeating (functional/bind.h).
//
// OnceCallback<R(Args...)> is move-only and runs at most once:
//   std::move(cb).Run(args...);
// RepeatingCallback<R(Args...)> is copyable and may run many times:
//   cb.Run(args...);
// A RepeatingCallback converts to a OnceCallback of the same signature.
//
// Running a null callback is a bug and stops the process. Running a callback
// whose weak receiver is gone does nothing (see IsCancelled()).
//
// Threading: a callback may be moved to and run on any thread; what it binds
// decides where running it is safe.

#include <cstddef>
#include <utility>

#include "base/check.h"
#include "base/functional/callback_forward.h"
#include "base/functional/callback_internal.h"

namespace base {

template <typename R, typename... Args>
class OnceCallback<R(Args...)> {
 public:
  using ResultType = R;
  using RunType = R(Args...);
  using InvokerType = internal::Invoker<R, Args...>;

  constexpr OnceCallback() = default;
  constexpr OnceCallback(std::nullptr_t) {}
  explicit OnceCallback(scoped_refptr<InvokerType> state) : state_(std::move(state)) {}
  OnceCallback(RepeatingCallback<RunType> other) : state_(std::move(other).TakeState()) {}
  OnceCallback(const OnceCallback&) = delete;
  OnceCallback& operator=(const OnceCallback&) = delete;
  OnceCallback(OnceCallback&& other) noexcept = default;
  OnceCallback& operator=(OnceCallback&& other) noexcept = default;
  OnceCallback& operator=(std::nullptr_t) {
    state_ = nullptr;
    return *this;
  }

  bool is_null() const { return !state_; }
  explicit operator bool() const { return !is_null(); }
  bool IsCancelled() const { return state_ && state_->IsCancelled(); }
  bool MaybeValid() const { return state_ && state_->MaybeValid(); }
  void Reset() { state_ = nullptr; }

  R Run(Args... args) && {
    CHECK(state_) << "running a null OnceCallback";
    // Move the state out first: the callee may destroy the object that held
    // this callback, and a once-callback is null after it ran.
    scoped_refptr<InvokerType> state = std::move(state_);
    return state->RunOnce(std::forward<Args>(args)...);
  }
  // A once-callback runs only as an rvalue: std::move(callback).Run(...).
  R Run(Args... args) const& = delete;

  // Returns a callback that runs this one and passes its result to `then`.
  template <typename ThenCallback>
  auto Then(ThenCallback&& then) &&;

  // For the callback machinery only.
  scoped_refptr<InvokerType> TakeState() && { return std::move(state_); }
  const InvokerType* state_for_comparison() const { return state_.get(); }

 private:
  scoped_refptr<InvokerType> state_;
};

template <typename R, typename... Args>
class RepeatingCallback<R(Args...)> {
 public:
  using ResultType = R;
  using RunType = R(Args...);
  using InvokerType = internal::Invoker<R, Args...>;

  constexpr RepeatingCallback() = default;
  constexpr RepeatingCallback(std::nullptr_t) {}
  explicit RepeatingCallback(scoped_refptr<InvokerType> state) : state_(std::move(state)) {}
  RepeatingCallback(const RepeatingCallback&) = default;
  RepeatingCallback& operator=(const RepeatingCallback&) = default;
  RepeatingCallback(RepeatingCallback&&) noexcept = default;
  RepeatingCallback& operator=(RepeatingCallback&&) noexcept = default;
  RepeatingCallback& operator=(std::nullptr_t) {
    state_ = nullptr;
    return *this;
  }

  bool is_null() const { return !state_; }
  explicit operator bool() const { return !is_null(); }
  bool IsCancelled() const { return state_ && state_->IsCancelled(); }
  bool MaybeValid() const { return state_ && state_->MaybeValid(); }
  void Reset() { state_ = nullptr; }

  R Run(Args... args) const& {
    CHECK(state_) << "running a null RepeatingCallback";
    // Keep the state alive for the call even if the callee resets this callback.
    scoped_refptr<InvokerType> state = state_;
    return state->RunRepeating(std::forward<Args>(args)...);
  }
  R Run(Args... args) && {
    CHECK(state_) << "running a null RepeatingCallback";
    scoped_refptr<InvokerType> state = std::move(state_);
    return state->RunRepeating(std::forward<Args>(args)...);
  }

  template <typename ThenCallback>
  auto Then(ThenCallback&& then) const&;

  bool operator==(const RepeatingCallback& other) const { return state_ == other.state_; }

  scoped_refptr<InvokerType> TakeState() && { return std::move(state_); }

 private:
  scoped_refptr<InvokerType> state_;
};

}  // namespace base

#include "base/functional/bind_internal.h"

namespace base {

template <typename R, typename... Args>
template <typename ThenCallback>
auto OnceCallback<R(Args...)>::Then(ThenCallback&& then) && {
  CHECK(state_) << "Then() on a null OnceCallback";
  return internal::ChainCallbacks<OnceCallback>(std::move(*this),
                                                std::forward<ThenCallback>(then));
}

template <typename R, typename... Args>
template <typename ThenCallback>
auto RepeatingCallback<R(Args...)>::Then(ThenCallback&& then) const& {
  CHECK(state_) << "Then() on a null RepeatingCallback";
  return internal::ChainCallbacks<RepeatingCallback>(*this, std::forward<ThenCallback>(then));
}

}  // namespace base

#endif  // BASE_FUNCTIONAL_CALLBACK_H_
