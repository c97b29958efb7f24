// Copyright Orvo Studio authors.
#include "base/json/json_reader.h"

#include <utility>

#include "base/json/json_parser.h"

namespace base {

std::optional<Value> JSONReader::Read(std::string_view json, int options, size_t max_depth) {
  internal::JSONParser parser(options, max_depth);
  return parser.Parse(json);
}

std::optional<Value::Dict> JSONReader::ReadDict(std::string_view json,
                                                int options,
                                                size_t max_depth) {
  std::optional<Value> value = Read(json, options, max_depth);
  if (!value || !value->is_dict())
    return std::nullopt;
  return std::move(*value).TakeDict();
}

JSONReader::Result JSONReader::ReadAndReturnValueWithError(std::string_view json,
                                                           int options,
                                                           size_t max_depth) {
  internal::JSONParser parser(options, max_depth);
  std::optional<Value> value = parser.Parse(json);
  if (!value) {
    return unexpected(Error{parser.GetErrorMessage(), parser.error_line(), parser.error_column()});
  }
  return std::move(*value);
}

}  // namespace base
