// Copyright Orvo Studio authors.
#ifndef STREAMCORE_GENAPI_USER_H_
#define STREAMCORE_GENAPI_USER_H_

// The signed-in user as the maker's REST API describes it ("GET
// /v1/orvo/users/me"): a plain copyable value that converts itself to and
// from the API's JSON.
//
// Guarantees: FromJson never fails on the content of an object: a missing
// key, or one that holds another JSON type, reads as empty (or absent), and
// keys this record does not know are ignored; only a value that is not an
// object yields no record.
//
// Threading: a value; any thread.

#include <cstdint>
#include <optional>
#include <string>

#include "base/values.h"

namespace streamcore::genapi {

struct User {
  // From a JSON object; nothing when `value` is not an object.
  static std::optional<User> FromJson(const base::Value& value);
  // An object with "id" and "username" always, and "unread_notifications"
  // when it is present.
  base::Value ToJson() const;

  friend bool operator==(const User&, const User&) = default;

  // "id": a string, else empty.
  std::string id;
  // "username": a string, else empty.
  std::string username;
  // "unread_notifications": an integer, else absent (2.5 is no count).
  std::optional<int32_t> unread_notifications;
};

}  // namespace streamcore::genapi

#endif  // STREAMCORE_GENAPI_USER_H_
