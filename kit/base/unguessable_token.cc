// Copyright Orvo Studio authors.
#include "base/unguessable_token.h"

#include <ostream>

#include "base/check.h"

namespace base {

// static
UnguessableToken UnguessableToken::Create() {
  Token token;
  // Zero has a chance of 2^-128, but it is the empty token: never hand it out.
  do {
    token = Token::CreateRandom();
  } while (token.is_zero());
  return UnguessableToken(token);
}

// static
const UnguessableToken& UnguessableToken::Null() {
  static constexpr UnguessableToken kNull;
  return kNull;
}

// static
std::optional<UnguessableToken> UnguessableToken::Deserialize(uint64_t high, uint64_t low) {
  if (high == 0 && low == 0)
    return std::nullopt;
  return UnguessableToken(Token(high, low));
}

// static
std::optional<UnguessableToken> UnguessableToken::DeserializeFromString(
    std::string_view string_representation) {
  const std::optional<Token> token = Token::FromString(string_representation);
  if (!token)
    return std::nullopt;
  return Deserialize(token->high(), token->low());
}

uint64_t UnguessableToken::GetHighForSerialization() const {
  DCHECK(!is_empty());
  return token_.high();
}

uint64_t UnguessableToken::GetLowForSerialization() const {
  DCHECK(!is_empty());
  return token_.low();
}

bool operator==(const UnguessableToken& a, const UnguessableToken& b) {
  // No early exit: the time taken must not tell how many bytes matched.
  const std::span<const uint8_t, 16> x = a.AsBytes();
  const std::span<const uint8_t, 16> y = b.AsBytes();
  uint8_t difference = 0;
  for (size_t i = 0; i < 16; ++i)
    difference |= static_cast<uint8_t>(x[i] ^ y[i]);
  // Keep the compiler from turning the loop back into an early-exit compare.
  asm volatile("" : "+r"(difference));
  return difference == 0;
}

std::ostream& operator<<(std::ostream& out, const UnguessableToken& token) {
  return out << "(" << token.ToString() << ")";
}

size_t UnguessableTokenHash::operator()(const UnguessableToken& token) const {
  return TokenHash()(token.token_);
}

}  // namespace base
