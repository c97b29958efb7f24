// Copyright Orvo Studio authors.
#ifndef SkSp_DEFINED
#define SkSp_DEFINED

// sk_sp<T>: the owning smart pointer of reference-counted kit objects. It
// holds one reference; copying refs, destruction and reset() unref.

#include <cstddef>
#include <functional>
#include <utility>

template <typename T>
class sk_sp {
 public:
  using element_type = T;

  constexpr sk_sp() : fPtr(nullptr) {}
  constexpr sk_sp(std::nullptr_t) : fPtr(nullptr) {}

  sk_sp(const sk_sp<T>& that) : fPtr(SafeRef(that.get())) {}
  template <typename U,
            typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
  sk_sp(const sk_sp<U>& that) : fPtr(SafeRef(that.get())) {}

  sk_sp(sk_sp<T>&& that) : fPtr(that.release()) {}
  template <typename U,
            typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
  sk_sp(sk_sp<U>&& that) : fPtr(that.release()) {}

  // Adopts a reference: the caller's reference moves into the pointer.
  explicit sk_sp(T* obj) : fPtr(obj) {}

  ~sk_sp() {
    if (fPtr)
      fPtr->unref();
  }

  sk_sp<T>& operator=(std::nullptr_t) {
    this->reset();
    return *this;
  }
  sk_sp<T>& operator=(const sk_sp<T>& that) {
    if (this != &that)
      this->reset(SafeRef(that.get()));
    return *this;
  }
  template <typename U,
            typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
  sk_sp<T>& operator=(const sk_sp<U>& that) {
    this->reset(SafeRef(that.get()));
    return *this;
  }
  sk_sp<T>& operator=(sk_sp<T>&& that) {
    this->reset(that.release());
    return *this;
  }
  template <typename U,
            typename = typename std::enable_if<std::is_convertible<U*, T*>::value>::type>
  sk_sp<T>& operator=(sk_sp<U>&& that) {
    this->reset(that.release());
    return *this;
  }

  T& operator*() const { return *fPtr; }
  explicit operator bool() const { return fPtr != nullptr; }
  T* get() const { return fPtr; }
  T* operator->() const { return fPtr; }

  // Adopts `ptr` and drops the previous reference.
  void reset(T* ptr = nullptr) {
    T* old = fPtr;
    fPtr = ptr;
    if (old)
      old->unref();
  }

  // Gives up ownership without unref: the caller now owns the reference.
  [[nodiscard]] T* release() {
    T* ptr = fPtr;
    fPtr = nullptr;
    return ptr;
  }

  void swap(sk_sp<T>& that) { std::swap(fPtr, that.fPtr); }

 private:
  static T* SafeRef(T* obj) {
    if (obj)
      obj->ref();
    return obj;
  }
  T* fPtr;
};

template <typename T>
inline void swap(sk_sp<T>& a, sk_sp<T>& b) {
  a.swap(b);
}

template <typename T, typename U>
inline bool operator==(const sk_sp<T>& a, const sk_sp<U>& b) {
  return a.get() == b.get();
}
template <typename T>
inline bool operator==(const sk_sp<T>& a, std::nullptr_t) {
  return !a;
}
template <typename T, typename U>
inline bool operator!=(const sk_sp<T>& a, const sk_sp<U>& b) {
  return a.get() != b.get();
}
template <typename T>
inline bool operator!=(const sk_sp<T>& a, std::nullptr_t) {
  return static_cast<bool>(a);
}

template <typename T, typename... Args>
sk_sp<T> sk_make_sp(Args&&... args) {
  return sk_sp<T>(new T(std::forward<Args>(args)...));
}

// Returns a new owning pointer that takes an extra reference on `obj`.
template <typename T>
sk_sp<T> sk_ref_sp(T* obj) {
  if (obj)
    obj->ref();
  return sk_sp<T>(obj);
}
template <typename T>
sk_sp<T> sk_ref_sp(const T* obj) {
  return sk_ref_sp(const_cast<T*>(obj));
}

namespace std {
template <typename T>
struct hash<sk_sp<T>> {
  size_t operator()(const sk_sp<T>& p) const { return std::hash<T*>()(p.get()); }
};
}  // namespace std

#endif  // SkSp_DEFINED
