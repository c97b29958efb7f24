// Copyright Orvo Studio authors.
#include "streamcore/genapi/user.h"

#include <utility>

namespace streamcore::genapi {

namespace {

constexpr char kId[] = "id";
constexpr char kUsername[] = "username";
constexpr char kUnreadNotifications[] = "unread_notifications";

}  // namespace

// static
std::optional<User> User::FromJson(const base::Value& value) {
  const base::Value::Dict* dict = value.GetIfDict();
  if (!dict)
    return std::nullopt;
  User user;
  if (const std::string* id = dict->FindString(kId))
    user.id = *id;
  if (const std::string* username = dict->FindString(kUsername))
    user.username = *username;
  // FindInt answers integers only: the reader keeps 2.5 (and integers beyond
  // 32 bits) as floating point, which the count does not take.
  user.unread_notifications = dict->FindInt(kUnreadNotifications);
  return user;
}

base::Value User::ToJson() const {
  base::Value::Dict dict;
  dict.Set(kId, id);
  dict.Set(kUsername, username);
  if (unread_notifications)
    dict.Set(kUnreadNotifications, static_cast<int>(*unread_notifications));
  return base::Value(std::move(dict));
}

}  // namespace streamcore::genapi
