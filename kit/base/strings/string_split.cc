// Copyright Orvo Studio authors.
#include "base/strings/string_split.h"

#include "base/strings/string_util.h"

namespace base {

namespace {

// Calls `add` with each piece; `find_next` returns the position and length of
// the next separator at or after a position, or npos.
template <typename FindNext, typename Add>
void SplitImpl(std::string_view input,
               WhitespaceHandling whitespace,
               SplitResult result_type,
               FindNext find_next,
               Add add) {
  size_t start = 0;
  while (true) {
    const auto [position, length] = find_next(start);
    const size_t end = position == std::string_view::npos ? input.size() : position;
    std::string_view piece = input.substr(start, end - start);
    if (whitespace == TRIM_WHITESPACE)
      piece = TrimWhitespaceASCII(piece, TRIM_ALL);
    if (result_type == SPLIT_WANT_ALL || !piece.empty())
      add(piece);
    if (position == std::string_view::npos)
      return;
    start = position + length;
  }
}

template <typename Piece>
std::vector<Piece> SplitByCharacters(std::string_view input,
                                     std::string_view separators,
                                     WhitespaceHandling whitespace,
                                     SplitResult result_type) {
  std::vector<Piece> result;
  if (input.empty())
    return result;
  SplitImpl(
      input, whitespace, result_type,
      [&](size_t from) {
        return std::pair<size_t, size_t>(input.find_first_of(separators, from), 1);
      },
      [&](std::string_view piece) { result.emplace_back(piece); });
  return result;
}

template <typename Piece>
std::vector<Piece> SplitBySubstring(std::string_view input,
                                    std::string_view delimiter,
                                    WhitespaceHandling whitespace,
                                    SplitResult result_type) {
  std::vector<Piece> result;
  SplitImpl(
      input, whitespace, result_type,
      [&](size_t from) {
        // An empty delimiter would match everywhere; it splits nothing instead.
        if (delimiter.empty())
          return std::pair<size_t, size_t>(std::string_view::npos, 0);
        return std::pair<size_t, size_t>(input.find(delimiter, from), delimiter.size());
      },
      [&](std::string_view piece) { result.emplace_back(piece); });
  return result;
}

}  // namespace

std::vector<std::string> SplitString(std::string_view input,
                                     std::string_view separators,
                                     WhitespaceHandling whitespace,
                                     SplitResult result_type) {
  return SplitByCharacters<std::string>(input, separators, whitespace, result_type);
}

std::vector<std::string_view> SplitStringPiece(std::string_view input,
                                               std::string_view separators,
                                               WhitespaceHandling whitespace,
                                               SplitResult result_type) {
  return SplitByCharacters<std::string_view>(input, separators, whitespace, result_type);
}

std::vector<std::string> SplitStringUsingSubstr(std::string_view input,
                                                std::string_view delimiter,
                                                WhitespaceHandling whitespace,
                                                SplitResult result_type) {
  return SplitBySubstring<std::string>(input, delimiter, whitespace, result_type);
}

std::vector<std::string_view> SplitStringPieceUsingSubstr(std::string_view input,
                                                          std::string_view delimiter,
                                                          WhitespaceHandling whitespace,
                                                          SplitResult result_type) {
  return SplitBySubstring<std::string_view>(input, delimiter, whitespace, result_type);
}

bool SplitStringIntoKeyValuePairs(std::string_view input,
                                  char key_value_delimiter,
                                  char key_value_pair_delimiter,
                                  StringPairs* key_value_pairs) {
  key_value_pairs->clear();
  const std::vector<std::string_view> pairs = SplitStringPiece(
      input, std::string_view(&key_value_pair_delimiter, 1), TRIM_WHITESPACE, SPLIT_WANT_NONEMPTY);
  key_value_pairs->reserve(pairs.size());
  bool success = true;
  for (std::string_view pair : pairs) {
    auto& [key, value] = key_value_pairs->emplace_back();
    const size_t key_end = pair.find(key_value_delimiter);
    if (key_end == std::string_view::npos) {
      success = false;
      continue;
    }
    key.assign(pair.substr(0, key_end));
    const size_t value_begin = pair.find_first_not_of(key_value_delimiter, key_end);
    if (value_begin == std::string_view::npos) {
      success = false;
      continue;
    }
    value.assign(pair.substr(value_begin));
  }
  return success;
}

}  // namespace base
