// Copyright Orvo Studio authors.
#include "base/token.h"

#include <cinttypes>
#include <cstdio>
#include <ostream>

#include "base/rand_util.h"

namespace base {

// static
Token Token::CreateRandom() {
  Token token;
  RandBytes(token.words_, sizeof(token.words_));
  return token;
}

// static
std::optional<Token> Token::FromString(std::string_view string_representation) {
  if (string_representation.size() != 32)
    return std::nullopt;
  uint64_t words[2] = {0, 0};
  for (size_t i = 0; i < 32; ++i) {
    const char c = string_representation[i];
    uint64_t digit;
    // Upper case only, so that each token has exactly one text form.
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint64_t>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<uint64_t>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    words[i / 16] = (words[i / 16] << 4) | digit;
  }
  return Token(words[0], words[1]);
}

std::string Token::ToString() const {
  char text[33];
  snprintf(text, sizeof(text), "%016" PRIX64 "%016" PRIX64, words_[0], words_[1]);
  return std::string(text, 32);
}

std::ostream& operator<<(std::ostream& out, const Token& token) {
  return out << token.ToString();
}

size_t TokenHash::operator()(const Token& token) const {
  // The words are random or sequential; mixing the high word keeps sequential
  // tokens with equal low words apart.
  return std::hash<uint64_t>()(token.high() * 0x9E3779B97F4A7C15ull ^ token.low());
}

}  // namespace base
