// Copyright Orvo Studio authors.
#ifndef BASE_UNGUESSABLE_TOKEN_H_
#define BASE_UNGUESSABLE_TOKEN_H_

// A 128-bit identifier that cannot be guessed: made only from the system's
// secure random source (Create) or restored from a value that was made so
// (Deserialize*). The zero value is the empty token, what a default
// constructed one holds; Create() never returns it and the deserializers
// refuse it, so a non-empty token always came from the random source.
//
// Equality is compared in constant time, since a token may act as a
// capability. Text form: 32 upper-case hexadecimal digits, the high half
// first (Token::ToString).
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

#include "base/token.h"

namespace base {

class UnguessableToken {
 public:
  // The empty token.
  constexpr UnguessableToken() = default;

  static UnguessableToken Create();
  // The empty token, for APIs that hand out references.
  static const UnguessableToken& Null();

  // A token from its two halves; nullopt for (0, 0).
  static std::optional<UnguessableToken> Deserialize(uint64_t high, uint64_t low);
  // A token from its text form; nullopt for any other text and for the
  // empty token's text.
  static std::optional<UnguessableToken> DeserializeFromString(
      std::string_view string_representation);

  // Only for non-empty tokens (checked in debug builds).
  uint64_t GetHighForSerialization() const;
  uint64_t GetLowForSerialization() const;

  constexpr bool is_empty() const { return token_.is_zero(); }
  constexpr explicit operator bool() const { return !is_empty(); }

  std::string ToString() const { return token_.ToString(); }
  std::span<const uint8_t, 16> AsBytes() const { return token_.AsBytes(); }

  friend bool operator==(const UnguessableToken& a, const UnguessableToken& b);
  friend std::strong_ordering operator<=>(const UnguessableToken& a, const UnguessableToken& b) {
    return a.token_ <=> b.token_;
  }

 private:
  friend struct UnguessableTokenHash;
  explicit constexpr UnguessableToken(const Token& token) : token_(token) {}

  Token token_;
};

std::ostream& operator<<(std::ostream& out, const UnguessableToken& token);

struct UnguessableTokenHash {
  size_t operator()(const UnguessableToken& token) const;
};

}  // namespace base

template <>
struct std::hash<base::UnguessableToken> : base::UnguessableTokenHash {};

#endif  // BASE_UNGUESSABLE_TOKEN_H_
