// Copyright Orvo Studio authors.
#ifndef OQK_QT_PROPERTY_H_
#define OQK_QT_PROPERTY_H_

// `oqk::Property<T>` is a value that takes part in Qt's property bindings
// without being a member of a QObject's private property storage: reading it
// inside a binding makes the binding depend on it, and a change re-evaluates
// such bindings and runs its notifiers (`oqk::PropertyNotifier`,
// `oqk::SignalNotifier`). Expose it to QML with a BINDABLE accessor that
// returns `bindable()`.
//
// setValue() drops a binding the property had, then stores and notifies only
// when the new value differs from the current one (containers compare element
// by element). So writing the current value notifies nobody but still ends a
// binding.
//
// `kReadOnly`: when true, the bindable interface handed out offers neither a
// setter nor binding replacement; native code still writes with setValue().
//
//   oqk::Property<bool> show_switcher_{false};
//   QBindable<bool> bindableShowSwitcher() { return show_switcher_.bindable(); }
//
// Threading: the thread that owns it, like every Qt property.

#include <utility>

#include <QtCore/QProperty>

namespace oqk {

template <typename T, bool kReadOnly = false>
class Property : public QProperty<T> {
 public:
  using QProperty<T>::QProperty;
  Property& operator=(const T& value) {
    this->setValue(value);
    return *this;
  }
  Property& operator=(T&& value) {
    this->setValue(std::move(value));
    return *this;
  }

  Property(const Property&) = delete;
  Property& operator=(const Property&) = delete;

  QBindable<T> bindable() {
    if constexpr (kReadOnly)
      return QBindable<T>(static_cast<const QProperty<T>*>(this));
    else
      return QBindable<T>(static_cast<QProperty<T>*>(this));
  }
  // A read-only view for accessors of objects that are themselves const.
  QBindable<T> bindable() const { return QBindable<T>(static_cast<const QProperty<T>*>(this)); }
};

}  // namespace oqk

#endif  // OQK_QT_PROPERTY_H_
