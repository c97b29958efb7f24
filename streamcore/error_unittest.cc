// Copyright Orvo Studio authors.
#include "streamcore/error.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/logging.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/scoped_logging_settings.h"
#include "base/values.h"

namespace streamcore {
namespace {

using Category = Error::Category;
using Severity = Error::Severity;

Error MakeError(std::string name,
                std::optional<std::string> description = std::nullopt,
                Category category = Category::kUnspecified,
                Severity severity = Severity::kError) {
  Error error;
  error.name = std::move(name);
  error.description = std::move(description);
  error.category = category;
  error.severity = severity;
  return error;
}

TEST(ErrorTest, TextFormShowsTheDescriptionOnlyWhenItHasText) {
  const struct {
    std::optional<std::string> description;
    const char* expected;
  } kCases[] = {
      {std::nullopt, "Scene missing."},
      {"", "Scene missing."},
      {"The file was moved.", "Scene missing: The file was moved."},
  };
  for (const auto& c : kCases) {
    Error error = MakeError("Scene missing", c.description);
    EXPECT_EQ(error.ToString(), c.expected);
  }
}

TEST(ErrorTest, DefaultRecordHasOnlyNameSeverityAndCategoryInItsDictionary) {
  base::Value::Dict expected;
  expected.Set("name", "");
  expected.Set("severity", "Error");
  expected.Set("category", "Unspecified");
  EXPECT_EQ(ToValue(Error()), base::Value(std::move(expected)));
}

TEST(ErrorTest, DictionaryNamesEveryCategoryAndSeverity) {
  const struct {
    Category category;
    Severity severity;
    const char* category_text;
    const char* severity_text;
  } kCases[] = {
      {Category::kMissingResource, Severity::kNone, "Missing Resource", "None"},
      {Category::kInsufficientPermissions, Severity::kWarning, "Insufficient Permissions",
       "Warning"},
      {Category::kAlreadyInUse, Severity::kError, "Already In Use", "Error"},
      {Category::kInvalidConfiguration, Severity::kCritical, "Invalid Configuration",
       "Critical"},
      {Category::kIncompatibleVersion, Severity::kFatal, "Incompatible Version", "Fatal"},
      {Category::kCrashRecovery, Severity::kError, "Unspecified", "Error"},
      {Category::kUnspecified, Severity::kError, "Unspecified", "Error"},
      {static_cast<Category>(9), static_cast<Severity>(7), "Unspecified", "Unknown"},
      {static_cast<Category>(-1), static_cast<Severity>(-1), "Unspecified", "Unknown"},
  };
  for (const auto& c : kCases) {
    Error error = MakeError("n", "", c.category, c.severity);
    base::Value value = ToValue(error);
    const base::Value::Dict& dict = value.GetDict();
    SCOPED_TRACE(c.category_text);
    EXPECT_EQ(*dict.FindString("category"), c.category_text);
    EXPECT_EQ(*dict.FindString("severity"), c.severity_text);
    // A present empty description is still written.
    ASSERT_NE(dict.FindString("description"), nullptr);
    EXPECT_EQ(*dict.FindString("description"), "");
    EXPECT_EQ(dict.size(), 4u);
  }
}

TEST(ErrorTest, RepeatIgnoresTimeButEqualityDoesNot) {
  const base::UnguessableToken object = base::UnguessableToken::Create();
  Error first = MakeError("Browser source crashed");
  first.object_id = object;
  Error later = first;
  later.timestamp = first.timestamp + base::Seconds(1);

  EXPECT_TRUE(first.IsRepeatError(later));
  EXPECT_NE(first, later);
  EXPECT_LT(first, later);
}

TEST(ErrorTest, ChangingAnyReportedFieldEndsTheRepeat) {
  Error base_error =
      MakeError("Camera busy", "In use", Category::kAlreadyInUse, Severity::kWarning);
  base_error.object_id = base::UnguessableToken::Create();
  const struct {
    const char* what;
    void (*change)(Error&);
  } kCases[] = {
      {"name", [](Error& e) { e.name = "Camera gone"; }},
      {"description text", [](Error& e) { e.description = "in use"; }},
      {"description absent", [](Error& e) { e.description.reset(); }},
      {"category", [](Error& e) { e.category = static_cast<Category>(9); }},
      {"severity", [](Error& e) { e.severity = Severity::kError; }},
      {"object absent", [](Error& e) { e.object_id.reset(); }},
      {"other object", [](Error& e) { e.object_id = base::UnguessableToken::Create(); }},
  };
  for (const auto& c : kCases) {
    Error changed = base_error;
    c.change(changed);
    EXPECT_FALSE(base_error.IsRepeatError(changed)) << c.what;
    EXPECT_FALSE(changed.IsRepeatError(base_error)) << c.what;
    EXPECT_NE(base_error, changed) << c.what;
  }
}

TEST(ErrorTest, OrderingFollowsTheFieldsWithAbsentFirst) {
  const base::TimeTicks now = base::TimeTicks::Now();
  Error plain = MakeError("b");
  plain.timestamp = now;
  Error later_name = plain;
  later_name.name = "c";
  Error with_description = plain;
  with_description.description = "";
  Error earlier_name_later_time = plain;
  earlier_name_later_time.name = "a";
  earlier_name_later_time.timestamp = now + base::Seconds(5);
  Error higher_category = plain;
  higher_category.category = static_cast<Category>(9);

  EXPECT_LT(plain, later_name);
  EXPECT_LT(plain, with_description);  // Absent before present, even empty.
  EXPECT_LT(earlier_name_later_time, plain);  // Name decides before time.
  EXPECT_LT(plain, higher_category);
  EXPECT_EQ(plain, Error(plain));
}

TEST(ErrorTest, LogsAtTheLevelOfItsSeverity) {
  const struct {
    Severity severity;
    std::optional<int> level;
  } kCases[] = {
      {Severity::kNone, logging::LOGGING_INFO},
      {Severity::kWarning, logging::LOGGING_WARNING},
      {Severity::kError, logging::LOGGING_ERROR},
      {Severity::kCritical, logging::LOGGING_ERROR},
      {static_cast<Severity>(7), std::nullopt},
      {static_cast<Severity>(-1), std::nullopt},
  };
  logging::ScopedLoggingSettings restore_logging;
  base::test::ScopedLogCapture capture(base::test::ScopedLogCapture::Part::kMessageTrimmed,
                                       base::test::ScopedLogCapture::Disposition::kSwallow);
  capture.SetMinLogLevel(logging::LOGGING_INFO);
  for (const auto& c : kCases) {
    capture.Clear();
    LogErrorToConsole(
        MakeError("Output failed", "Disk full", Category::kUnspecified, c.severity));
    const std::vector<base::test::ScopedLogCapture::Entry> logged = capture.entries();
    if (!c.level) {
      EXPECT_TRUE(logged.empty()) << static_cast<int>(c.severity);
      continue;
    }
    ASSERT_EQ(logged.size(), 1u) << static_cast<int>(c.severity);
    EXPECT_EQ(logged[0].severity, *c.level);
    EXPECT_EQ(logged[0].text, "Output failed: Disk full");
  }
}

TEST(ErrorDeathTest, FatalSeverityEndsTheProcessWithItsText) {
  EXPECT_DEATH(LogErrorToConsole(MakeError("Renderer lost", std::nullopt,
                                             Category::kUnspecified, Severity::kFatal)),
               "Renderer lost\\.");
}

}  // namespace
}  // namespace streamcore
