// Copyright Orvo Studio authors.
#pragma once

// Reading helpers shared by the stored forms of tracks and outputs: each
// applies a value only when it is present with the expected JSON type, so a
// damaged file keeps the defaults instead of failing.

#include <optional>
#include <string_view>

#include <QtCore/QString>

#include "base/json/values_util.h"
#include "base/unguessable_token.h"
#include "base/values.h"
#include "oqk/qt/enum_utils.h"

namespace Orvo {

// The identifier under `key`: 32 hexadecimal digits that are not all zero.
inline std::optional<base::UnguessableToken> FindIdentifier(
    const base::Value::Dict& dict, std::string_view key)
{
    const base::Value* value = dict.Find(key);
    return value ? base::ValueToUnguessableToken(*value) : std::nullopt;
}

// The value under `key` when it is the key name of one of E's values.
template <typename E>
std::optional<E> FindEnum(const base::Value::Dict& dict, std::string_view key)
{
    const std::string* text = dict.FindString(key);
    return text ? oqk::qStringToEnum<E>(QString::fromStdString(*text)) : std::nullopt;
}

// A JSON integer only: a real such as 1280.0 is not an integer here.
inline std::optional<int> FindStrictInt(const base::Value::Dict& dict, std::string_view key)
{
    const base::Value* value = dict.Find(key);
    return value && value->is_int() ? std::optional<int>(value->GetInt()) : std::nullopt;
}

} // namespace Orvo
