// Copyright Orvo Studio authors.
#include "uuid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace crash {

namespace {

constexpr bool IsDashPosition(size_t index) {
  return index == 8 || index == 13 || index == 18 || index == 23;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

}  // namespace

sentry_uuid_t NewUuid() {
  sentry_uuid_t uuid;
  size_t filled = 0;
  while (filled < sizeof(uuid.bytes)) {
    const ssize_t got = getrandom(uuid.bytes + filled, sizeof(uuid.bytes) - filled, 0);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      break;
    filled += static_cast<size_t>(got);
  }
  if (filled < sizeof(uuid.bytes)) {
    // Identifiers need to be unique, not secret.
    std::random_device device;
    for (char& byte : uuid.bytes)
      byte = static_cast<char>(device());
  }
  uuid.bytes[6] = static_cast<char>((uuid.bytes[6] & 0x0f) | 0x40);
  uuid.bytes[8] = static_cast<char>((uuid.bytes[8] & 0x3f) | 0x80);
  return uuid;
}

std::string UuidToString(const sentry_uuid_t& uuid) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t index = 0; index < 16; ++index) {
    if (index == 4 || index == 6 || index == 8 || index == 10)
      text.push_back('-');
    const auto byte = static_cast<unsigned char>(uuid.bytes[index]);
    text.push_back(kHex[byte >> 4]);
    text.push_back(kHex[byte & 0x0f]);
  }
  return text;
}

std::optional<sentry_uuid_t> ParseUuid(std::string_view text) {
  if (text.size() != 36)
    return std::nullopt;
  sentry_uuid_t uuid;
  size_t byte = 0;
  for (size_t index = 0; index < 36;) {
    if (IsDashPosition(index)) {
      if (text[index] != '-')
        return std::nullopt;
      ++index;
      continue;
    }
    const int high = HexDigit(text[index]);
    const int low = HexDigit(text[index + 1]);
    if (high < 0 || low < 0)
      return std::nullopt;
    uuid.bytes[byte++] = static_cast<char>(high << 4 | low);
    index += 2;
  }
  return uuid;
}

}  // namespace crash
