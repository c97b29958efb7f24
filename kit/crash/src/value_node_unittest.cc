// Copyright Orvo Studio authors.
#include "value_node.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "sentry.h"

namespace crash {
namespace {

std::string Json(sentry_value_t value) {
  std::string json;
  ValueNode::AppendJson(value, &json);
  sentry_value_decref(value);
  return json;
}

TEST(ValueNodeTest, WritesEachTypeAsJson) {
  const struct {
    sentry_value_t value;
    const char* json;
  } kCases[] = {
      {sentry_value_new_null(), "null"},
      {sentry_value_new_bool(7), "true"},
      {sentry_value_new_int32(-2147483647 - 1), "-2147483648"},
      {sentry_value_new_double(0.5), "0.5"},
      {sentry_value_new_double(NAN), "null"},
      {sentry_value_new_string("a\"b\\c\n\x01"), "\"a\\\"b\\\\c\\n\\u0001\""},
      {sentry_value_new_string_n("abc", 2), "\"ab\""},
      {sentry_value_new_list(), "[]"},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(Json(c.value), c.json);
}

TEST(ValueNodeTest, ObjectKeepsFirstKeyOrderAndReplacesInPlace) {
  sentry_value_t object = sentry_value_new_object();
  sentry_value_set_by_key(object, "z", sentry_value_new_int32(1));
  sentry_value_set_by_key(object, "a", sentry_value_new_list());
  sentry_value_append(sentry_value_get_by_key(object, "a"), sentry_value_new_bool(0));
  sentry_value_set_by_key(object, "z", sentry_value_new_string("two"));
  EXPECT_EQ(sentry_value_get_length(object), 2u);
  EXPECT_EQ(Json(object), "{\"z\":\"two\",\"a\":[false]}");
}

TEST(ValueNodeTest, SettingOnANonContainerFailsAndReleasesTheValue) {
  sentry_value_t text = sentry_value_new_string("x");
  sentry_value_t child = sentry_value_new_object();
  sentry_value_incref(child);  // Held here to see that the failed set released its own.
  EXPECT_NE(sentry_value_set_by_key(text, "k", child), 0);
  EXPECT_NE(sentry_value_append(text, sentry_value_new_int32(1)), 0);
  EXPECT_EQ(ValueNode::From(child)->type(), SENTRY_VALUE_TYPE_OBJECT);
  sentry_value_decref(child);
  sentry_value_decref(text);
}

}  // namespace
}  // namespace crash
