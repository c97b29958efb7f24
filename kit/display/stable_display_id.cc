// Copyright Orvo Studio authors.
#include "ui/display/stable_display_id.h"

#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <vector>

namespace display {
namespace {

constexpr size_t kEdidBlockSize = 128;
constexpr std::array<uint8_t, 8> kEdidHeader = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};

// Keeps ids from EDIDs and from names apart even for equal bytes. Changing
// either prefix changes every saved display id.
constexpr std::string_view kEdidPrefix = "orvo-display-edid:";
constexpr std::string_view kNamePrefix = "orvo-display-name:";

bool IsValidEdidBlock(std::span<const uint8_t> edid) {
  if (edid.size() < kEdidBlockSize || !std::equal(kEdidHeader.begin(), kEdidHeader.end(),
                                                  edid.begin())) {
    return false;
  }
  uint8_t sum = 0;
  for (size_t i = 0; i < kEdidBlockSize; ++i) {
    sum = static_cast<uint8_t>(sum + edid[i]);
  }
  return sum == 0;
}

std::string NameBasedUuid(std::string_view prefix, std::span<const uint8_t> bytes) {
  std::vector<uint8_t> input(prefix.begin(), prefix.end());
  input.insert(input.end(), bytes.begin(), bytes.end());
  uint8_t digest[SHA_DIGEST_LENGTH];
  SHA1(input.data(), input.size(), digest);
  digest[6] = static_cast<uint8_t>((digest[6] & 0x0f) | 0x50);  // Version 5.
  digest[8] = static_cast<uint8_t>((digest[8] & 0x3f) | 0x80);  // RFC 4122 variant.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) {
      text += '-';
    }
    text += kHex[digest[i] >> 4];
    text += kHex[digest[i] & 0x0f];
  }
  return text;
}

}  // namespace

std::string StableDisplayId(std::span<const uint8_t> edid, std::string_view monitor_name) {
  if (IsValidEdidBlock(edid)) {
    return NameBasedUuid(kEdidPrefix, edid.first(kEdidBlockSize));
  }
  return NameBasedUuid(kNamePrefix, std::span(reinterpret_cast<const uint8_t*>(monitor_name.data()),
                                              monitor_name.size()));
}

}  // namespace display
