// Copyright Orvo Studio authors.
#ifndef OQK_QT_QOBJECT_OR_QGADGET_H_
#define OQK_QT_QOBJECT_OR_QGADGET_H_

// A type with a static meta-object: a QObject class or a Q_GADGET value type,
// whose properties can be read and written through QMetaProperty.

#include <concepts>

#include <QtCore/QMetaObject>

namespace oqk {

template <typename T>
concept QObjectOrQGadget = requires {
  { T::staticMetaObject } -> std::convertible_to<const QMetaObject&>;
};

}  // namespace oqk

#endif  // OQK_QT_QOBJECT_OR_QGADGET_H_
