// Copyright Orvo Studio authors.
#ifndef OQK_QT_ENUM_UTILS_H_
#define OQK_QT_ENUM_UTILS_H_

// Conversions between text and enumerations that are registered with Qt's
// meta-object system (Q_ENUM / Q_ENUM_NS in a class or namespace with
// meta-information). Used for stored settings, so unknown text is an ordinary
// outcome, never an error that stops anything.

#include <cstring>
#include <optional>
#include <type_traits>

#include <QtCore/QByteArray>
#include <QtCore/QMetaEnum>
#include <QtCore/QString>

namespace oqk {

// The value whose key name is exactly `text` (case-sensitive); none when the
// enumeration is not registered, `text` is no key name of it, or the key maps
// to a negative number.
template <typename E>
requires std::is_enum_v<E> std::optional<E> qStringToEnum(const QString& text) {
  const QMetaObject* meta_object = qt_getEnumMetaObject(E());
  if (!meta_object)
    return std::nullopt;
  const int index = meta_object->indexOfEnumerator(qt_getEnumName(E()));
  if (index < 0)
    return std::nullopt;
  const QMetaEnum meta_enum = meta_object->enumerator(index);
  const QByteArray key = text.toUtf8();
  for (int i = 0; i < meta_enum.keyCount(); ++i) {
    if (std::strcmp(meta_enum.key(i), key.constData()) != 0)
      continue;
    const int value = meta_enum.value(i);
    if (value < 0)
      return std::nullopt;
    return static_cast<E>(value);
  }
  return std::nullopt;
}

}  // namespace oqk

#endif  // OQK_QT_ENUM_UTILS_H_
