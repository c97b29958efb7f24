// Copyright Orvo Studio authors.
#ifndef BASE_FUNCTIONAL_BIND_H_
#define BASE_FUNCTIONAL_BIND_H_

// base::BindOnce / base::BindRepeating make callbacks from a function, method,
// lambda or callback and some leading arguments.
//
//   base::BindOnce(&Controller::OnDone, weak_factory_.GetWeakPtr())  // dropped when gone
//   base::BindOnce(&Worker::Run, base::Unretained(worker))           // caller guarantees lifetime
//   base::BindOnce(&Sink::Take, base::RetainedRef(sink))             // keeps a ref alive
//   base::BindOnce(&Parse, base::Owned(new Parser))                  // deleted with the callback
//   base::BindOnce(base::IgnoreResult(&Write), fd)                   // drops a return value
//
// Bound values are stored by value (decayed). A once-callback moves them into
// the call; a repeating callback passes them as lvalues, so a parameter that
// needs an rvalue (a std::unique_ptr taken by value) can only be bound once.

#include <memory>
#include <utility>

#include "base/functional/callback.h"

namespace base {

template <typename F, typename... Args>
auto BindOnce(F&& functor, Args&&... args) {
  return internal::MakeCallback<OnceCallback>(std::forward<F>(functor),
                                              std::forward<Args>(args)...);
}

template <typename F, typename... Args>
auto BindRepeating(F&& functor, Args&&... args) {
  static_assert(!internal::IsWeakPtr<std::decay_t<F>>::value);
  static_assert(!internal::IsOnceCallback<std::decay_t<F>>::value,
                "BindRepeating() cannot bind a OnceCallback");
  return internal::MakeCallback<RepeatingCallback>(std::forward<F>(functor),
                                                   std::forward<Args>(args)...);
}

template <typename T>
UnretainedWrapper<T> Unretained(T* p) {
  return UnretainedWrapper<T>(p);
}
template <typename T>
OwnedWrapper<T> Owned(T* p) {
  return OwnedWrapper<T>(p);
}
template <typename T, typename D>
OwnedWrapper<T> Owned(std::unique_ptr<T, D>&& p) {
  return OwnedWrapper<T>(std::move(p));
}
template <typename T>
RetainedRefWrapper<T> RetainedRef(T* p) {
  return RetainedRefWrapper<T>(scoped_refptr<T>(p));
}
template <typename T>
RetainedRefWrapper<T> RetainedRef(scoped_refptr<T> p) {
  return RetainedRefWrapper<T>(std::move(p));
}
template <typename F>
IgnoreResultHelper<std::decay_t<F>> IgnoreResult(F&& f) {
  return IgnoreResultHelper<std::decay_t<F>>(std::forward<F>(f));
}

}  // namespace base

#endif  // BASE_FUNCTIONAL_BIND_H_
