// Copyright Orvo Studio authors.
#ifndef BASE_FUNCTIONAL_CALLBACK_INTERNAL_H_
#define BASE_FUNCTIONAL_CALLBACK_INTERNAL_H_

// The type-erased state behind OnceCallback and RepeatingCallback. A state is
// reference counted (atomically) so that copies of a RepeatingCallback share
// it and a callback can be destroyed on another thread than the one that made
// it.

#include <utility>

#include "base/memory/ref_counted.h"

namespace base::internal {

class BindStateBase : public RefCountedThreadSafe<BindStateBase> {
 public:
  // True when running the callback would do nothing (its weak receiver is
  // gone). Only meaningful on the sequence that owns the receiver.
  virtual bool IsCancelled() const { return false; }
  // False when the callback is certainly cancelled; callable from any thread.
  virtual bool MaybeValid() const { return true; }

 protected:
  friend class RefCountedThreadSafe<BindStateBase>;
  BindStateBase() = default;
  virtual ~BindStateBase() = default;
};

template <typename R, typename... Args>
class Invoker : public BindStateBase {
 public:
  // Consumes the bound state: bound values are moved into the call.
  virtual R RunOnce(Args&&... args) = 0;
  // Leaves the bound state as it is: bound values are passed as lvalues.
  virtual R RunRepeating(Args&&... args) = 0;
};

}  // namespace base::internal

#endif  // BASE_FUNCTIONAL_CALLBACK_INTERNAL_H_
