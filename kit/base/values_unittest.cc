// Copyright Orvo Studio authors.
#include "base/values.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(ValuesTest, GetTypeNameUsesTheKitTexts) {
  const std::pair<Value::Type, const char*> cases[] = {
      {Value::Type::NONE, "null"},       {Value::Type::BOOLEAN, "boolean"},
      {Value::Type::INTEGER, "integer"}, {Value::Type::DOUBLE, "double"},
      {Value::Type::STRING, "string"},   {Value::Type::BINARY, "binary"},
      {Value::Type::DICT, "dictionary"}, {Value::Type::LIST, "list"},
  };
  for (const auto& [type, name] : cases) {
    EXPECT_STREQ(Value::GetTypeName(type), name);
    EXPECT_EQ(Value(type).type(), type) << name;
    std::ostringstream stream;
    stream << type;
    EXPECT_EQ(stream.str(), name);
  }
}

TEST(ValuesTest, ConstructorsPickTheExpectedType) {
  const std::u16string wide = u"w\u00e9";
  const uint8_t bytes[] = {1, 2};
  const struct {
    Value value;
    Value::Type type;
  } cases[] = {
      {Value(), Value::Type::NONE},
      {Value(true), Value::Type::BOOLEAN},
      {Value(-3), Value::Type::INTEGER},
      {Value(2.5), Value::Type::DOUBLE},
      {Value("text"), Value::Type::STRING},
      {Value(std::string("moved")), Value::Type::STRING},
      {Value(std::string_view("view")), Value::Type::STRING},
      {Value(wide), Value::Type::STRING},
      {Value(u"literal"), Value::Type::STRING},
      {Value(std::span<const uint8_t>(bytes)), Value::Type::BINARY},
      {Value(std::vector<char>{'a'}), Value::Type::BINARY},
      {Value(Value::Dict()), Value::Type::DICT},
      {Value(Value::List()), Value::Type::LIST},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.value.type(), c.type) << c.value;
  EXPECT_EQ(Value(wide).GetString(), "w\xC3\xA9");
  // A pointer must not quietly become a bool.
  static_assert(!std::is_constructible_v<Value, int*>);
}

TEST(ValuesTest, TypedAccessAnswersOnlyForItsOwnType) {
  const Value i(7);
  EXPECT_EQ(i.GetIfInt(), 7);
  EXPECT_EQ(i.GetIfDouble(), 7.0);  // An integer also reads as a double.
  EXPECT_EQ(i.GetDouble(), 7.0);
  EXPECT_EQ(i.GetIfBool(), std::nullopt);
  EXPECT_EQ(i.GetIfString(), nullptr);
  EXPECT_EQ(i.GetIfDict(), nullptr);
  EXPECT_EQ(i.GetIfList(), nullptr);
  EXPECT_EQ(i.GetIfBlob(), nullptr);

  const Value d(7.5);
  EXPECT_EQ(d.GetIfInt(), std::nullopt);  // A double never reads as an integer.
  EXPECT_EQ(d.GetIfDouble(), 7.5);

  Value s("abc");
  s.GetString().append("d");
  EXPECT_EQ(*s.GetIfString(), "abcd");
  EXPECT_EQ(std::move(s).TakeString(), "abcd");
}

TEST(ValuesDeathTest, GettersStopOnTheWrongType) {
  const Value text("x");
  EXPECT_DEATH(text.GetInt(), "is_int");
  EXPECT_DEATH(text.GetDict(), "is_dict");
  EXPECT_DEATH(Value(true).GetDouble(), "is_int");
  EXPECT_DEATH(Value(1).GetString(), "is_string");
}

TEST(ValuesTest, NonFiniteDoublesAreStoredAsZero) {
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    EXPECT_EQ(Value(bad).GetDouble(), 0.0);
    Value::Dict dict;
    dict.Set("x", bad);
    EXPECT_EQ(dict.FindDouble("x"), 0.0);
    Value::List list;
    list.Append(bad);
    EXPECT_EQ(list[0].GetDouble(), 0.0);
  }
}

TEST(ValuesTest, ComparisonOrdersByTypeThenContent) {
  // Each value is smaller than every later one.
  Value::Dict small_dict;
  small_dict.Set("a", 1);
  Value::Dict large_dict;
  large_dict.Set("a", 2);
  Value::List short_list;
  short_list.Append(1);
  Value::List long_list;
  long_list.Append(1);
  long_list.Append(0);
  std::vector<Value> ordered;
  ordered.emplace_back();
  ordered.emplace_back(false);
  ordered.emplace_back(true);
  ordered.emplace_back(-1);
  ordered.emplace_back(5);
  ordered.emplace_back(-1.5);
  ordered.emplace_back(0.5);
  ordered.emplace_back("a");
  ordered.emplace_back("b");
  ordered.emplace_back(Value::BlobStorage{1});
  ordered.emplace_back(std::move(small_dict));
  ordered.emplace_back(std::move(large_dict));
  ordered.emplace_back(std::move(short_list));
  ordered.emplace_back(std::move(long_list));
  for (size_t i = 0; i < ordered.size(); ++i) {
    for (size_t j = 0; j < ordered.size(); ++j) {
      EXPECT_EQ(ordered[i] == ordered[j], i == j) << i << " " << j;
      EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " " << j;
      EXPECT_EQ(ordered[i] >= ordered[j], i >= j) << i << " " << j;
    }
  }
  // Integer 1 and double 1.0 are different values.
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_TRUE(Value(1) == 1);
  EXPECT_FALSE(Value(1) == 1.0);
  EXPECT_TRUE(Value("x") == "x");
  EXPECT_TRUE(Value("x") == std::string("x"));
  EXPECT_FALSE(Value(true) == 1);
}

TEST(ValuesTest, CloneIsDeepAndEqual) {
  Value::Dict inner;
  inner.Set("n", 1);
  Value::List list;
  list.Append(std::move(inner));
  list.Append(Value::BlobStorage{9, 8});
  Value::Dict original;
  original.Set("list", std::move(list));

  Value::Dict copy = original.Clone();
  EXPECT_EQ(copy, original);
  copy.FindList("list")->front().GetDict().Set("n", 2);
  EXPECT_EQ(original.FindByDottedPath("list"), original.Find("list"));
  EXPECT_EQ(original.FindList("list")->front().GetDict().FindInt("n"), 1);
  EXPECT_NE(copy, original);

  Value value(original.Clone());
  EXPECT_EQ(value.Clone(), value);
}

TEST(ValuesTest, MovingLeavesTheTargetWithTheContent) {
  Value::List list;
  for (int i = 0; i < 3; ++i)
    list.Append(i);
  Value value(std::move(list));
  Value moved = std::move(value);
  ASSERT_TRUE(moved.is_list());
  EXPECT_EQ(moved.GetList().size(), 3u);
  static_assert(std::is_nothrow_move_constructible_v<Value>);
  static_assert(std::is_nothrow_move_assignable_v<Value::Dict>);
  static_assert(!std::is_copy_constructible_v<Value>);
}

TEST(ValuesDictTest, KeepsKeysSortedAndReplacesOnSet) {
  Value::Dict dict;
  dict.Set("b", 1);
  dict.Set("c", "x");
  dict.Set("a", true);
  dict.Set("b", 2.5);
  std::vector<std::string> keys;
  for (const auto [key, value] : dict)
    keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(dict.size(), 3u);
  EXPECT_EQ(dict.FindDouble("b"), 2.5);
  EXPECT_EQ(dict.FindInt("b"), std::nullopt);
  EXPECT_TRUE(dict.contains("c"));
  EXPECT_FALSE(dict.contains("d"));
  // Keys are bytes: upper case sorts before lower case.
  dict.Set("B", 0);
  EXPECT_EQ(dict.begin()->first, "B");
}

TEST(ValuesDictTest, ValuesKeepTheirAddressWhileOtherKeysChange) {
  Value::Dict dict;
  Value* kept = dict.Set("m", 1);
  for (char c = 'a'; c <= 'z'; ++c)
    dict.Set(std::string(1, c) + "x", c);
  dict.Remove("ax");
  EXPECT_EQ(dict.Find("m"), kept);
  EXPECT_EQ(*kept, Value(1));
}

TEST(ValuesDictTest, FindVariantsAnswerOnlyForTheirType) {
  Value::Dict dict;
  dict.Set("bool", true);
  dict.Set("int", 3);
  dict.Set("double", 0.5);
  dict.Set("string", "s");
  dict.Set("blob", Value::BlobStorage{1});
  dict.Set("dict", Value::Dict());
  dict.Set("list", Value::List());
  dict.Set("null", Value());

  EXPECT_EQ(dict.FindBool("bool"), true);
  EXPECT_EQ(dict.FindInt("int"), 3);
  EXPECT_EQ(dict.FindDouble("int"), 3.0);
  EXPECT_EQ(dict.FindDouble("double"), 0.5);
  EXPECT_EQ(*dict.FindString("string"), "s");
  EXPECT_EQ(*dict.FindBlob("blob"), Value::BlobStorage{1});
  EXPECT_NE(dict.FindDict("dict"), nullptr);
  EXPECT_NE(dict.FindList("list"), nullptr);
  ASSERT_NE(dict.Find("null"), nullptr);
  EXPECT_TRUE(dict.Find("null")->is_none());

  // Every finder answers for its own type only (FindDouble also for "int").
  for (const char* key :
       {"bool", "int", "double", "string", "blob", "dict", "list", "null", "missing"}) {
    const std::string k = key;
    EXPECT_EQ(dict.FindBool(key).has_value(), k == "bool") << key;
    EXPECT_EQ(dict.FindInt(key).has_value(), k == "int") << key;
    EXPECT_EQ(dict.FindDouble(key).has_value(), k == "int" || k == "double") << key;
    EXPECT_EQ(dict.FindString(key) != nullptr, k == "string") << key;
    EXPECT_EQ(dict.FindBlob(key) != nullptr, k == "blob") << key;
    EXPECT_EQ(dict.FindDict(key) != nullptr, k == "dict") << key;
    EXPECT_EQ(dict.FindList(key) != nullptr, k == "list") << key;
  }
}

TEST(ValuesDictTest, DottedPathsWalkNestedDictionaries) {
  Value::Dict dict;
  ASSERT_NE(dict.SetByDottedPath("video.size.width", 1920), nullptr);
  dict.SetByDottedPath("video.size.height", 1080);
  dict.SetByDottedPath("video.codec", "h264");
  dict.SetByDottedPath("top", 1.5);

  EXPECT_EQ(dict.FindIntByDottedPath("video.size.width"), 1920);
  EXPECT_EQ(dict.FindDoubleByDottedPath("video.size.height"), 1080.0);
  EXPECT_EQ(*dict.FindStringByDottedPath("video.codec"), "h264");
  EXPECT_EQ(dict.FindDoubleByDottedPath("top"), 1.5);
  EXPECT_EQ(dict.FindDictByDottedPath("video.size")->size(), 2u);
  EXPECT_EQ(dict.FindByDottedPath("video.size.depth"), nullptr);
  EXPECT_EQ(dict.FindByDottedPath("video.codec.name"), nullptr);  // Through a string.
  EXPECT_EQ(dict.FindByDottedPath("missing.x"), nullptr);
  EXPECT_EQ(dict.FindBoolByDottedPath("video.codec"), std::nullopt);
  EXPECT_EQ(dict.FindListByDottedPath("video"), nullptr);

  // A path through an existing non-dictionary is refused and changes nothing.
  const Value::Dict before = dict.Clone();
  EXPECT_EQ(dict.SetByDottedPath("video.codec.profile", "high"), nullptr);
  EXPECT_EQ(dict.SetByDottedPath("top.x.y", 1), nullptr);
  EXPECT_EQ(dict, before);

  // A key holding a dot is reachable only without dotted paths.
  dict.Set("a.b", 1);
  EXPECT_EQ(dict.FindIntByDottedPath("a.b"), std::nullopt);
  EXPECT_EQ(dict.FindInt("a.b"), 1);
}

TEST(ValuesDictTest, RemovingByDottedPathDropsDictionariesLeftEmpty) {
  Value::Dict dict;
  dict.SetByDottedPath("a.b.c", 1);
  dict.SetByDottedPath("a.keep", 2);

  std::optional<Value> extracted = dict.ExtractByDottedPath("a.b.c");
  ASSERT_TRUE(extracted);
  EXPECT_EQ(*extracted, Value(1));
  EXPECT_EQ(dict.FindByDottedPath("a.b"), nullptr);  // "b" became empty.
  EXPECT_EQ(dict.FindIntByDottedPath("a.keep"), 2);  // "a" did not.

  EXPECT_TRUE(dict.RemoveByDottedPath("a.keep"));
  EXPECT_TRUE(dict.empty());
  EXPECT_FALSE(dict.RemoveByDottedPath("a.keep"));
  EXPECT_FALSE(dict.ExtractByDottedPath("x.y"));
}

TEST(ValuesDictTest, RemoveExtractAndErase) {
  Value::Dict dict;
  dict.Set("a", 1);
  dict.Set("b", 2);
  dict.Set("c", 3);
  EXPECT_TRUE(dict.Remove("a"));
  EXPECT_FALSE(dict.Remove("a"));
  EXPECT_EQ(dict.Extract("b"), Value(2));
  EXPECT_EQ(dict.Extract("b"), std::nullopt);
  auto it = dict.erase(dict.begin());
  EXPECT_EQ(it, dict.end());
  EXPECT_TRUE(dict.empty());
}

TEST(ValuesDictTest, MergeCombinesNestedDictionariesAndReplacesOtherValues) {
  Value::Dict target;
  target.SetByDottedPath("video.width", 1280);
  target.SetByDottedPath("video.fps", 30);
  target.Set("name", "old");
  target.Set("list", Value::List().Append(1));

  Value::Dict source;
  source.SetByDottedPath("video.width", 1920);
  source.Set("name", Value::Dict().Set("first", "new"));
  source.Set("list", Value::List().Append(2));
  source.Set("extra", true);
  target.Merge(std::move(source));

  EXPECT_EQ(target.FindIntByDottedPath("video.width"), 1920);
  EXPECT_EQ(target.FindIntByDottedPath("video.fps"), 30);
  EXPECT_EQ(*target.FindStringByDottedPath("name.first"), "new");
  EXPECT_EQ(*target.FindList("list"), Value::List().Append(2));  // Lists are replaced.
  EXPECT_EQ(target.FindBool("extra"), true);
}

TEST(ValuesDictTest, EnsureDictAndEnsureListReplaceOtherTypes) {
  Value::Dict dict;
  dict.Set("d", 1);
  dict.EnsureDict("d")->Set("x", 1);
  dict.EnsureDict("d")->Set("y", 2);
  EXPECT_EQ(dict.FindDict("d")->size(), 2u);
  dict.EnsureList("l")->Append(1);
  dict.EnsureList("l")->Append(2);
  EXPECT_EQ(dict.FindList("l")->size(), 2u);
}

TEST(ValuesDictTest, IteratorsAllowChangingValuesInPlace) {
  Value::Dict dict;
  dict.Set("a", 1);
  dict.Set("b", 2);
  for (auto [key, value] : dict)
    value = Value(value.GetInt() * 10);
  EXPECT_EQ(dict.FindInt("a"), 10);
  EXPECT_EQ(dict.FindInt("b"), 20);
  const Value::Dict& const_dict = dict;
  Value::Dict::const_iterator it = const_dict.begin();
  EXPECT_EQ(it->first, "a");
  EXPECT_EQ(std::prev(const_dict.end())->first, "b");
  EXPECT_EQ(dict.rbegin()->first, "b");
  EXPECT_EQ(std::distance(dict.begin(), dict.end()), 2);
}

TEST(ValuesListTest, AppendInsertAndErase) {
  Value::List list;
  list.Append(1);
  list.Append("two");
  list.Append(3.0);
  list.Insert(list.begin() + 1, Value(true));
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list.front(), Value(1));
  EXPECT_EQ(list[1], Value(true));
  EXPECT_EQ(list.back(), Value(3.0));

  EXPECT_TRUE(list.contains("two"));
  EXPECT_TRUE(list.contains(3.0));
  EXPECT_FALSE(list.contains(3));
  EXPECT_TRUE(list.contains(Value(true)));

  list.Append(1);
  EXPECT_EQ(list.EraseValue(Value(1)), 2u);
  EXPECT_EQ(list.EraseIf([](const Value& v) { return v.is_bool(); }), 1u);
  ASSERT_EQ(list.size(), 2u);
  list.erase(list.begin());
  EXPECT_EQ(list.front(), Value(3.0));
  list.clear();
  EXPECT_TRUE(list.empty());
}

TEST(ValuesListTest, ChainedBuildersAndCapacity) {
  Value::List list = Value::List::with_capacity(4).Append(1).Append("a").Append(Value::Dict());
  EXPECT_EQ(list.size(), 3u);
  Value::Dict dict = Value::Dict().Set("x", 1).Set("y", std::move(list));
  EXPECT_EQ(dict.FindList("y")->size(), 3u);
}

TEST(ValuesListDeathTest, IndexOutOfRangeIsACallerBug) {
  Value::List list;
  list.Append(1);
  EXPECT_DEATH(list[1], "index < storage_.size");
  Value::List empty;
  EXPECT_DEATH(empty.front(), "empty");
}

TEST(ValuesTest, DebugStringIsPrettyJson) {
  Value::Dict dict;
  dict.Set("b", Value::List().Append(1).Append(2.5));
  dict.Set("a", "x");
  EXPECT_EQ(dict.DebugString(), "{\n   \"a\": \"x\",\n   \"b\": [ 1, 2.5 ]\n}\n");
  EXPECT_EQ(Value().DebugString(), "null\n");
  // Binary values have no JSON form but still show in debug text.
  EXPECT_EQ(Value(Value::BlobStorage{1, 2, 3}).DebugString(), "\"<binary: 3 bytes>\"\n");
  std::ostringstream stream;
  stream << Value(Value::List());
  EXPECT_EQ(stream.str(), "[  ]\n");
}

TEST(ValuesTest, EstimateMemoryUsageGrowsWithContent) {
  Value::Dict dict;
  const size_t empty = dict.EstimateMemoryUsage();
  dict.Set("key", std::string(1000, 'x'));
  EXPECT_GE(dict.EstimateMemoryUsage(), empty + 1000);
  EXPECT_EQ(Value(5).EstimateMemoryUsage(), 0u);
}

TEST(ValueViewTest, ViewsAndCopiesEveryType) {
  Value::Dict dict;
  dict.Set("k", Value::List().Append(1));
  const Value values[] = {Value(),
                          Value(false),
                          Value(3),
                          Value(0.25),
                          Value("s"),
                          Value(Value::BlobStorage{7}),
                          Value(dict.Clone()),
                          Value(Value::List().Append("x"))};
  for (const Value& value : values) {
    EXPECT_EQ(ValueView(value).ToValue(), value) << value;
  }
  EXPECT_EQ(ValueView(dict).ToValue(), Value(dict.Clone()));
  EXPECT_EQ(ValueView("text").ToValue(), Value("text"));
  EXPECT_EQ(ValueView(2).ToValue(), Value(2));
}

}  // namespace
}  // namespace base
