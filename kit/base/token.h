// Copyright Orvo Studio authors.
#ifndef BASE_TOKEN_H_
#define BASE_TOKEN_H_

// A 128-bit value made of two 64-bit words (high, low): an identifier that
// is copied, compared, hashed and printed. Unlike UnguessableToken the zero
// token is an ordinary value and nothing here is secret.
//
// Text form: 32 upper-case hexadecimal digits, the high word first
// ("0000000000000001000000000000000A" for (1, 10)). FromString() accepts
// exactly that form, nothing else.
//
// A plain value; any thread.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace base {

class Token {
 public:
  constexpr Token() = default;
  constexpr Token(uint64_t high, uint64_t low) : words_{high, low} {}

  // A token from the secure random source.
  static Token CreateRandom();
  static std::optional<Token> FromString(std::string_view string_representation);

  constexpr uint64_t high() const { return words_[0]; }
  constexpr uint64_t low() const { return words_[1]; }
  constexpr bool is_zero() const { return (words_[0] | words_[1]) == 0; }

  // The 16 bytes as they lie in memory: the high word, then the low word,
  // each in the machine's byte order.
  std::span<const uint8_t, 16> AsBytes() const {
    return std::span<const uint8_t, 16>(reinterpret_cast<const uint8_t*>(words_), 16);
  }

  std::string ToString() const;

  // Ordered by the high word, then the low word, both unsigned.
  constexpr friend bool operator==(const Token&, const Token&) = default;
  constexpr friend std::strong_ordering operator<=>(const Token& a, const Token& b) {
    if (auto c = a.words_[0] <=> b.words_[0]; c != 0)
      return c;
    return a.words_[1] <=> b.words_[1];
  }

 private:
  uint64_t words_[2] = {0, 0};
};

std::ostream& operator<<(std::ostream& out, const Token& token);

struct TokenHash {
  size_t operator()(const Token& token) const;
};

}  // namespace base

template <>
struct std::hash<base::Token> : base::TokenHash {};

#endif  // BASE_TOKEN_H_
