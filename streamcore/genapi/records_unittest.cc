// Copyright Orvo Studio authors.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <gtest/gtest.h>

#include "base/check.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/values.h"
#include "streamcore/genapi/metrics_event.h"
#include "streamcore/genapi/metrics_event_list.h"
#include "streamcore/genapi/user.h"

namespace streamcore::genapi {
namespace {

base::Value Json(std::string_view text) {
  std::optional<base::Value> value = base::JSONReader::Read(text);
  CHECK(value) << text;
  return std::move(*value);
}

std::string Text(const base::Value& value) {
  std::optional<std::string> text = base::WriteJson(value);
  CHECK(text);
  return *text;
}

TEST(UserTest, ReadsStringsAndAnIntegerCountIgnoringEverythingElse) {
  struct Case {
    const char* json;
    std::string id;
    std::string username;
    std::optional<int32_t> unread;
  } cases[] = {
      {R"({"id": "u1", "username": "ann", "unread_notifications": 3})", "u1", "ann", 3},
      {R"({"id": "u1", "username": "ann", "extra": {"x": [1]}, "unread_notifications": 0})", "u1",
       "ann", 0},
      // Wrong types read as empty or absent.
      {R"({"id": 42, "username": null, "unread_notifications": 2.5})", "", "", std::nullopt},
      {R"({"id": ["u1"], "username": {"n": "ann"}, "unread_notifications": "3"})", "", "",
       std::nullopt},
      // Beyond 32 bits the reader keeps a number as floating point.
      {R"({"unread_notifications": 3000000000})", "", "", std::nullopt},
      {R"({"unread_notifications": -1})", "", "", -1},
      {"{}", "", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::optional<User> user = User::FromJson(Json(c.json));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->id, c.id);
    EXPECT_EQ(user->username, c.username);
    EXPECT_EQ(user->unread_notifications, c.unread);
  }
}

TEST(RecordsTest, AValueThatIsNoObjectYieldsNoRecord) {
  for (const char* json : {"[]", "[{\"id\": \"u1\"}]", "\"u1\"", "42", "true", "null"}) {
    SCOPED_TRACE(json);
    const base::Value value = Json(json);
    EXPECT_FALSE(User::FromJson(value));
    EXPECT_FALSE(MetricsEvent::FromJson(value));
    EXPECT_FALSE(MetricsEventList::FromJson(value));
  }
}

TEST(UserTest, WritesTheCountOnlyWhenPresentAndReadsBackEqual) {
  User with_count{"u1", "ann", 7};
  User without_count{"u2", "", std::nullopt};
  EXPECT_EQ(Text(with_count.ToJson()), R"({"id":"u1","unread_notifications":7,"username":"ann"})");
  EXPECT_EQ(Text(without_count.ToJson()), R"({"id":"u2","username":""})");
  EXPECT_EQ(User::FromJson(with_count.ToJson()), with_count);
  EXPECT_EQ(User::FromJson(without_count.ToJson()), without_count);
}

TEST(MetricsEventTest, TimestampIsAnyNumberTruncatedTowardZero) {
  struct Case {
    const char* json;
    int64_t timestamp;
  } cases[] = {
      {"{}", 0},
      {R"({"timestamp": 12.9})", 12},
      {R"({"timestamp": -12.9})", -12},
      {R"({"timestamp": 1709658249999})", 1709658249999},
      {R"({"timestamp": 42})", 42},
      {R"({"timestamp": "12"})", 0},
      {R"({"timestamp": null})", 0},
      // Beyond what 64 bits hold: unstamped rather than undefined.
      {R"({"timestamp": 1e300})", 0},
      {R"({"timestamp": -1e19})", 0},
      {R"({"timestamp": 9223372036854775808})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::optional<MetricsEvent> event = MetricsEvent::FromJson(Json(c.json));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->timestamp, c.timestamp);
  }
}

TEST(MetricsEventTest, ReadsOptionalStringsAsAbsentWhenMissingOrOfAnotherType) {
  std::optional<MetricsEvent> event = MetricsEvent::FromJson(Json(
      R"({"user_id": "u1", "prefs_id": 5, "event": "login", "unknown": true, "timestamp": 3})"));
  ASSERT_TRUE(event);
  EXPECT_EQ(event->user_id, "u1");
  EXPECT_EQ(event->prefs_id, std::nullopt);
  EXPECT_EQ(event->session_id, std::nullopt);
  EXPECT_EQ(event->event, "login");
  EXPECT_EQ(event->details, std::nullopt);

  // Absent fields stay out; the name and a floating-point timestamp are
  // always written.
  const base::Value written = event->ToJson();
  EXPECT_EQ(Text(written), R"({"event":"login","timestamp":3.0,"user_id":"u1"})");
  EXPECT_TRUE(written.GetDict().Find("timestamp")->is_double());
  EXPECT_EQ(MetricsEvent::FromJson(Json(R"({"event": 7})"))->event, "");
}

TEST(MetricsEventTest, DetailsOfAnyTypeAreWrittenBackUnchanged) {
  for (const char* details : {R"({"a": {"b": [1, 2.5, "c"]}})", "[1, [2], {}]", "\"text\"", "12",
                              "-0.5", "true", "false", "null", "{}", "[]"}) {
    SCOPED_TRACE(details);
    const std::string json = std::string(R"({"event": "e", "details": )") + details + "}";
    std::optional<MetricsEvent> event = MetricsEvent::FromJson(Json(json));
    ASSERT_TRUE(event);
    ASSERT_TRUE(event->details);
    EXPECT_EQ(*event->details, Json(details));
    const base::Value written = event->ToJson();
    const base::Value* written_details = written.GetDict().Find("details");
    ASSERT_TRUE(written_details);
    EXPECT_EQ(*written_details, Json(details));
  }
}

TEST(MetricsEventTest, CopiesOwnTheirDetails) {
  MetricsEvent original;
  original.event = "clip";
  original.details = Json(R"({"n": 1})");
  MetricsEvent copy = original;
  EXPECT_EQ(copy, original);
  copy.details->GetDict().Set("n", 2);
  EXPECT_EQ(*original.details, Json(R"({"n": 1})"));
  MetricsEvent assigned;
  assigned = original;
  EXPECT_EQ(assigned, original);
}

TEST(MetricsEventListTest, AnEmptyBatchWritesEmptyIdsAndAnEmptyEventList) {
  MetricsEventList list;
  EXPECT_EQ(Text(list.ToJson()), R"({"events":[],"prefs_id":"","session_id":""})");
  list.user_id = "u1";
  EXPECT_EQ(Text(list.ToJson()), R"({"events":[],"prefs_id":"","session_id":"","user_id":"u1"})");
}

TEST(MetricsEventListTest, ReadingKeepsEventObjectsInOrderAndSkipsEverythingElse) {
  std::optional<MetricsEventList> list = MetricsEventList::FromJson(Json(R"({
      "user_id": "u1", "prefs_id": "p", "session_id": 9, "other": 1,
      "events": [{"event": "a"}, "b", {"event": "c", "timestamp": 5}, null, 3, []]})"));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->user_id, "u1");
  EXPECT_EQ(list->prefs_id, "p");
  EXPECT_EQ(list->session_id, "");
  ASSERT_EQ(list->events.size(), 2u);
  EXPECT_EQ(list->events[0].event, "a");
  EXPECT_EQ(list->events[1].event, "c");
  EXPECT_EQ(list->events[1].timestamp, 5);

  for (const char* json : {R"({"events": "a"})", R"({"events": {"event": "a"}})", "{}"}) {
    SCOPED_TRACE(json);
    std::optional<MetricsEventList> other = MetricsEventList::FromJson(Json(json));
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->events.empty());
    EXPECT_EQ(other->user_id, std::nullopt);
  }
}

TEST(MetricsEventListTest, ABatchReadsBackAsWritten) {
  MetricsEventList list;
  list.prefs_id = "prefs";
  list.session_id = "session";
  MetricsEvent first;
  first.event = "login";
  first.user_id = "u1";
  first.timestamp = 1709658249999;
  MetricsEvent second;
  second.event = "sceneAdded";
  second.details = Json(R"({"count": 2, "names": ["a"]})");
  second.session_id = "s";
  list.events = {first, second};
  EXPECT_EQ(MetricsEventList::FromJson(list.ToJson()), list);
}

}  // namespace
}  // namespace streamcore::genapi
