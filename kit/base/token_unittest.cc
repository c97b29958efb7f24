// Copyright Orvo Studio authors.
#include "base/token.h"

#include <set>
#include <sstream>
#include <unordered_set>

#include <gtest/gtest.h>

#include "base/unguessable_token.h"

namespace base {
namespace {

TEST(TokenTest, TextFormIsThirtyTwoUpperCaseHexDigitsHighFirst) {
  EXPECT_EQ(Token().ToString(), "00000000000000000000000000000000");
  EXPECT_EQ(Token(1, 10).ToString(), "0000000000000001000000000000000A");
  EXPECT_EQ(Token(0xFEDCBA9876543210ull, 0x0123456789ABCDEFull).ToString(),
            "FEDCBA98765432100123456789ABCDEF");
  std::ostringstream out;
  out << Token(0, 255);
  EXPECT_EQ(out.str(), "000000000000000000000000000000FF");
}

TEST(TokenTest, FromStringAcceptsOnlyTheExactTextForm) {
  struct Case {
    const char* text;
    std::optional<Token> token;
  };
  const Case kCases[] = {
      {"0000000000000001000000000000000A", Token(1, 10)},
      {"FEDCBA98765432100123456789ABCDEF", Token(0xFEDCBA9876543210ull, 0x0123456789ABCDEFull)},
      {"00000000000000000000000000000000", Token()},
      {"0000000000000001000000000000000a", std::nullopt},   // Lower case.
      {"000000000000001000000000000000A", std::nullopt},    // 31 digits.
      {"0000000000000001000000000000000A0", std::nullopt},  // 33 digits.
      {"0000000000000001 00000000000000A", std::nullopt},
      {"G0000000000000010000000000000000", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(Token::FromString(c.text), c.token) << c.text;
}

TEST(TokenTest, OrdersByHighThenLowUnsigned) {
  EXPECT_LT(Token(1, 0xFFFFFFFFFFFFFFFFull), Token(2, 0));
  EXPECT_LT(Token(0x7FFFFFFFFFFFFFFFull, 0), Token(0x8000000000000000ull, 0));
  EXPECT_LT(Token(5, 1), Token(5, 2));
  EXPECT_EQ(Token(5, 1), Token(5, 1));
}

TEST(TokenTest, RandomTokensDiffer) {
  std::unordered_set<Token, TokenHash> tokens;
  for (int i = 0; i < 1000; ++i)
    tokens.insert(Token::CreateRandom());
  EXPECT_EQ(tokens.size(), 1000u);
}

TEST(UnguessableTokenTest, CreatedTokensAreNeverEmptyAndAllDiffer) {
  std::unordered_set<UnguessableToken> tokens;
  std::set<std::string> texts;
  for (int i = 0; i < 10000; ++i) {
    const UnguessableToken token = UnguessableToken::Create();
    ASSERT_FALSE(token.is_empty());
    ASSERT_TRUE(token);
    tokens.insert(token);
    texts.insert(token.ToString());
  }
  EXPECT_EQ(tokens.size(), 10000u);
  EXPECT_EQ(texts.size(), 10000u);
}

TEST(UnguessableTokenTest, DefaultTokenIsEmpty) {
  EXPECT_TRUE(UnguessableToken().is_empty());
  EXPECT_FALSE(UnguessableToken());
  EXPECT_EQ(UnguessableToken(), UnguessableToken::Null());
  EXPECT_EQ(UnguessableToken().ToString(), "00000000000000000000000000000000");
}

TEST(UnguessableTokenTest, DeserializeRefusesTheEmptyToken) {
  EXPECT_EQ(UnguessableToken::Deserialize(0, 0), std::nullopt);
  EXPECT_EQ(UnguessableToken::DeserializeFromString("00000000000000000000000000000000"),
            std::nullopt);

  const std::optional<UnguessableToken> low_only = UnguessableToken::Deserialize(0, 1);
  ASSERT_TRUE(low_only);
  EXPECT_EQ(low_only->ToString(), "00000000000000000000000000000001");
  EXPECT_EQ(low_only->GetLowForSerialization(), 1u);
}

TEST(UnguessableTokenTest, TextAndHalvesRoundTrip) {
  const UnguessableToken token = UnguessableToken::Create();
  const std::string text = token.ToString();
  ASSERT_EQ(text.size(), 32u);
  EXPECT_EQ(text.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(UnguessableToken::DeserializeFromString(text), token);
  EXPECT_EQ(UnguessableToken::Deserialize(token.GetHighForSerialization(),
                                          token.GetLowForSerialization()),
            token);
  EXPECT_EQ(UnguessableToken::DeserializeFromString("not a token"), std::nullopt);

  std::ostringstream out;
  out << token;
  EXPECT_EQ(out.str(), "(" + text + ")");
}

TEST(UnguessableTokenTest, ComparesAndHashesByValue) {
  const auto a = *UnguessableToken::Deserialize(1, 2);
  const auto b = *UnguessableToken::Deserialize(1, 3);
  const auto c = *UnguessableToken::Deserialize(2, 0);
  EXPECT_EQ(a, *UnguessableToken::Deserialize(1, 2));
  EXPECT_NE(a, b);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(UnguessableTokenHash()(a),
            UnguessableTokenHash()(*UnguessableToken::Deserialize(1, 2)));
  // An empty token is a valid key too.
  std::unordered_set<UnguessableToken> set = {UnguessableToken(), a};
  EXPECT_EQ(set.count(UnguessableToken()), 1u);
}

}  // namespace
}  // namespace base
