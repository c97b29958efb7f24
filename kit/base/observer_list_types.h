// Copyright Orvo Studio authors.
#ifndef BASE_OBSERVER_LIST_TYPES_H_
#define BASE_OBSERVER_LIST_TYPES_H_

#include "base/memory/weak_ptr.h"

namespace base {

// Base of observers kept in an ObserverList<T, /*check_empty=*/..., true>.
// The list holds a weak pointer to each; an observer destroyed while still in
// a list is detected when the list is next used, instead of being called
// after it was freed.
class CheckedObserver {
 public:
  CheckedObserver() = default;
  CheckedObserver(const CheckedObserver&) = delete;
  CheckedObserver& operator=(const CheckedObserver&) = delete;

  // True when the observer is in some ObserverList.
  bool IsInObserverList() const { return factory_.HasWeakPtrs(); }

 protected:
  virtual ~CheckedObserver() = default;

 private:
  template <typename, bool, bool>
  friend class ObserverList;
  WeakPtr<CheckedObserver> GetWeakPtr() { return factory_.GetWeakPtr(); }

  WeakPtrFactory<CheckedObserver> factory_{this};
};

}  // namespace base

#endif  // BASE_OBSERVER_LIST_TYPES_H_
