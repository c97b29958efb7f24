// Copyright Orvo Studio authors.
#ifndef OQK_QT_SIGNAL_NOTIFIER_H_
#define OQK_QT_SIGNAL_NOTIFIER_H_

// A PropertyNotifier that emits one change signal of an object whenever one
// of its `oqk::Property` members changes: this is how a bindable member
// reaches QML's NOTIFY signals. A signal with one parameter receives the new
// value.
//
//   oqk::Property<bool> show_switcher_{false};
//   oqk::PropertyNotifiers notifiers_;
//   ...
//   notifiers_.push_back(oqk::SignalNotifier<&Session::showSceneSwitcherChanged>(
//       this, show_switcher_));
//
// Threading and lifetime as PropertyNotifier; `object` must outlive it (it is
// normally a member of `object`).

#include <type_traits>

#include "oqk/qt/property_notifier.h"

namespace oqk {

namespace internal {

template <typename Signal>
struct SignalTraits;
template <typename Class, typename... Args>
struct SignalTraits<void (Class::*)(Args...)> {
  using Object = Class;
};

}  // namespace internal

template <auto Signal>
class SignalNotifier : public PropertyNotifier {
 public:
  using Object = typename internal::SignalTraits<decltype(Signal)>::Object;

  template <typename Property>
  SignalNotifier(Object* object, const Property& property)
      : PropertyNotifier(property, [object, &property] {
          if constexpr (std::is_invocable_v<decltype(Signal), Object*>)
            (object->*Signal)();
          else
            (object->*Signal)(property.value());
        }) {}
};

}  // namespace oqk

#endif  // OQK_QT_SIGNAL_NOTIFIER_H_
