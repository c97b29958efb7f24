// Copyright Orvo Studio authors.
#include "base/base64.h"

#include "absl/strings/escaping.h"

namespace base {

std::string Base64Encode(std::span<const uint8_t> input) {
  return Base64Encode(
      std::string_view(reinterpret_cast<const char*>(input.data()), input.size()));
}

namespace {
// Debian's Abseil has its own string_view type.
absl::string_view ToAbsl(std::string_view s) { return absl::string_view(s.data(), s.size()); }
}  // namespace

std::string Base64Encode(std::string_view input) { return absl::Base64Escape(ToAbsl(input)); }

bool Base64Decode(std::string_view input, std::string* output) {
  output->clear();
  std::string decoded;
  // Padding and length are checked here; re-encoding the result catches the
  // non-zero trailing bits and stray characters that a lenient decoder takes.
  if (input.size() % 4 != 0 || !absl::Base64Unescape(ToAbsl(input), &decoded) ||
      absl::Base64Escape(decoded) != input) {
    return false;
  }
  *output = std::move(decoded);
  return true;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view input) {
  std::string decoded;
  if (!Base64Decode(input, &decoded)) return std::nullopt;
  return std::vector<uint8_t>(decoded.begin(), decoded.end());
}

}  // namespace base
