// Copyright Orvo Studio authors.
#include "ObsSceneCollectionReader.h"

#include <gtest/gtest.h>

namespace obs {
namespace {

TEST(ObsSceneCollectionReaderTest, ConvertsOBSUUIDsToTokens)
{
    struct Case
    {
        const char* text;
        std::optional<std::pair<uint64_t, uint64_t>> token;
    };
    const Case cases[] = {
        { "0123abcd-4567-89ef-0123-456789ABCDEF", { { 0x0123abcd456789efULL, 0x0123456789abcdefULL } } },
        { "0123ABCD456789EF0123456789abcdef", { { 0x0123abcd456789efULL, 0x0123456789abcdefULL } } },
        { "{0123abcd-4567-89ef-0123-456789abcdef}", std::nullopt },
        { "0123abcd-4567-89ef-0123-456789abcde", std::nullopt },
        { "00000000-0000-0000-0000-000000000000", std::nullopt },
        { "0123abcd-4567-89ef-0123-456789abcdeg", std::nullopt },
    };
    for (const Case& testCase : cases) {
        const std::optional<base::UnguessableToken> token
            = SceneCollectionReader::UUIDToUnguessableToken(testCase.text);
        ASSERT_EQ(token.has_value(), testCase.token.has_value()) << testCase.text;
        if (token) {
            EXPECT_EQ(token->GetHighForSerialization(), testCase.token->first) << testCase.text;
            EXPECT_EQ(token->GetLowForSerialization(), testCase.token->second) << testCase.text;
        }
    }
}

TEST(ObsSceneCollectionReaderTest, DecodesEscapedStringsInOrder)
{
    EXPECT_EQ(SceneCollectionReader::DecodeOBSString(QStringLiteral("Title#3A 1")), "Title: 1");
    EXPECT_EQ(SceneCollectionReader::DecodeOBSString(QStringLiteral("#223A")), ":");
    EXPECT_EQ(SceneCollectionReader::DecodeOBSString(QStringLiteral("a#22b")), "a#b");
}

TEST(ObsSceneCollectionReaderTest, FindsTheFirstSourceWhoseKeyMatches)
{
    base::Value::Dict collection;
    base::Value::List sources;
    sources.Append("not a source");
    base::Value::Dict first;
    first.Set("name", "A");
    first.Set("n", 1);
    sources.Append(first.Clone());
    base::Value::Dict second;
    second.Set("name", "A");
    second.Set("n", 2);
    sources.Append(std::move(second));
    collection.Set("sources", std::move(sources));
    SceneCollectionReader reader(collection);
    const base::Value::Dict* found = reader.FindSourceByKey("name", base::Value("A"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->FindInt("n"), 1);
    EXPECT_FALSE(reader.FindSourceByKey("name", base::Value(1)));
    EXPECT_FALSE(SceneCollectionReader(base::Value::Dict()).FindSourceByKey("name", base::Value("A")));
}

} // namespace
} // namespace obs
