// Copyright Orvo Studio authors.
#ifndef OQK_QT_SCOPED_QPTR_H_
#define OQK_QT_SCOPED_QPTR_H_

// `oqk::scoped_qptr<T>` owns a QObject that has no QObject parent. Objects in
// a parent's tree are owned by that parent, and objects the QML engine owns
// by its garbage collector: neither is ever held here, and putting one in
// stops the process. Letting go of the object deletes it on a later turn
// of the owning thread's event loop (see QtDeleter), so the object outlives
// the pointer briefly: hold an `oqk::weak_qptr` to it, which reads invalid at
// once.
//
//   oqk::scoped_qptr<Importer> importer = oqk::make_qptr<Importer>(context);
//   oqk::scoped_qptr<QQuickWindow> window = oqk::wrap_qptr(created_window);
//
// Threading: create, reset and destroy on the thread that owns the object.

#include <concepts>
#include <memory>
#include <utility>

#include <QtCore/QObject>

#include "base/location.h"
#include "oqk/qt/qt_deleter.h"

namespace oqk {

template <typename T>
using scoped_qptr = std::unique_ptr<T, internal::QtDeleter>;

namespace internal {

// Stops the process when `o` has a QObject parent: it is owned twice.
void check_not_parented(const QObject* o, const base::Location& location);
// Warns (and accepts) when `o` is null: almost always a mistake by the caller.
void check_wrapping_nullptr(const QObject* o, const base::Location& location);
// Stops the process when the QML engine owns `o` (JavaScript ownership): its
// garbage collector would delete it a second time. Objects a component makes
// for C++ (QQmlComponent::create()) are C++-owned and pass.
void check_not_qmlengine_owned(const QObject* o, const base::Location& location);

}  // namespace internal

// Constructs a parentless T and takes ownership of it. The checks report this
// header as the place, since a parameter pack leaves no room for the caller's
// location; the class names in the message identify the culprit.
template <typename T, typename... Args>
requires std::derived_from<T, QObject> scoped_qptr<T> make_qptr(Args&&... args) {
  scoped_qptr<T> object(new T(std::forward<Args>(args)...));
  internal::check_not_parented(object.get(), FROM_HERE);
  internal::check_not_qmlengine_owned(object.get(), FROM_HERE);
  return object;
}

// Takes ownership of an existing parentless object (null is warned about and
// accepted).
template <typename T>
requires std::derived_from<T, QObject> scoped_qptr<T> wrap_qptr(
    T* object,
    const base::Location& location = FROM_HERE) {
  internal::check_wrapping_nullptr(object, location);
  internal::check_not_parented(object, location);
  internal::check_not_qmlengine_owned(object, location);
  return scoped_qptr<T>(object);
}

}  // namespace oqk

#endif  // OQK_QT_SCOPED_QPTR_H_
