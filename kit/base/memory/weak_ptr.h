// Copyright Orvo Studio authors.
#ifndef BASE_MEMORY_WEAK_PTR_H_
#define BASE_MEMORY_WEAK_PTR_H_

// Non-owning pointers that become null when their object's factory
// invalidates them (normally in the object's destructor). A callback bound to
// a WeakPtr receiver does nothing once the pointer is invalid, which is how
// replies to destroyed objects are dropped.
//
// Threading: a WeakPtr may be copied and passed to any thread, but it may only
// be dereferenced, and its factory invalidated, on the sequence that owns the
// object. The validity flag itself is atomic, so checking it from the owning
// sequence while other threads hold copies is safe.
//
//   class Controller {
//    public:
//     void Start() {
//       io_->PostTaskAndReply(FROM_HERE, base::BindOnce(&Work),
//                             base::BindOnce(&Controller::OnDone, weak_factory_.GetWeakPtr()));
//     }
//    private:
//     base::WeakPtrFactory<Controller> weak_factory_{this};  // Last member.
//   };

#include <atomic>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "base/check.h"
#include "base/memory/ref_counted.h"

namespace base {

template <typename T>
class WeakPtr;

namespace internal {

class WeakReference {
 public:
  class Flag : public RefCountedThreadSafe<Flag> {
   public:
    void Invalidate() { valid_.store(false, std::memory_order_release); }
    bool IsValid() const { return valid_.load(std::memory_order_acquire); }

   private:
    friend class RefCountedThreadSafe<Flag>;
    ~Flag() = default;
    std::atomic<bool> valid_{true};
  };

  WeakReference() = default;
  explicit WeakReference(scoped_refptr<Flag> flag) : flag_(std::move(flag)) {}

  bool IsValid() const { return flag_ && flag_->IsValid(); }
  // True unless the pointer is known to be invalid; never a guarantee.
  bool MaybeValid() const { return flag_ && flag_->IsValid(); }
  bool WasInvalidated() const { return flag_ && !flag_->IsValid(); }
  void Reset() { flag_ = nullptr; }

 private:
  scoped_refptr<Flag> flag_;
};

class WeakReferenceOwner {
 public:
  WeakReferenceOwner() = default;
  WeakReferenceOwner(const WeakReferenceOwner&) = delete;
  WeakReferenceOwner& operator=(const WeakReferenceOwner&) = delete;
  ~WeakReferenceOwner() { Invalidate(); }

  WeakReference GetRef() const {
    if (!flag_) flag_ = MakeRefCounted<WeakReference::Flag>();
    return WeakReference(flag_);
  }
  bool HasRefs() const { return flag_ && !flag_->HasOneRef(); }
  void Invalidate() {
    if (flag_) {
      flag_->Invalidate();
      flag_ = nullptr;
    }
  }

 private:
  mutable scoped_refptr<WeakReference::Flag> flag_;
};

}  // namespace internal

template <typename T>
class WeakPtr {
 public:
  WeakPtr() = default;
  WeakPtr(std::nullptr_t) {}

  template <typename U>
    requires std::is_convertible_v<U*, T*>
  WeakPtr(const WeakPtr<U>& other) : ref_(other.ref_), ptr_(other.ptr_) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  WeakPtr(WeakPtr<U>&& other) : ref_(std::move(other.ref_)), ptr_(other.ptr_) {
    other.ptr_ = nullptr;
  }

  T* get() const { return ref_.IsValid() ? ptr_ : nullptr; }
  T& operator*() const {
    CHECK(ref_.IsValid());
    return *ptr_;
  }
  T* operator->() const {
    CHECK(ref_.IsValid());
    return ptr_;
  }
  explicit operator bool() const { return get() != nullptr; }

  void reset() {
    ref_.Reset();
    ptr_ = nullptr;
  }
  // May be called from any sequence: false means certainly invalid.
  bool MaybeValid() const { return ref_.MaybeValid(); }
  // True once the pointer was valid and got invalidated (not for a null one).
  bool WasInvalidated() const { return ptr_ && ref_.WasInvalidated(); }

 private:
  template <typename U>
  friend class WeakPtr;
  template <typename U>
  friend class WeakPtrFactory;
  template <typename U>
  friend class SupportsWeakPtr;

  WeakPtr(internal::WeakReference&& ref, T* ptr) : ref_(std::move(ref)), ptr_(ptr) {}

  internal::WeakReference ref_;
  T* ptr_ = nullptr;
};

template <typename T>
bool operator==(const WeakPtr<T>& p, std::nullptr_t) {
  return !p;
}

// Hands out WeakPtrs to one object. Declare it as the last member so that the
// pointers are invalidated before the other members are destroyed.
template <typename T>
class WeakPtrFactory {
 public:
  explicit WeakPtrFactory(T* ptr) : ptr_(ptr) { DCHECK(ptr); }
  WeakPtrFactory(const WeakPtrFactory&) = delete;
  WeakPtrFactory& operator=(const WeakPtrFactory&) = delete;
  ~WeakPtrFactory() = default;

  WeakPtr<T> GetWeakPtr() const { return WeakPtr<T>(owner_.GetRef(), ptr_); }

  void InvalidateWeakPtrs() { owner_.Invalidate(); }
  bool HasWeakPtrs() const { return owner_.HasRefs(); }

 private:
  internal::WeakReferenceOwner owner_;
  T* const ptr_;
};

// A base class for objects that hand out WeakPtrs to themselves.
template <typename T>
class SupportsWeakPtr {
 public:
  WeakPtr<T> AsWeakPtr() { return WeakPtr<T>(owner_.GetRef(), static_cast<T*>(this)); }

 protected:
  SupportsWeakPtr() = default;
  ~SupportsWeakPtr() = default;
  void InvalidateWeakPtrs() { owner_.Invalidate(); }

 private:
  internal::WeakReferenceOwner owner_;
};

}  // namespace base

#endif  // BASE_MEMORY_WEAK_PTR_H_
