// Copyright Orvo Studio authors.
#include "base/json/json_reader.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/json/json_writer.h"
#include "base/values.h"

namespace base {
namespace {

std::string Nested(size_t depth, char open, char close, std::string_view inner = "") {
  return std::string(depth, open) + std::string(inner) + std::string(depth, close);
}

TEST(JSONReaderTest, ReadsEveryTypeOfValue) {
  const std::optional<Value> value = JSONReader::Read(R"({
    "null": null, "t": true, "f": false, "int": -12, "double": 0.5,
    "string": "text", "list": [1, "two", [], {}], "dict": {"inner": {"x": 1}}
  })");
  ASSERT_TRUE(value);
  const Value::Dict& dict = value->GetDict();
  EXPECT_TRUE(dict.Find("null")->is_none());
  EXPECT_EQ(dict.FindBool("t"), true);
  EXPECT_EQ(dict.FindBool("f"), false);
  EXPECT_EQ(dict.FindInt("int"), -12);
  EXPECT_EQ(dict.FindDouble("double"), 0.5);
  EXPECT_EQ(*dict.FindString("string"), "text");
  const Value::List& list = *dict.FindList("list");
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1], Value("two"));
  EXPECT_TRUE(list[2].GetList().empty());
  EXPECT_TRUE(list[3].GetDict().empty());
  EXPECT_EQ(dict.FindIntByDottedPath("dict.inner.x"), 1);
}

TEST(JSONReaderTest, WholeLiteralsThatFitInt32AreIntegersAndTheRestDoubles) {
  struct Case {
    const char* json;
    Value::Type type;
    double number;
  } const cases[] = {
      {"0", Value::Type::INTEGER, 0},
      {"-0", Value::Type::INTEGER, 0},
      {"2147483647", Value::Type::INTEGER, 2147483647.0},
      {"-2147483648", Value::Type::INTEGER, -2147483648.0},
      {"2147483648", Value::Type::DOUBLE, 2147483648.0},
      {"-2147483649", Value::Type::DOUBLE, -2147483649.0},
      {"9007199254740993", Value::Type::DOUBLE, 9007199254740992.0},
      {"1.0", Value::Type::DOUBLE, 1.0},
      {"-0.0", Value::Type::DOUBLE, 0.0},
      {"1e3", Value::Type::DOUBLE, 1000.0},
      {"1E+3", Value::Type::DOUBLE, 1000.0},
      {"25e-1", Value::Type::DOUBLE, 2.5},
      {"1e-400", Value::Type::DOUBLE, 0.0},
      {"1.7976931348623157e308", Value::Type::DOUBLE, 1.7976931348623157e308},
  };
  for (const auto& c : cases) {
    const std::optional<Value> value = JSONReader::Read(c.json, JSON_PARSE_RFC);
    ASSERT_TRUE(value) << c.json;
    EXPECT_EQ(value->type(), c.type) << c.json;
    EXPECT_EQ(value->GetDouble(), c.number) << c.json;
  }
  EXPECT_TRUE(std::signbit(JSONReader::Read("-0.0")->GetDouble()));
}

TEST(JSONReaderTest, RejectsNumbersOutsideTheJsonGrammar) {
  for (const char* json : {"01", "-01", "1.", ".5", "+1", "-", "1e", "1e+", "0x10", "1.e3", "NaN",
                           "Infinity", "-Infinity", "1e400", "-1e400"}) {
    EXPECT_FALSE(JSONReader::Read(json)) << json;
  }
}

TEST(JSONReaderTest, ErrorsNameTheLineAndColumnWhereReadingStopped) {
  struct Case {
    const char* json;
    int options;
    int line;
    int column;
    const char* description;
  } const cases[] = {
      {"", JSON_PARSE_RFC, 1, 1, JSONReader::kUnexpectedToken},
      {"   ", JSON_PARSE_RFC, 1, 4, JSONReader::kUnexpectedToken},
      {"[1,]", JSON_PARSE_RFC, 1, 4, JSONReader::kTrailingComma},
      {"{\"a\":1,}", JSON_PARSE_RFC, 1, 8, JSONReader::kTrailingComma},
      {"{},{}", JSON_PARSE_RFC, 1, 3, JSONReader::kUnexpectedDataAfterRoot},
      {"[nul]", JSON_PARSE_RFC, 1, 2, JSONReader::kSyntaxError},
      {"[1 2]", JSON_PARSE_RFC, 1, 4, JSONReader::kSyntaxError},
      {"[1,", JSON_PARSE_RFC, 1, 4, JSONReader::kUnexpectedToken},
      {"[1", JSON_PARSE_RFC, 1, 3, JSONReader::kSyntaxError},
      {"{foo: 1}", JSON_PARSE_RFC, 1, 2, JSONReader::kUnquotedDictionaryKey},
      {"{\"a\" 1}", JSON_PARSE_RFC, 1, 6, JSONReader::kSyntaxError},
      {"{\"a\":}", JSON_PARSE_RFC, 1, 6, JSONReader::kUnexpectedToken},
      {"[\"abc", JSON_PARSE_RFC, 1, 6, JSONReader::kSyntaxError},
      {"[\"a\\qb\"]", JSON_PARSE_RFC, 1, 4, JSONReader::kInvalidEscape},
      {"[\"a\\u12\"]", JSON_PARSE_RFC, 1, 4, JSONReader::kInvalidEscape},
      {"[\"\\x41\"]", JSON_PARSE_RFC, 1, 3, JSONReader::kInvalidEscape},
      {"[\"\\v\"]", JSON_PARSE_CHROMIUM_EXTENSIONS, 1, 3, JSONReader::kInvalidEscape},
      {"[\"\xC3\"]", JSON_PARSE_RFC, 1, 3, JSONReader::kUnsupportedEncoding},
      {"[1e999]", JSON_PARSE_RFC, 1, 2, JSONReader::kUnrepresentableNumber},
      {"[\n  1,\n  @\n]", JSON_PARSE_RFC, 3, 3, JSONReader::kUnexpectedToken},
      {"{\r\n\"a\": tru}", JSON_PARSE_RFC, 2, 6, JSONReader::kSyntaxError},
      {"[1] // note", JSON_PARSE_RFC, 1, 5, JSONReader::kUnexpectedDataAfterRoot},
      {"[1] /* open", JSON_PARSE_CHROMIUM_EXTENSIONS, 1, 5, JSONReader::kSyntaxError},
      {"\"a\nb\"", JSON_PARSE_RFC, 1, 3, JSONReader::kSyntaxError},
      {"\"a\n\tb\"", JSON_PARSE_CHROMIUM_EXTENSIONS, 2, 1, JSONReader::kSyntaxError},
  };
  for (const auto& c : cases) {
    const JSONReader::Result result = JSONReader::ReadAndReturnValueWithError(c.json, c.options);
    ASSERT_FALSE(result.has_value()) << c.json;
    const JSONReader::Error& error = result.error();
    EXPECT_EQ(error.line, c.line) << c.json;
    EXPECT_EQ(error.column, c.column) << c.json;
    const std::string expected = "Line: " + std::to_string(c.line) +
                                 ", column: " + std::to_string(c.column) + ", " + c.description;
    EXPECT_EQ(error.message, expected) << c.json;
    EXPECT_EQ(error.ToString(), expected);
  }
}

TEST(JSONReaderTest, ErrorMessagesNeverQuoteTheInput) {
  const std::string secret = "hunter2-secret-token";
  for (const std::string& json :
       {"{\"password\": \"" + secret + "\" " + secret + "}", "[\"" + secret + "\\q\"]", secret,
        "{" + secret + ": 1}", "[\"" + secret + "\xFF\"]"}) {
    const JSONReader::Result result = JSONReader::ReadAndReturnValueWithError(json);
    ASSERT_FALSE(result.has_value()) << json;
    EXPECT_EQ(result.error().message.find("hunter2"), std::string::npos) << result.error().message;
  }
}

TEST(JSONReaderTest, NestingUpTo200LevelsIsReadAndDeeperIsRefused) {
  for (const char open : {'[', '{'}) {
    auto nested = [&](size_t depth) {
      if (open == '[')
        return Nested(depth, '[', ']');
      std::string json;
      for (size_t i = 0; i < depth; ++i)
        json += "{\"k\":";
      json += "null";
      return json + std::string(depth, '}');
    };
    EXPECT_TRUE(JSONReader::Read(nested(200))) << open;
    const JSONReader::Result too_deep = JSONReader::ReadAndReturnValueWithError(nested(201));
    ASSERT_FALSE(too_deep.has_value()) << open;
    EXPECT_NE(too_deep.error().message.find(JSONReader::kTooMuchNesting), std::string::npos);
  }
  // Far deeper input fails the same way instead of exhausting the stack.
  EXPECT_FALSE(JSONReader::Read(Nested(1'000'000, '[', ']')));
  // Long flat input is fine.
  std::string wide = "[";
  for (int i = 0; i < 100000; ++i)
    wide += "[],";
  wide += "[]]";
  EXPECT_EQ(JSONReader::Read(wide)->GetList().size(), 100001u);
  // A smaller limit may be asked for.
  EXPECT_TRUE(JSONReader::Read("[[1]]", JSON_PARSE_RFC, 2));
  EXPECT_FALSE(JSONReader::Read("[[[1]]]", JSON_PARSE_RFC, 2));
}

TEST(JSONReaderTest, DefaultOptionsAcceptCommentsAndRawLineBreaksButRfcDoesNot) {
  struct Case {
    const char* json;
    bool by_default;
  } const cases[] = {
      {"// leading\n[1, /* inside */ 2] // trailing", true},
      {"/**/[1]/***/", true},
      {"[1] //", true},
      {"{\"a\" /* c */ : /* c */ 1}", true},
      {"\"line\nbreak\"", true},
      {"\"cr\rlf\"", true},
      {"\"\\x41\"", true},
      {"\"tab\there\"", false},  // Other raw control characters stay refused.
      {"\"\\v\"", false},
      {"[1,]", false},
      {"[1] /", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JSONReader::Read(c.json).has_value(), c.by_default) << c.json;
    EXPECT_FALSE(JSONReader::Read(c.json, JSON_PARSE_RFC)) << c.json;
  }
  EXPECT_EQ(JSONReader::Read("\"line\nbreak\"")->GetString(), "line\nbreak");
  EXPECT_EQ(JSONReader::Read("\"\\x41\\xe9\"")->GetString(), "A\xC3\xA9");
}

TEST(JSONReaderTest, EachOptionEnablesItsOwnExtension) {
  struct Case {
    const char* json;
    int option;
    const char* string;  // What the one string in the input reads as.
  } const cases[] = {
      {"[\"a\",]", JSON_ALLOW_TRAILING_COMMAS, "a"},
      {"{\"k\":\"a\",}", JSON_ALLOW_TRAILING_COMMAS, "a"},
      {"/*c*/\"a\"", JSON_ALLOW_COMMENTS, "a"},
      {"\"a\nb\"", JSON_ALLOW_NEWLINES_IN_STRINGS, "a\nb"},
      {"\"a\tb\x01\"", JSON_ALLOW_CONTROL_CHARS, "a\tb\x01"},
      {"\"\\v\"", JSON_ALLOW_VERT_TAB, "\v"},
      {"\"\\x7F\"", JSON_ALLOW_X_ESCAPES, "\x7F"},
      {"\"\xFF\"", JSON_REPLACE_INVALID_CHARACTERS, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(JSONReader::Read(c.json, JSON_PARSE_RFC)) << c.json;
    const std::optional<Value> value = JSONReader::Read(c.json, c.option);
    ASSERT_TRUE(value) << c.json;
    const Value* string = value.operator->();
    if (value->is_list())
      string = &value->GetList()[0];
    if (value->is_dict())
      string = value->GetDict().Find("k");
    EXPECT_EQ(string->GetString(), c.string) << c.json;
  }
  // Trailing commas need a preceding element.
  EXPECT_FALSE(JSONReader::Read("[,]", JSON_ALLOW_TRAILING_COMMAS));
  EXPECT_FALSE(JSONReader::Read("{,}", JSON_ALLOW_TRAILING_COMMAS));
  EXPECT_FALSE(JSONReader::Read("[1,,]", JSON_ALLOW_TRAILING_COMMAS));
}

TEST(JSONReaderTest, UnicodeEscapesAndSurrogatePairs) {
  struct Case {
    const char* json;
    std::string_view utf8;
  } const cases[] = {
      {R"("\u0041\u00e9\u20AC")", "A\xC3\xA9\xE2\x82\xAC"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
      {R"("\u0000")", std::string_view("\0", 1)},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {"\"\xF0\x9F\x98\x80 raw\"", "\xF0\x9F\x98\x80 raw"},
      {"\"\xEF\xBF\xBF\"", "\xEF\xBF\xBF"},  // A noncharacter is a valid character here.
  };
  for (const auto& c : cases) {
    const std::optional<Value> value = JSONReader::Read(c.json, JSON_PARSE_RFC);
    ASSERT_TRUE(value) << c.json;
    EXPECT_EQ(value->GetString(), c.utf8) << c.json;
  }
}

TEST(JSONReaderTest, LoneSurrogatesAreRefusedOrReplaced) {
  struct Case {
    const char* json;
    const char* replaced;
  } const cases[] = {
      {R"("\ud83d")", "\xEF\xBF\xBD"},
      {R"("\ude00")", "\xEF\xBF\xBD"},
      {R"("\ud83dx")", "\xEF\xBF\xBDx"},
      // The escape after a lone high surrogate is kept.
      {R"("\ud83d\u0041")",
       "\xEF\xBF\xBD"
       "A"},
      {R"("\ud83d\ud83d\ude00")", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    const JSONReader::Result strict = JSONReader::ReadAndReturnValueWithError(c.json);
    ASSERT_FALSE(strict.has_value()) << c.json;
    EXPECT_NE(strict.error().message.find(JSONReader::kInvalidEscape), std::string::npos);
    const std::optional<Value> value = JSONReader::Read(c.json, JSON_REPLACE_INVALID_CHARACTERS);
    ASSERT_TRUE(value) << c.json;
    EXPECT_EQ(value->GetString(), c.replaced) << c.json;
  }
}

TEST(JSONReaderTest, InvalidUtf8IsRefusedOrReplaced) {
  struct Case {
    std::string_view json;
    const char* replaced;
  } const cases[] = {
      {"\"a\x80z\"", "a\xEF\xBF\xBDz"},
      {"\"\xC0\xAF\"", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // Overlong.
      {"\"\xED\xA0\x80\"", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // Surrogate.
      {"\"\xE2\x82\"", "\xEF\xBF\xBD"},                              // Truncated.
      {"\"\xF4\x90\x80\x80\"",
       "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // Above U+10FFFF.
  };
  for (const auto& c : cases) {
    const JSONReader::Result strict = JSONReader::ReadAndReturnValueWithError(c.json);
    ASSERT_FALSE(strict.has_value());
    EXPECT_NE(strict.error().message.find(JSONReader::kUnsupportedEncoding), std::string::npos);
    const std::optional<Value> value = JSONReader::Read(c.json, JSON_REPLACE_INVALID_CHARACTERS);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->GetString(), c.replaced);
  }
  // Outside strings a stray byte is just an unexpected token.
  EXPECT_FALSE(JSONReader::Read("[\xFF]", JSON_REPLACE_INVALID_CHARACTERS));
}

TEST(JSONReaderTest, DuplicateKeysKeepTheLastValue) {
  const std::optional<Value::Dict> dict =
      JSONReader::ReadDict(R"({"b": 1, "a": 1, "b": 2, "a": [3], "c": 0, "b": 3})");
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->size(), 3u);
  EXPECT_EQ(dict->FindInt("b"), 3);
  EXPECT_EQ(*dict->FindList("a"), Value::List().Append(3));
}

TEST(JSONReaderTest, ReadDictAcceptsOnlyADictionary) {
  EXPECT_TRUE(JSONReader::ReadDict("{}"));
  EXPECT_FALSE(JSONReader::ReadDict("[]"));
  EXPECT_FALSE(JSONReader::ReadDict("1"));
  EXPECT_FALSE(JSONReader::ReadDict("{"));
}

TEST(JSONReaderTest, SkipsAUtf8ByteOrderMarkAndSurroundingBlanks) {
  EXPECT_EQ(*JSONReader::Read("\xEF\xBB\xBF [1] \n"), Value(Value::List().Append(1)));
  EXPECT_FALSE(JSONReader::Read("[1] \xEF\xBB\xBF"));
  // Only JSON's own four blanks.
  EXPECT_FALSE(JSONReader::Read("\v1"));
  EXPECT_FALSE(JSONReader::Read("\f1"));
}

TEST(JSONReaderTest, LargeDictionariesReadInAnyKeyOrder) {
  std::string json = "{";
  constexpr int kCount = 20000;
  for (int i = kCount - 1; i >= 0; --i) {
    json += "\"k" + std::to_string(i) + "\":" + std::to_string(i);
    if (i)
      json += ",";
  }
  json += "}";
  const std::optional<Value::Dict> dict = JSONReader::ReadDict(json);
  ASSERT_TRUE(dict);
  EXPECT_EQ(dict->size(), static_cast<size_t>(kCount));
  EXPECT_EQ(dict->FindInt("k12345"), 12345);
}

TEST(JSONReaderDeathTest, AskingForMoreThanTheAbsoluteDepthIsACallerBug) {
  EXPECT_DEATH(JSONReader::Read("1", JSON_PARSE_RFC, 201), "kAbsoluteMaxDepth");
}

}  // namespace
}  // namespace base
