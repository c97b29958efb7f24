// Copyright Orvo Studio authors.
#ifndef BASE_STRINGS_STRING_SPLIT_H_
#define BASE_STRINGS_STRING_SPLIT_H_

// Splitting text into pieces. The "...Piece" forms return views into the
// input, which must outlive them.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace base {

enum WhitespaceHandling {
  KEEP_WHITESPACE,
  // Removes ASCII whitespace from both ends of every piece (before the
  // SPLIT_WANT_NONEMPTY test, so a blank piece counts as empty).
  TRIM_WHITESPACE,
};

enum SplitResult {
  // Every piece, including empty ones: "a,,b" gives "a", "", "b". An empty
  // input gives no piece from SplitString*, one empty piece from the
  // ...UsingSubstr forms.
  SPLIT_WANT_ALL,
  // Only non-empty pieces: "" gives none.
  SPLIT_WANT_NONEMPTY,
};

// Splits at every character that occurs in `separators` (each is a
// one-character separator, not a sequence).
std::vector<std::string> SplitString(std::string_view input,
                                     std::string_view separators,
                                     WhitespaceHandling whitespace,
                                     SplitResult result_type);
std::vector<std::string_view> SplitStringPiece(std::string_view input,
                                               std::string_view separators,
                                               WhitespaceHandling whitespace,
                                               SplitResult result_type);

// Splits at every occurrence of the whole `delimiter`; an empty one splits
// nothing.
std::vector<std::string> SplitStringUsingSubstr(std::string_view input,
                                                std::string_view delimiter,
                                                WhitespaceHandling whitespace,
                                                SplitResult result_type);
std::vector<std::string_view> SplitStringPieceUsingSubstr(std::string_view input,
                                                          std::string_view delimiter,
                                                          WhitespaceHandling whitespace,
                                                          SplitResult result_type);

using StringPairs = std::vector<std::pair<std::string, std::string>>;

// Splits "k1:v1,k2:v2" style text: pairs at `key_value_pair_delimiter`
// (whitespace around each pair trimmed, empty pairs skipped), then key from
// value at the first `key_value_delimiter` (repeated delimiters before the
// value are skipped). Returns false when some pair has no delimiter or no
// value; such a pair is still added, with what could be read, and the others
// are kept.
bool SplitStringIntoKeyValuePairs(std::string_view input,
                                  char key_value_delimiter,
                                  char key_value_pair_delimiter,
                                  StringPairs* key_value_pairs);

}  // namespace base

#endif  // BASE_STRINGS_STRING_SPLIT_H_
