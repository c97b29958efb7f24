// Copyright Orvo Studio authors.
#ifndef BASE_JSON_JSON_PARSER_H_
#define BASE_JSON_JSON_PARSER_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/values.h"

namespace base {
namespace internal {

// The recursive-descent parser behind JSONReader; use JSONReader instead.
// Recursion is one frame per nesting level and stops at `max_depth`, which
// the constructor caps at kAbsoluteMaxDepth. One instance parses one input;
// after a failure it tells why and where.
// Threading: a plain object; one thread at a time.
class JSONParser {
 public:
  JSONParser(int options, size_t max_depth);
  JSONParser(const JSONParser&) = delete;
  JSONParser& operator=(const JSONParser&) = delete;
  ~JSONParser();

  std::optional<Value> Parse(std::string_view input);

  // After a failed Parse(): the fixed description of the error, and its
  // 1-based line and column in bytes (both 0 for an input too large to
  // number).
  const char* error_description() const { return error_description_; }
  int error_line() const { return error_line_; }
  int error_column() const { return error_column_; }
  // "Line: L, column: C, <description>", or the description alone when there
  // is no position.
  std::string GetErrorMessage() const;

 private:
  std::optional<Value> ParseValue(size_t depth);
  std::optional<Value> ParseList(size_t depth);
  std::optional<Value> ParseDict(size_t depth);
  bool ParseString(std::string* out);
  // Reads the escape whose backslash is at pos_ and appends its character.
  bool ParseEscape(std::string* out);
  // Four hex digits at `at`, or nothing.
  std::optional<uint32_t> ReadHex4(size_t at) const;
  std::optional<Value> ParseNumber();
  std::optional<Value> ParseLiteral();

  // Skips blanks (and comments when allowed). False after reporting an
  // unterminated comment.
  bool SkipWhitespace();

  bool AtEnd() const { return pos_ >= input_.size(); }
  char Peek() const { return input_[pos_]; }
  bool Allows(int option) const { return (options_ & option) != 0; }

  // Records the first error, placed at byte offset `at`.
  void ReportError(const char* description, size_t at);

  const int options_;
  const size_t max_depth_;
  std::string_view input_;
  size_t pos_ = 0;

  const char* error_description_ = nullptr;
  int error_line_ = 0;
  int error_column_ = 0;
};

}  // namespace internal
}  // namespace base

#endif  // BASE_JSON_JSON_PARSER_H_
