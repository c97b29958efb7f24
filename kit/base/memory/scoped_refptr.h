// Copyright Orvo Studio authors.
#ifndef BASE_MEMORY_SCOPED_REFPTR_H_
#define BASE_MEMORY_SCOPED_REFPTR_H_

// A smart pointer to an object that counts its own references (RefCounted,
// RefCountedThreadSafe, or any type with AddRef()/Release()).

#include <cstddef>
#include <functional>
#include <utility>

namespace base {

template <typename T>
class scoped_refptr {
 public:
  using element_type = T;

  constexpr scoped_refptr() = default;
  constexpr scoped_refptr(std::nullptr_t) {}
  scoped_refptr(T* p) : ptr_(p) {
    if (ptr_) ptr_->AddRef();
  }
  scoped_refptr(const scoped_refptr& r) : scoped_refptr(r.ptr_) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  scoped_refptr(const scoped_refptr<U>& r) : scoped_refptr(r.get()) {}
  scoped_refptr(scoped_refptr&& r) noexcept : ptr_(std::exchange(r.ptr_, nullptr)) {}
  template <typename U>
    requires std::is_convertible_v<U*, T*>
  scoped_refptr(scoped_refptr<U>&& r) noexcept : ptr_(r.release()) {}
  ~scoped_refptr() {
    if (ptr_) ptr_->Release();
  }

  scoped_refptr& operator=(std::nullptr_t) {
    reset();
    return *this;
  }
  scoped_refptr& operator=(T* p) { return *this = scoped_refptr(p); }
  scoped_refptr& operator=(scoped_refptr r) noexcept {
    std::swap(ptr_, r.ptr_);
    return *this;
  }

  T* get() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  T* operator->() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  void reset() { scoped_refptr().swap(*this); }
  void swap(scoped_refptr& r) noexcept { std::swap(ptr_, r.ptr_); }
  // Gives up the reference without releasing it.
  [[nodiscard]] T* release() { return std::exchange(ptr_, nullptr); }

  template <typename U>
  bool operator==(const scoped_refptr<U>& r) const { return ptr_ == r.get(); }
  bool operator==(std::nullptr_t) const { return ptr_ == nullptr; }
  template <typename U>
  bool operator<(const scoped_refptr<U>& r) const { return ptr_ < r.get(); }

 private:
  T* ptr_ = nullptr;
};

// Takes a new reference to `p`.
template <typename T>
scoped_refptr<T> WrapRefCounted(T* p) {
  return scoped_refptr<T>(p);
}

template <typename T, typename... Args>
scoped_refptr<T> MakeRefCounted(Args&&... args) {
  return scoped_refptr<T>(new T(std::forward<Args>(args)...));
}

}  // namespace base

// The kit spells it without a namespace everywhere; keep that spelling valid.
using base::scoped_refptr;

template <typename T>
struct std::hash<base::scoped_refptr<T>> {
  size_t operator()(const base::scoped_refptr<T>& p) const { return std::hash<T*>()(p.get()); }
};

#endif  // BASE_MEMORY_SCOPED_REFPTR_H_
