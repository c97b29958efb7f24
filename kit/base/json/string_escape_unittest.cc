// Copyright Orvo Studio authors.
#include "base/json/string_escape.h"

#include <string>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(StringEscapeTest, EscapesWhatJsonAndHtmlEmbeddingNeed) {
  struct Case {
    std::string_view input;
    const char* escaped;
  } const cases[] = {
      {"plain", "plain"},
      {"\"\\", "\\\"\\\\"},
      {"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
      {std::string_view("\0\x01\x1F", 3), "\\u0000\\u0001\\u001F"},
      {"</script>", "\\u003C/script>"},
      {"\xE2\x80\xA8\xE2\x80\xA9", "\\u2028\\u2029"},
      {"\xC3\xA9\xF0\x9F\x98\x80", "\xC3\xA9\xF0\x9F\x98\x80"},
      {"\x7F", "\x7F"},
  };
  for (const auto& c : cases) {
    std::string out = "prefix:";
    EXPECT_TRUE(EscapeJSONString(c.input, /*put_in_quotes=*/false, &out));
    EXPECT_EQ(out, std::string("prefix:") + c.escaped);
    EXPECT_EQ(GetQuotedJSONString(c.input), std::string("\"") + c.escaped + "\"");
  }
}

TEST(StringEscapeTest, IllFormedInputIsReplacedAndReported) {
  std::string out;
  EXPECT_FALSE(EscapeJSONString(std::string_view("a\xC3z"), /*put_in_quotes=*/true, &out));
  EXPECT_EQ(out, "\"a\xEF\xBF\xBDz\"");
  out.clear();
  EXPECT_FALSE(EscapeJSONString(std::u16string_view(u"\xD800<"), /*put_in_quotes=*/false, &out));
  EXPECT_EQ(out, "\xEF\xBF\xBD\\u003C");
  EXPECT_EQ(GetQuotedJSONString(u"\u00e9\n"), "\"\xC3\xA9\\n\"");
}

}  // namespace
}  // namespace base
