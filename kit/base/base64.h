// Copyright Orvo Studio authors.
#ifndef BASE_BASE64_H_
#define BASE_BASE64_H_

// Standard base64 (RFC 4648, with padding).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

std::string Base64Encode(std::span<const uint8_t> input);
std::string Base64Encode(std::string_view input);

// Strict decoding: the input must be canonical padded base64 without
// whitespace. Returns false (and leaves `output` empty) otherwise.
bool Base64Decode(std::string_view input, std::string* output);
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view input);

}  // namespace base

#endif  // BASE_BASE64_H_
