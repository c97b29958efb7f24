// Copyright Orvo Studio authors.
#include "streamcore/crash_value_conversion.h"

#include "base/logging.h"

namespace streamcore::crashpad {

std::optional<sentry_value_t> ToSentryValue(const base::Value& value) {
  switch (value.type()) {
    case base::Value::Type::NONE:
      return sentry_value_new_null();
    case base::Value::Type::BOOLEAN:
      return sentry_value_new_bool(value.GetBool());
    case base::Value::Type::INTEGER:
      return sentry_value_new_int32(value.GetInt());
    case base::Value::Type::DOUBLE:
      return sentry_value_new_double(value.GetDouble());
    case base::Value::Type::STRING:
      return sentry_value_new_string_n(value.GetString().data(), value.GetString().size());
    case base::Value::Type::BINARY:
      return std::nullopt;
    case base::Value::Type::DICT: {
      sentry_value_t object = sentry_value_new_object();
      for (const auto [key, member] : value.GetDict()) {
        std::optional<sentry_value_t> converted = ToSentryValue(member);
        if (!converted) {
          LOG(WARNING) << "Skipping unsupported value type in dict: " << key;
          continue;
        }
        sentry_value_set_by_key(object, key.c_str(), *converted);
      }
      return object;
    }
    case base::Value::Type::LIST: {
      sentry_value_t list = sentry_value_new_list();
      for (const base::Value& element : value.GetList()) {
        std::optional<sentry_value_t> converted = ToSentryValue(element);
        if (!converted) {
          LOG(WARNING) << "Skipping unsupported value type in list";
          continue;
        }
        sentry_value_append(list, *converted);
      }
      return list;
    }
  }
  return std::nullopt;
}

}  // namespace streamcore::crashpad
