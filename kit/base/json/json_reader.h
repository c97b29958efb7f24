// Copyright Orvo Studio authors.
#ifndef BASE_JSON_JSON_READER_H_
#define BASE_JSON_JSON_READER_H_

// Reads JSON text (UTF-8) into a Value.
//
// Numbers: a literal without fraction or exponent that fits in 32 bits is an
// integer; every other number ("1.0", "1e3", "2147483648") is a double. A
// number too large for a double is an error, never an infinity.
//
// By default (JSON_PARSE_CHROMIUM_EXTENSIONS) the reader also accepts
// comments, raw CR and LF inside strings and \xNN escapes; JSON_PARSE_RFC
// accepts strict JSON only. A UTF-8 byte order mark at the start is skipped.
// Duplicate keys: the last one wins.
//
// Errors carry a fixed description and the 1-based line and column (in bytes)
// where the reader stopped. They never quote the input, which may hold
// secrets. Nesting deeper than `max_depth` (at most 200) lists and
// dictionaries is an error, so hostile input cannot exhaust the stack.
//
// Threading: stateless; any thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/json/json_common.h"
#include "base/types/expected.h"
#include "base/values.h"

namespace base {

enum JSONParserOptions {
  // Strict RFC 8259 JSON.
  JSON_PARSE_RFC = 0,
  // A comma may follow the last element of a list or dictionary.
  JSON_ALLOW_TRAILING_COMMAS = 1 << 0,
  // Ill-formed UTF-8, and lone surrogates in \u escapes, become U+FFFD
  // instead of failing.
  JSON_REPLACE_INVALID_CHARACTERS = 1 << 1,
  // "// ..." to the end of the line and "/* ... */" wherever blanks may be.
  JSON_ALLOW_COMMENTS = 1 << 2,
  // Raw CR and LF inside strings.
  JSON_ALLOW_NEWLINES_IN_STRINGS = 1 << 3,
  // Every raw control character (U+0000..U+001F) inside strings.
  JSON_ALLOW_CONTROL_CHARS = 1 << 4,
  // The escape \v (U+000B).
  JSON_ALLOW_VERT_TAB = 1 << 5,
  // The escape \xNN, read as the code point U+00NN.
  JSON_ALLOW_X_ESCAPES = 1 << 6,

  // What this reader has always accepted beyond strict JSON.
  JSON_PARSE_CHROMIUM_EXTENSIONS =
      JSON_ALLOW_COMMENTS | JSON_ALLOW_NEWLINES_IN_STRINGS | JSON_ALLOW_X_ESCAPES,
};

class JSONReader {
 public:
  struct Error {
    // "Line: L, column: C, <description>".
    std::string message;
    int line = 0;
    int column = 0;

    const std::string& ToString() const { return message; }
  };

  using Result = expected<Value, Error>;

  // The descriptions used in Error::message.
  static constexpr char kInvalidEscape[] = "Invalid escape sequence.";
  static constexpr char kSyntaxError[] = "Syntax error.";
  static constexpr char kUnexpectedToken[] = "Unexpected token.";
  static constexpr char kTrailingComma[] = "Trailing comma not allowed.";
  static constexpr char kTooMuchNesting[] = "Too much nesting.";
  static constexpr char kUnexpectedDataAfterRoot[] = "Unexpected data after root element.";
  static constexpr char kUnsupportedEncoding[] = "Unsupported encoding. JSON must be UTF-8.";
  static constexpr char kUnquotedDictionaryKey[] = "Dictionary keys must be quoted.";
  static constexpr char kInputTooLarge[] = "Input string is too large (>2GB).";
  static constexpr char kUnrepresentableNumber[] = "Number cannot be represented.";

  JSONReader() = delete;

  // The value of `json`, or nothing when it is not valid JSON under `options`.
  static std::optional<Value> Read(std::string_view json,
                                   int options = JSON_PARSE_CHROMIUM_EXTENSIONS,
                                   size_t max_depth = internal::kAbsoluteMaxDepth);

  // As Read(), for text that must hold a dictionary: nothing for any other
  // top-level value.
  static std::optional<Value::Dict> ReadDict(std::string_view json,
                                             int options = JSON_PARSE_CHROMIUM_EXTENSIONS,
                                             size_t max_depth = internal::kAbsoluteMaxDepth);

  // As Read(), with the reason and place of a failure.
  static Result ReadAndReturnValueWithError(std::string_view json,
                                            int options = JSON_PARSE_CHROMIUM_EXTENSIONS,
                                            size_t max_depth = internal::kAbsoluteMaxDepth);
};

}  // namespace base

#endif  // BASE_JSON_JSON_READER_H_
