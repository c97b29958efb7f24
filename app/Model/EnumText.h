// Copyright Orvo Studio authors.
#pragma once

// The stored text of an enumeration value: its key name from the
// meta-object, or "(null)" for a number without a key, which reads back as
// no value (oqk::qStringToEnum), so a damaged value never becomes another
// valid one.

#include <string>

#include <QtCore/QMetaEnum>

namespace Orvo {

template <typename E>
std::string EnumKeyText(E value)
{
    const char* key = QMetaEnum::fromType<E>().valueToKey(static_cast<int>(value));
    return key ? std::string(key) : std::string("(null)");
}

} // namespace Orvo
