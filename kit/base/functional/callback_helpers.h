// Copyright Orvo Studio authors.
#ifndef BASE_FUNCTIONAL_CALLBACK_HELPERS_H_
#define BASE_FUNCTIONAL_CALLBACK_HELPERS_H_

#include <memory>
#include <utility>

#include "base/functional/bind.h"
#include "base/functional/callback.h"

namespace base {

// A callback of any signature returning void that does nothing:
//   base::OnceCallback<void(int)> cb = base::DoNothing();
class DoNothing {
 public:
  template <typename... Args>
  operator OnceCallback<void(Args...)>() const {
    return BindOnce([](Args...) {});
  }
  template <typename... Args>
  operator RepeatingCallback<void(Args...)>() const {
    return BindRepeating([](Args...) {});
  }
  template <typename... Args>
  static OnceCallback<void(Args...)> Once() {
    return BindOnce([](Args...) {});
  }
  template <typename... Args>
  static RepeatingCallback<void(Args...)> Repeatedly() {
    return BindRepeating([](Args...) {});
  }
};

// A null callback of any signature, for arguments that take "no callback".
class NullCallback {
 public:
  template <typename R, typename... Args>
  operator OnceCallback<R(Args...)>() const {
    return OnceCallback<R(Args...)>();
  }
  template <typename R, typename... Args>
  operator RepeatingCallback<R(Args...)>() const {
    return RepeatingCallback<R(Args...)>();
  }
};

// Runs a closure when it goes out of scope, unless Release()d first.
class [[nodiscard]] ScopedClosureRunner {
 public:
  ScopedClosureRunner() = default;
  explicit ScopedClosureRunner(OnceClosure closure) : closure_(std::move(closure)) {}
  ScopedClosureRunner(ScopedClosureRunner&& other) noexcept : closure_(other.Release()) {}
  ScopedClosureRunner& operator=(ScopedClosureRunner&& other) noexcept {
    if (this != &other) {
      RunAndReset();
      closure_ = other.Release();
    }
    return *this;
  }
  ~ScopedClosureRunner() { RunAndReset(); }

  explicit operator bool() const { return !!closure_; }
  void RunAndReset() {
    if (closure_) std::move(closure_).Run();
  }
  void ReplaceClosure(OnceClosure closure) { closure_ = std::move(closure); }
  [[nodiscard]] OnceClosure Release() { return std::move(closure_); }

 private:
  OnceClosure closure_;
};

// Splits one OnceCallback into two; whichever runs first runs the original,
// the other then does nothing.
template <typename R, typename... Args>
std::pair<OnceCallback<void(Args...)>, OnceCallback<void(Args...)>> SplitOnceCallback(
    OnceCallback<R(Args...)> callback) {
  auto shared = std::make_shared<OnceCallback<R(Args...)>>(std::move(callback));
  auto run = [](std::shared_ptr<OnceCallback<R(Args...)>> cb, Args... args) {
    if (*cb) std::move(*cb).Run(std::forward<Args>(args)...);
  };
  return {BindOnce(run, shared), BindOnce(run, shared)};
}

}  // namespace base

#endif  // BASE_FUNCTIONAL_CALLBACK_HELPERS_H_
