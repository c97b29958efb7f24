// Copyright Orvo Studio authors.
#ifndef BASE_MEMORY_REF_COUNTED_H_
#define BASE_MEMORY_REF_COUNTED_H_

// Intrusive reference counting. RefCounted is for objects used on one sequence
// at a time; RefCountedThreadSafe for objects whose references move between
// threads (atomic count). The last Release() deletes the object through
// `Traits::Destruct`, so a class can choose where it is destroyed.
//
//   class Frame : public base::RefCountedThreadSafe<Frame> {
//    private:
//     friend class base::RefCountedThreadSafe<Frame>;
//     ~Frame();
//   };

#include <atomic>
#include <cstdint>

#include "base/check.h"
#include "base/memory/scoped_refptr.h"

namespace base {

namespace subtle {

class RefCountedBase {
 public:
  bool HasOneRef() const { return ref_count_ == 1; }
  bool HasAtLeastOneRef() const { return ref_count_ >= 1; }

 protected:
  RefCountedBase() = default;
  RefCountedBase(const RefCountedBase&) = delete;
  RefCountedBase& operator=(const RefCountedBase&) = delete;
  ~RefCountedBase() { DCHECK(in_dtor_ || ref_count_ == 0) << "deleted with live references"; }

  void AddRef() const { ++ref_count_; }
  // Returns true when the object should be deleted.
  bool Release() const {
    DCHECK(ref_count_ > 0) << "Release() without AddRef()";
    if (--ref_count_ == 0) {
      in_dtor_ = true;
      return true;
    }
    return false;
  }

 private:
  mutable uint32_t ref_count_ = 0;
  mutable bool in_dtor_ = false;
};

class RefCountedThreadSafeBase {
 public:
  bool HasOneRef() const { return ref_count_.load(std::memory_order_acquire) == 1; }
  bool HasAtLeastOneRef() const { return ref_count_.load(std::memory_order_acquire) >= 1; }

 protected:
  RefCountedThreadSafeBase() = default;
  RefCountedThreadSafeBase(const RefCountedThreadSafeBase&) = delete;
  RefCountedThreadSafeBase& operator=(const RefCountedThreadSafeBase&) = delete;
  ~RefCountedThreadSafeBase() = default;

  void AddRef() const { ref_count_.fetch_add(1, std::memory_order_relaxed); }
  bool Release() const {
    int32_t previous = ref_count_.fetch_sub(1, std::memory_order_acq_rel);
    DCHECK(previous > 0) << "Release() without AddRef()";
    return previous == 1;
  }

 private:
  mutable std::atomic<int32_t> ref_count_{0};
};

}  // namespace subtle

template <typename T, typename Traits>
class RefCounted;
template <typename T, typename Traits>
class RefCountedThreadSafe;

// Destruct() goes through the base class, which the counted class befriends,
// so counted classes can keep their destructors private.
template <typename T>
struct DefaultRefCountedTraits {
  static void Destruct(const T* x) { RefCounted<T, DefaultRefCountedTraits>::DeleteInternal(x); }
};

template <typename T, typename Traits = DefaultRefCountedTraits<T>>
class RefCounted : public subtle::RefCountedBase {
 public:
  RefCounted() = default;

  void AddRef() const { subtle::RefCountedBase::AddRef(); }
  void Release() const {
    if (subtle::RefCountedBase::Release()) Traits::Destruct(static_cast<const T*>(this));
  }

 protected:
  ~RefCounted() = default;

 private:
  friend struct DefaultRefCountedTraits<T>;
  static void DeleteInternal(const T* x) { delete x; }
};

template <typename T>
struct DefaultRefCountedThreadSafeTraits {
  static void Destruct(const T* x) {
    RefCountedThreadSafe<T, DefaultRefCountedThreadSafeTraits>::DeleteInternal(x);
  }
};

template <typename T, typename Traits = DefaultRefCountedThreadSafeTraits<T>>
class RefCountedThreadSafe : public subtle::RefCountedThreadSafeBase {
 public:
  RefCountedThreadSafe() = default;

  void AddRef() const { subtle::RefCountedThreadSafeBase::AddRef(); }
  void Release() const {
    if (subtle::RefCountedThreadSafeBase::Release()) Traits::Destruct(static_cast<const T*>(this));
  }

 protected:
  ~RefCountedThreadSafe() = default;

 private:
  friend struct DefaultRefCountedThreadSafeTraits<T>;
  static void DeleteInternal(const T* x) { delete x; }
};

// A thread-safe reference-counted wrapper around a value.
template <typename T>
class RefCountedData : public RefCountedThreadSafe<RefCountedData<T>> {
 public:
  RefCountedData() = default;
  explicit RefCountedData(const T& v) : data(v) {}
  explicit RefCountedData(T&& v) : data(std::move(v)) {}
  T data;

 private:
  friend class RefCountedThreadSafe<RefCountedData<T>>;
  ~RefCountedData() = default;
};

}  // namespace base

#endif  // BASE_MEMORY_REF_COUNTED_H_
