// Copyright Orvo Studio authors.
#ifndef OQK_QT_WEAK_QPTR_H_
#define OQK_QT_WEAK_QPTR_H_

// `oqk::weak_qptr<T>` points at a QObject without owning it. It is valid while
// the object is neither destroyed, being destroyed, nor scheduled for
// deletion: an object whose deleteLater() was called still exists until the
// event loop runs, but nobody holding a weak_qptr may start new work on it.
// `get()` and the boolean test answer null / false for an invalid pointer;
// `operator->` and `operator*` stop the process, so test validity first when
// the object may have gone.
//
//   oqk::weak_qptr<Importer> importer_;
//   if (importer_) importer_->cancelImport();
//
// Two weak_qptrs compare equal when they point at the same object; a weak_qptr
// compares with a raw pointer by identity.
// Threading: use it on the thread that owns the object.

#include <cstddef>
#include <type_traits>

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "base/check.h"

namespace oqk {

namespace internal {

// False once Qt has marked `object` as deleted or deleteLater() was called on
// it; false for null.
bool IsValid(const QObject* object);

}  // namespace internal

template <typename T>
class weak_qptr {
 public:
  using element_type = T;

  weak_qptr() = default;
  weak_qptr(std::nullptr_t) {}            // NOLINT: implicit, like a raw pointer.
  weak_qptr(T* object) : ptr_(object) {}  // NOLINT: implicit, like a raw pointer.
  template <typename U>
  requires std::is_convertible_v<U*, T*> weak_qptr(const weak_qptr<U>& other)
      : ptr_(other.raw()) {}  // NOLINT

  weak_qptr(const weak_qptr&) = default;
  weak_qptr& operator=(const weak_qptr&) = default;
  weak_qptr(weak_qptr&& other) noexcept : ptr_(std::move(other.ptr_)) { other.ptr_.clear(); }
  weak_qptr& operator=(weak_qptr&& other) noexcept {
    ptr_ = std::move(other.ptr_);
    other.ptr_.clear();
    return *this;
  }
  weak_qptr& operator=(T* object) {
    ptr_ = object;
    return *this;
  }

  bool is_valid() const { return !ptr_.isNull() && internal::IsValid(ptr_.data()); }
  explicit operator bool() const { return is_valid(); }

  T* get() const { return is_valid() ? ptr_.data() : nullptr; }
  T* operator->() const {
    CHECK(is_valid());
    return ptr_.data();
  }
  T& operator*() const {
    CHECK(is_valid());
    return *ptr_.data();
  }

  void reset() { ptr_.clear(); }

  // The pointer as Qt's guard holds it: null only once the object has been
  // destroyed. For identity comparisons, never for use.
  T* raw() const { return ptr_.data(); }

  template <typename U>
  bool operator==(const weak_qptr<U>& other) const {
    return raw() == other.raw();
  }
  bool operator==(const T* other) const { return raw() == other; }
  bool operator==(std::nullptr_t) const { return !is_valid(); }

 private:
  QPointer<T> ptr_;
};

}  // namespace oqk

#endif  // OQK_QT_WEAK_QPTR_H_
