// Copyright Orvo Studio authors.
#include "base/json/json_writer.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/json/json_reader.h"
#include "base/values.h"

namespace base {
namespace {

std::string Write(ValueView value, int options = 0) {
  std::string json = "stale";
  EXPECT_TRUE(JSONWriter::WriteWithOptions(value, options, &json));
  return json;
}

TEST(JSONWriterTest, WritesCompactJsonWithSortedKeys) {
  Value::Dict dict;
  dict.Set("zeta", Value());
  dict.Set("alpha", Value::List().Append(1).Append(false).Append("s").Append(Value::Dict()));
  dict.Set("Beta", 0.5);
  EXPECT_EQ(Write(dict), R"({"Beta":0.5,"alpha":[1,false,"s",{}],"zeta":null})");
  EXPECT_EQ(WriteJson(dict), Write(dict));
  EXPECT_EQ(Write(Value::List()), "[]");
  EXPECT_EQ(Write(Value::Dict()), "{}");
  EXPECT_EQ(Write(Value()), "null");
  EXPECT_EQ(Write(true), "true");
  EXPECT_EQ(Write(-7), "-7");
}

TEST(JSONWriterTest, DoublesKeepTheirTypeUnlessAskedOtherwise) {
  struct Case {
    double value;
    const char* preserved;
    const char* omitted;
  } const cases[] = {
      {1.0, "1.0", "1"},
      {-0.0, "0.0", "0"},
      {0.5, "0.5", "0.5"},
      {-0.25, "-0.25", "-0.25"},
      {3000000000.0, "3000000000.0", "3000000000"},
      {1e21, "1e+21", "1e+21"},  // Beyond 64 bits: stays a double.
      {1.5e-7, "1.5e-7", "1.5e-7"},
      {9223372036854775808.0, "9223372036854776000.0", "9223372036854776000.0"},
      {-9223372036854775808.0, "-9223372036854776000.0", "-9223372036854775808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Write(c.value), c.preserved);
    EXPECT_EQ(Write(c.value, JSONWriter::OPTIONS_OMIT_DOUBLE_TYPE_PRESERVATION), c.omitted);
    // What is written with type preservation reads back as the same double.
    const std::optional<Value> back = JSONReader::Read(c.preserved, JSON_PARSE_RFC);
    ASSERT_TRUE(back) << c.preserved;
    EXPECT_TRUE(back->is_double()) << c.preserved;
    EXPECT_EQ(back->GetDouble(), c.value) << c.preserved;
  }
}

TEST(JSONWriterTest, PrettyPrintIndentsDictionariesAndKeepsListsOnOneLine) {
  Value::Dict inner;
  inner.Set("inner int", 10);
  Value::Dict root;
  root.Set("list", Value::List().Append(std::move(inner)).Append(Value::List()).Append(true));
  root.Set("name", "x");
  EXPECT_EQ(Write(root, JSONWriter::OPTIONS_PRETTY_PRINT),
            "{\n"
            "   \"list\": [ {\n"
            "      \"inner int\": 10\n"
            "   }, [  ], true ],\n"
            "   \"name\": \"x\"\n"
            "}\n");
  EXPECT_EQ(Write(1, JSONWriter::OPTIONS_PRETTY_PRINT), "1\n");
  // Empty containers keep the same layout rules.
  EXPECT_EQ(Write(Value::Dict().Set("d", Value::Dict()), JSONWriter::OPTIONS_PRETTY_PRINT),
            "{\n   \"d\": {\n\n   }\n}\n");
  EXPECT_EQ(Write(Value::List(), JSONWriter::OPTIONS_PRETTY_PRINT), "[  ]\n");
}

TEST(JSONWriterTest, EscapesStringsAndKeys) {
  Value::Dict dict;
  dict.Set("k\"ey", "a\"b\\c/d\b\f\n\r\t\x01\x1F<\x7F\xC3\xA9\xE2\x80\xA8");
  EXPECT_EQ(Write(dict), R"({"k\"ey":"a\"b\\c/d\b\f\n\r\t\u0001\u001F\u003C)"
                         "\x7F\xC3\xA9"
                         R"(\u2028"})");
  // Ill-formed UTF-8 is written as U+FFFD, so the output is still JSON.
  EXPECT_EQ(Write(std::string_view("a\xFF")), "\"a\xEF\xBF\xBD\"");
}

TEST(JSONWriterTest, BinaryValuesFailUnlessOmitted) {
  Value::Dict dict;
  dict.Set("blob", Value::BlobStorage{1, 2});
  dict.Set("list", Value::List().Append(Value::BlobStorage{3}).Append(1));
  dict.Set("x", 1);

  std::string json = "stale";
  EXPECT_FALSE(JSONWriter::Write(dict, &json));
  EXPECT_EQ(json, "");  // Never half a document.
  EXPECT_EQ(WriteJson(dict), std::nullopt);
  EXPECT_EQ(Write(dict, JSONWriter::OPTIONS_OMIT_BINARY_VALUES), R"({"list":[1],"x":1})");
  EXPECT_EQ(
      WriteJsonWithOptions(Value(Value::BlobStorage{1}), JSONWriter::OPTIONS_OMIT_BINARY_VALUES),
      std::nullopt);
}

TEST(JSONWriterTest, NestingBeyondTheLimitFails) {
  auto nested = [](size_t depth) {
    Value value(Value::Type::LIST);
    for (size_t i = 1; i < depth; ++i)
      value = Value(Value::List().Append(std::move(value)));
    return value;
  };
  EXPECT_TRUE(WriteJson(nested(200)));
  EXPECT_FALSE(WriteJson(nested(201)));
  EXPECT_TRUE(WriteJson(nested(3), 3));
  EXPECT_FALSE(WriteJson(nested(4), 3));
}

TEST(JSONWriterTest, WrittenTextReadsBackAsAnEqualValue) {
  const char* const inputs[] = {
      "null",
      "[true,false,0,-1,2147483647,-2147483648]",
      "[0.5,1.0,-0.0,1e+300,5e-324,3000000000.0,1.7976931348623157e+308]",
      R"({"":"","a":{"b":{"c":[[],{}]}},"unicode":"\u00e9\ud83d\ude00\u0000","ctl":"\u001f\n<"})",
      R"(["\/\"\\","\u2028\u2029"])",
  };
  for (const char* input : inputs) {
    const std::optional<Value> value = JSONReader::Read(input, JSON_PARSE_RFC);
    ASSERT_TRUE(value) << input;
    for (int options : {0, static_cast<int>(JSONWriter::OPTIONS_PRETTY_PRINT)}) {
      const std::optional<std::string> text = WriteJsonWithOptions(*value, options);
      ASSERT_TRUE(text) << input;
      const std::optional<Value> again = JSONReader::Read(*text, JSON_PARSE_RFC);
      ASSERT_TRUE(again) << *text;
      EXPECT_EQ(*again, *value) << *text;
      // Writing is stable: the second text equals the first.
      EXPECT_EQ(WriteJsonWithOptions(*again, options), text);
    }
  }
}

TEST(JSONWriterDeathTest, AskingForMoreThanTheAbsoluteDepthIsACallerBug) {
  EXPECT_DEATH(WriteJson(1, 201), "kAbsoluteMaxDepth");
}

}  // namespace
}  // namespace base
