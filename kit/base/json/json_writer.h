// Copyright Orvo Studio authors.
#ifndef BASE_JSON_JSON_WRITER_H_
#define BASE_JSON_JSON_WRITER_H_

// Writes a Value (or a Dict, List or plain number through ValueView) as JSON
// text that JSONReader reads back to an equal value.
//
//  - Dictionary keys come out in sorted order (the order Dict keeps).
//  - Doubles keep their type: a whole double is written with ".0" ("1.0",
//    "3000000000.0") unless OPTIONS_OMIT_DOUBLE_TYPE_PRESERVATION asks for a
//    plain integer, so that reading the text back gives a double again.
//  - Strings are escaped as EscapeJSONString() does; ill-formed UTF-8 is
//    written as U+FFFD.
//  - Binary values have no JSON form: writing one fails, unless
//    OPTIONS_OMIT_BINARY_VALUES drops them (with their keys) silently from
//    lists and dictionaries. A binary value at the top always fails: there is
//    no document to write.
//  - More than `max_depth` (at most 200) nested lists and dictionaries fail.
//  - Pretty printing indents dictionary members by three spaces per level on
//    lines of their own, keeps lists on one line ("[ 1, 2 ]", "[  ]") and
//    ends the text with "\n". An empty dictionary still opens and closes on
//    lines of its own ("{\n\n}"): the layout never changes, so pretty files
//    stay byte-identical across versions.
// On failure the output is empty: a caller never gets half a document.
//
// Threading: stateless; any thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/json/json_common.h"
#include "base/values.h"

namespace base {

class JSONWriter {
 public:
  enum Options {
    // Leaves out binary values (and their keys) instead of failing.
    OPTIONS_OMIT_BINARY_VALUES = 1 << 0,
    // Writes a whole double that fits in 64 bits as an integer ("1", not
    // "1.0"); reading it back then gives an integer.
    OPTIONS_OMIT_DOUBLE_TYPE_PRESERVATION = 1 << 1,
    // Indents and breaks lines for people to read.
    OPTIONS_PRETTY_PRINT = 1 << 2,
  };

  JSONWriter() = delete;

  // Replaces `*json` with the text of `node`; returns false (with `*json`
  // empty) when `node` cannot be written.
  static bool Write(ValueView node,
                    std::string* json,
                    size_t max_depth = internal::kAbsoluteMaxDepth);
  static bool WriteWithOptions(ValueView node,
                               int options,
                               std::string* json,
                               size_t max_depth = internal::kAbsoluteMaxDepth);
};

// The text of `node`, or nothing when it cannot be written.
std::optional<std::string> WriteJson(ValueView node,
                                     size_t max_depth = internal::kAbsoluteMaxDepth);
std::optional<std::string> WriteJsonWithOptions(ValueView node,
                                                uint32_t options,
                                                size_t max_depth = internal::kAbsoluteMaxDepth);

namespace internal {

// The pretty form used by Value::DebugString(): never fails; a binary value
// is shown as "<binary: N bytes>" (a string), and nesting beyond the limit as
// "<too deep>".
std::string WriteJsonForDebugging(ValueView node);

}  // namespace internal

}  // namespace base

#endif  // BASE_JSON_JSON_WRITER_H_
