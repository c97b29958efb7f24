// Copyright Orvo Studio authors.
#ifndef OQK_QT_PROPERTY_NOTIFIER_H_
#define OQK_QT_PROPERTY_NOTIFIER_H_

// Runs a callback whenever the value of one `oqk::Property` changes (also when
// a binding of the property produces a new value). Destroying the notifier
// detaches it; moving it keeps the attachment. Owners keep their notifiers in
// an `oqk::PropertyNotifiers` (room for two before it allocates).
//
//   notifiers_.push_back(oqk::PropertyNotifier(scale_, [this] { relayout(); }));
//
// Threading: the thread that owns the property. The property must outlive the
// notifier, or the notifier must be destroyed first.

#include <functional>
#include <utility>

#include <QtCore/QProperty>

#include "absl/container/inlined_vector.h"

namespace oqk {

class PropertyNotifier {
 public:
  PropertyNotifier() = default;
  template <typename Property>
  PropertyNotifier(const Property& property, std::function<void()> callback)
      : notifier_(property, std::move(callback)) {}

  PropertyNotifier(PropertyNotifier&&) noexcept = default;
  PropertyNotifier& operator=(PropertyNotifier&&) noexcept = default;

 private:
  QPropertyNotifier notifier_;
};

using PropertyNotifiers = absl::InlinedVector<PropertyNotifier, 2>;

}  // namespace oqk

#endif  // OQK_QT_PROPERTY_NOTIFIER_H_
