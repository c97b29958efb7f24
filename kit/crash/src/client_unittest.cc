// Copyright Orvo Studio authors.
#include <cstdarg>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "sentry.h"
#include "test/report_database_reader.h"

namespace crash {
namespace {

struct LoggedLine {
  sentry_level_t level;
  std::string text;
};

void CollectLog(sentry_level_t level, const char* message, va_list args, void* userdata) {
  char text[1024];
  vsnprintf(text, sizeof(text), message, args);
  static_cast<std::vector<LoggedLine>*>(userdata)->push_back({level, text});
}

class ClientTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    database_ = temp_dir_.GetPath().Append(".sentry-native");
  }
  void TearDown() override { sentry_close(); }

  sentry_options_t* MakeOptions(const base::FilePath& database) {
    sentry_options_t* options = sentry_options_new();
    sentry_options_set_database_path(options, database.value().c_str());
    sentry_options_set_release(options, "1.2.3+abc");
    sentry_options_set_environment(options, "development");
    sentry_options_set_logger(options, &CollectLog, &log_);
    return options;
  }

  base::ScopedTempDir temp_dir_;
  base::FilePath database_;
  std::vector<LoggedLine> log_;
};

TEST_F(ClientTest, MessageEventIsWrittenWithReleaseTagsAndUser) {
  ASSERT_EQ(sentry_init(MakeOptions(database_)), 0);
  sentry_set_tag("output", "stream");
  sentry_set_tag_n("scene-xyz", 5, "main-xyz", 4);
  sentry_set_tag("output", "recording");  // Replaces the first value.
  sentry_value_t user = sentry_value_new_object();
  sentry_value_set_by_key(user, "id", sentry_value_new_string("u-1"));
  sentry_set_user(user);

  sentry_value_t event = sentry_value_new_message_event(SENTRY_LEVEL_WARNING, "custom", "disk \"full\"\n");
  sentry_value_t extra = sentry_value_new_object();
  sentry_value_set_by_key(extra, "count", sentry_value_new_int32(3));
  sentry_value_set_by_key(event, "extra", extra);
  const sentry_uuid_t id = sentry_capture_event(event);
  ASSERT_FALSE(sentry_uuid_is_nil(&id));

  ReportDatabaseReader reader(database_);
  const std::vector<base::Value::Dict> events = reader.ReadAll("event.json");
  ASSERT_EQ(events.size(), 1u);
  const base::Value::Dict& written = events[0];
  char id_text[37];
  sentry_uuid_as_string(&id, id_text);
  EXPECT_EQ(*written.FindString("event_id"), id_text);
  EXPECT_EQ(reader.Reports()[0].BaseName().value(), id_text);
  EXPECT_EQ(*written.FindString("level"), "warning");
  EXPECT_EQ(*written.FindString("logger"), "custom");
  EXPECT_EQ(*written.FindStringByDottedPath("message.formatted"), "disk \"full\"\n");
  EXPECT_EQ(written.FindIntByDottedPath("extra.count"), 3);
  EXPECT_EQ(*written.FindString("release"), "1.2.3+abc");
  EXPECT_EQ(*written.FindString("environment"), "development");
  EXPECT_EQ(*written.FindStringByDottedPath("tags.output"), "recording");
  EXPECT_EQ(*written.FindStringByDottedPath("tags.scene"), "main");
  EXPECT_EQ(*written.FindStringByDottedPath("user.id"), "u-1");
  EXPECT_TRUE(reader.PendingReports().empty());
}

TEST_F(ClientTest, NothingIsWrittenOutsideInitAndClose) {
  const struct {
    const char* name;
    bool start;
    bool close;
  } kCases[] = {
      {"before init", false, false},
      {"after close", true, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(base::DeletePathRecursively(database_));
    if (c.start) {
      ASSERT_EQ(sentry_init(MakeOptions(database_)), 0);
    }
    if (c.close) {
      ASSERT_EQ(sentry_close(), 0);
    }
    sentry_set_tag("late", "tag");
    const sentry_uuid_t id =
        sentry_capture_event(sentry_value_new_message_event(SENTRY_LEVEL_ERROR, "custom", "x"));
    EXPECT_TRUE(sentry_uuid_is_nil(&id));
    sentry_capture_user_feedback(sentry_value_new_user_feedback(&id, "", "a", "b"));
    EXPECT_TRUE(ReportDatabaseReader(database_).Reports().empty());
  }
}

TEST_F(ClientTest, UnusableDatabaseFailsInitWithAnError) {
  ASSERT_TRUE(base::WriteFile(temp_dir_.GetPath().Append("file"), "x"));
  const struct {
    const char* name;
    base::FilePath database;
  } kCases[] = {
      {"empty", base::FilePath()},
      {"relative", base::FilePath("relative/db")},
      {"under a file", temp_dir_.GetPath().Append("file").Append("db")},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    log_.clear();
    EXPECT_NE(sentry_init(MakeOptions(c.database)), 0);
    ASSERT_FALSE(log_.empty());
    EXPECT_EQ(log_.back().level, SENTRY_LEVEL_ERROR);
    const sentry_uuid_t id =
        sentry_capture_event(sentry_value_new_message_event(SENTRY_LEVEL_ERROR, "custom", "x"));
    EXPECT_TRUE(sentry_uuid_is_nil(&id));
  }
}

TEST_F(ClientTest, DebugMessagesReachTheLoggerOnlyWithDebugOn) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    log_.clear();
    sentry_options_t* options = MakeOptions(database_);
    sentry_options_set_debug(options, debug);
    ASSERT_EQ(sentry_init(options), 0);
    sentry_close();
    EXPECT_EQ(!log_.empty(), debug);
    for (const LoggedLine& line : log_)
      EXPECT_EQ(line.level, SENTRY_LEVEL_INFO) << line.text;
  }
}

TEST_F(ClientTest, EventIdThatIsNotAUuidIsReplaced) {
  ASSERT_EQ(sentry_init(MakeOptions(database_)), 0);
  for (const char* forged : {"../../escaped", "", "00000000-0000-0000-0000-00000000000/"}) {
    SCOPED_TRACE(forged);
    sentry_value_t event = sentry_value_new_event();
    sentry_value_set_by_key(event, "event_id", sentry_value_new_string(forged));
    const sentry_uuid_t id = sentry_capture_event(event);
    EXPECT_FALSE(sentry_uuid_is_nil(&id));
  }
  EXPECT_EQ(ReportDatabaseReader(database_).Reports().size(), 3u);
  EXPECT_FALSE(base::PathExists(temp_dir_.GetPath().Append("escaped")));
  EXPECT_FALSE(base::PathExists(database_.Append("escaped")));
}

TEST_F(ClientTest, FeedbackNamesTheEventItFollows) {
  ASSERT_EQ(sentry_init(MakeOptions(database_)), 0);
  const sentry_uuid_t id =
      sentry_capture_event(sentry_value_new_message_event(SENTRY_LEVEL_INFO, "custom", "fb"));
  sentry_capture_user_feedback(
      sentry_value_new_user_feedback(&id, "", "viewer@example.org", "great stream"));

  const std::vector<base::Value::Dict> feedback =
      ReportDatabaseReader(database_).ReadAll("feedback.json");
  ASSERT_EQ(feedback.size(), 1u);
  char id_text[37];
  sentry_uuid_as_string(&id, id_text);
  EXPECT_EQ(*feedback[0].FindString("event_id"), id_text);
  EXPECT_EQ(*feedback[0].FindString("name"), "");
  EXPECT_EQ(*feedback[0].FindString("email"), "viewer@example.org");
  EXPECT_EQ(*feedback[0].FindString("comments"), "great stream");
}

}  // namespace
}  // namespace crash
