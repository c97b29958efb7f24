// Copyright Orvo Studio authors.
#ifndef BASE_TEST_BIND_H_
#define BASE_TEST_BIND_H_

// BindLambdaForTesting(lambda): a callback from a lambda that may capture
// (by reference too), for tests only. Mutable lambdas become OnceCallbacks;
// others RepeatingCallbacks.

#include <type_traits>
#include <utility>

#include "base/functional/bind.h"
#include "base/functional/callback.h"

namespace base {

namespace internal {

template <typename Signature>
struct LambdaBinder;

template <typename F, typename R, typename... Args>
struct LambdaBinder<R (F::*)(Args...) const> {
  template <typename Lambda>
  static RepeatingCallback<R(Args...)> Bind(Lambda&& lambda) {
    using Stored = std::decay_t<Lambda>;
    return BindRepeating(
        [](const Stored& f, Args... args) -> R { return f(std::forward<Args>(args)...); },
        std::forward<Lambda>(lambda));
  }
};

template <typename F, typename R, typename... Args>
struct LambdaBinder<R (F::*)(Args...)> {
  template <typename Lambda>
  static OnceCallback<R(Args...)> Bind(Lambda&& lambda) {
    using Stored = std::decay_t<Lambda>;
    return BindOnce(
        [](Stored f, Args... args) -> R { return std::move(f)(std::forward<Args>(args)...); },
        std::forward<Lambda>(lambda));
  }
};

}  // namespace internal

template <typename Lambda>
auto BindLambdaForTesting(Lambda&& lambda) {
  using Signature = decltype(&std::decay_t<Lambda>::operator());
  return internal::LambdaBinder<Signature>::Bind(std::forward<Lambda>(lambda));
}

}  // namespace base

#endif  // BASE_TEST_BIND_H_
