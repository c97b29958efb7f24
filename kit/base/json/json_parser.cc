// Copyright Orvo Studio authors.
#include "base/json/json_parser.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "base/check_op.h"
#include "base/json/json_common.h"
#include "base/json/json_reader.h"
#include "base/strings/string_number_conversions.h"
#include "base/strings/string_util.h"
#include "base/strings/stringprintf.h"
#include "base/strings/utf_string_conversion_utils.h"

namespace base {
namespace internal {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsJsonWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsHighSurrogate(uint32_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

JSONParser::JSONParser(int options, size_t max_depth) : options_(options), max_depth_(max_depth) {
  CHECK_LE(max_depth, kAbsoluteMaxDepth);
}

JSONParser::~JSONParser() = default;

std::optional<Value> JSONParser::Parse(std::string_view input) {
  input_ = input;
  pos_ = 0;
  error_description_ = nullptr;
  error_line_ = 0;
  error_column_ = 0;

  // Line and column numbers are ints.
  if (input.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    error_description_ = JSONReader::kInputTooLarge;
    return std::nullopt;
  }

  if (input_.starts_with(kUtf8ByteOrderMark))
    pos_ = kUtf8ByteOrderMark.size();
  if (!SkipWhitespace())
    return std::nullopt;
  std::optional<Value> root = ParseValue(0);
  if (!root)
    return std::nullopt;
  if (!SkipWhitespace())
    return std::nullopt;
  if (!AtEnd()) {
    ReportError(JSONReader::kUnexpectedDataAfterRoot, pos_);
    return std::nullopt;
  }
  return root;
}

std::string JSONParser::GetErrorMessage() const {
  if (!error_description_)
    return std::string();
  if (error_line_ == 0 && error_column_ == 0)
    return error_description_;
  return StringPrintf("Line: %i, column: %i, %s", error_line_, error_column_, error_description_);
}

void JSONParser::ReportError(const char* description, size_t at) {
  if (error_description_)
    return;
  error_description_ = description;
  at = std::min(at, input_.size());
  const std::string_view before = input_.substr(0, at);
  const size_t line_start = before.rfind('\n');
  error_line_ = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
  error_column_ =
      1 + static_cast<int>(line_start == std::string_view::npos ? at : at - line_start - 1);
}

bool JSONParser::SkipWhitespace() {
  while (!AtEnd()) {
    const char c = Peek();
    if (IsJsonWhitespace(c)) {
      ++pos_;
      continue;
    }
    if (c != '/' || !Allows(JSON_ALLOW_COMMENTS) || pos_ + 1 >= input_.size())
      return true;
    const char next = input_[pos_ + 1];
    if (next == '/') {
      const size_t line_end = input_.find('\n', pos_ + 2);
      pos_ = line_end == std::string_view::npos ? input_.size() : line_end + 1;
    } else if (next == '*') {
      const size_t comment_end = input_.find("*/", pos_ + 2);
      if (comment_end == std::string_view::npos) {
        ReportError(JSONReader::kSyntaxError, pos_);
        return false;
      }
      pos_ = comment_end + 2;
    } else {
      return true;
    }
  }
  return true;
}

std::optional<Value> JSONParser::ParseValue(size_t depth) {
  if (AtEnd()) {
    ReportError(JSONReader::kUnexpectedToken, pos_);
    return std::nullopt;
  }
  const char c = Peek();
  switch (c) {
    case '{':
      return ParseDict(depth);
    case '[':
      return ParseList(depth);
    case '"': {
      std::string string;
      if (!ParseString(&string))
        return std::nullopt;
      return Value(std::move(string));
    }
    case 't':
    case 'f':
    case 'n':
      return ParseLiteral();
    default:
      if (c == '-' || IsAsciiDigit(c))
        return ParseNumber();
      ReportError(JSONReader::kUnexpectedToken, pos_);
      return std::nullopt;
  }
}

std::optional<Value> JSONParser::ParseList(size_t depth) {
  if (depth >= max_depth_) {
    ReportError(JSONReader::kTooMuchNesting, pos_);
    return std::nullopt;
  }
  ++pos_;  // '['
  Value::List list;
  if (!SkipWhitespace())
    return std::nullopt;
  if (!AtEnd() && Peek() == ']') {
    ++pos_;
    return Value(std::move(list));
  }
  while (true) {
    std::optional<Value> element = ParseValue(depth + 1);
    if (!element)
      return std::nullopt;
    list.Append(std::move(*element));
    if (!SkipWhitespace())
      return std::nullopt;
    if (AtEnd()) {
      ReportError(JSONReader::kSyntaxError, pos_);
      return std::nullopt;
    }
    if (Peek() == ']') {
      ++pos_;
      return Value(std::move(list));
    }
    if (Peek() != ',') {
      ReportError(JSONReader::kSyntaxError, pos_);
      return std::nullopt;
    }
    ++pos_;
    if (!SkipWhitespace())
      return std::nullopt;
    if (!AtEnd() && Peek() == ']') {
      if (!Allows(JSON_ALLOW_TRAILING_COMMAS)) {
        ReportError(JSONReader::kTrailingComma, pos_);
        return std::nullopt;
      }
      ++pos_;
      return Value(std::move(list));
    }
  }
}

std::optional<Value> JSONParser::ParseDict(size_t depth) {
  if (depth >= max_depth_) {
    ReportError(JSONReader::kTooMuchNesting, pos_);
    return std::nullopt;
  }
  ++pos_;  // '{'
  std::vector<std::pair<std::string, Value>> entries;
  if (!SkipWhitespace())
    return std::nullopt;
  bool closed = !AtEnd() && Peek() == '}';
  if (closed)
    ++pos_;
  while (!closed) {
    if (AtEnd()) {
      ReportError(JSONReader::kSyntaxError, pos_);
      return std::nullopt;
    }
    if (Peek() != '"') {
      ReportError(JSONReader::kUnquotedDictionaryKey, pos_);
      return std::nullopt;
    }
    std::string key;
    if (!ParseString(&key))
      return std::nullopt;
    if (!SkipWhitespace())
      return std::nullopt;
    if (AtEnd() || Peek() != ':') {
      ReportError(JSONReader::kSyntaxError, pos_);
      return std::nullopt;
    }
    ++pos_;
    if (!SkipWhitespace())
      return std::nullopt;
    std::optional<Value> value = ParseValue(depth + 1);
    if (!value)
      return std::nullopt;
    entries.emplace_back(std::move(key), std::move(*value));
    if (!SkipWhitespace())
      return std::nullopt;
    if (AtEnd()) {
      ReportError(JSONReader::kSyntaxError, pos_);
      return std::nullopt;
    }
    if (Peek() == '}') {
      ++pos_;
      break;
    }
    if (Peek() != ',') {
      ReportError(JSONReader::kSyntaxError, pos_);
      return std::nullopt;
    }
    ++pos_;
    if (!SkipWhitespace())
      return std::nullopt;
    if (!AtEnd() && Peek() == '}') {
      if (!Allows(JSON_ALLOW_TRAILING_COMMAS)) {
        ReportError(JSONReader::kTrailingComma, pos_);
        return std::nullopt;
      }
      ++pos_;
      break;
    }
  }

  // Sorting first lets every Set() append, so a large dictionary costs
  // n log n rather than n^2. The stable sort keeps duplicates in input order
  // and the last of them wins.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Value::Dict dict;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (i + 1 < entries.size() && entries[i + 1].first == entries[i].first)
      continue;
    dict.Set(entries[i].first, std::move(entries[i].second));
  }
  return Value(std::move(dict));
}

bool JSONParser::ParseString(std::string* out) {
  ++pos_;  // '"'
  while (true) {
    // Copy the run of plain ASCII in one go.
    const size_t run_start = pos_;
    while (!AtEnd()) {
      const auto c = static_cast<unsigned char>(Peek());
      if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
        break;
      ++pos_;
    }
    out->append(input_.substr(run_start, pos_ - run_start));

    if (AtEnd()) {
      ReportError(JSONReader::kSyntaxError, pos_);
      return false;
    }
    const auto c = static_cast<unsigned char>(Peek());
    if (c == '"') {
      ++pos_;
      return true;
    }
    if (c == '\\') {
      if (!ParseEscape(out))
        return false;
      continue;
    }
    if (c < 0x20) {
      const bool is_newline = c == '\n' || c == '\r';
      if (!Allows(JSON_ALLOW_CONTROL_CHARS) &&
          !(is_newline && Allows(JSON_ALLOW_NEWLINES_IN_STRINGS))) {
        ReportError(JSONReader::kSyntaxError, pos_);
        return false;
      }
      out->push_back(static_cast<char>(c));
      ++pos_;
      continue;
    }
    // A multi-byte character.
    size_t last = pos_;
    uint32_t code_point;
    if (!ReadUnicodeCharacter(input_.data(), input_.size(), &last, &code_point)) {
      if (!Allows(JSON_REPLACE_INVALID_CHARACTERS)) {
        ReportError(JSONReader::kUnsupportedEncoding, pos_);
        return false;
      }
      WriteUnicodeCharacter(kUnicodeReplacementCharacter, out);
    } else {
      out->append(input_.substr(pos_, last + 1 - pos_));
    }
    pos_ = last + 1;
  }
}

std::optional<uint32_t> JSONParser::ReadHex4(size_t at) const {
  if (at + 4 > input_.size())
    return std::nullopt;
  uint32_t value = 0;
  for (size_t i = at; i < at + 4; ++i) {
    if (!IsHexDigit(input_[i]))
      return std::nullopt;
    value = value << 4 | static_cast<uint32_t>(HexDigitToInt(input_[i]));
  }
  return value;
}

bool JSONParser::ParseEscape(std::string* out) {
  const size_t start = pos_;  // The backslash.
  if (start + 1 >= input_.size()) {
    ReportError(JSONReader::kInvalidEscape, start);
    return false;
  }
  const char kind = input_[start + 1];
  pos_ = start + 2;
  switch (kind) {
    case '"':
    case '\\':
    case '/':
      out->push_back(kind);
      return true;
    case 'b':
      out->push_back('\b');
      return true;
    case 'f':
      out->push_back('\f');
      return true;
    case 'n':
      out->push_back('\n');
      return true;
    case 'r':
      out->push_back('\r');
      return true;
    case 't':
      out->push_back('\t');
      return true;
    case 'v':
      if (!Allows(JSON_ALLOW_VERT_TAB))
        break;
      out->push_back('\v');
      return true;
    case 'x': {
      if (!Allows(JSON_ALLOW_X_ESCAPES) || pos_ + 2 > input_.size() || !IsHexDigit(input_[pos_]) ||
          !IsHexDigit(input_[pos_ + 1])) {
        break;
      }
      const uint32_t code_point =
          static_cast<uint32_t>(HexDigitToInt(input_[pos_]) << 4 | HexDigitToInt(input_[pos_ + 1]));
      pos_ += 2;
      WriteUnicodeCharacter(code_point, out);
      return true;
    }
    case 'u': {
      const std::optional<uint32_t> unit = ReadHex4(pos_);
      if (!unit)
        break;
      pos_ += 4;
      if (!IsHighSurrogate(*unit) && !IsLowSurrogate(*unit)) {
        WriteUnicodeCharacter(*unit, out);
        return true;
      }
      if (IsHighSurrogate(*unit) && input_.substr(pos_).starts_with("\\u")) {
        const std::optional<uint32_t> trail = ReadHex4(pos_ + 2);
        if (trail && IsLowSurrogate(*trail)) {
          pos_ += 6;
          WriteUnicodeCharacter(0x10000 + ((*unit - 0xD800) << 10) + (*trail - 0xDC00), out);
          return true;
        }
      }
      // A lone surrogate. Whatever follows is read on its own, so a valid
      // escape after a broken one is not lost.
      if (!Allows(JSON_REPLACE_INVALID_CHARACTERS))
        break;
      WriteUnicodeCharacter(kUnicodeReplacementCharacter, out);
      return true;
    }
    default:
      break;
  }
  ReportError(JSONReader::kInvalidEscape, start);
  return false;
}

std::optional<Value> JSONParser::ParseNumber() {
  const size_t start = pos_;
  auto read_digits = [this] {
    const size_t from = pos_;
    while (!AtEnd() && IsAsciiDigit(Peek()))
      ++pos_;
    return pos_ > from;
  };

  if (Peek() == '-')
    ++pos_;
  if (AtEnd() || !IsAsciiDigit(Peek())) {
    ReportError(JSONReader::kSyntaxError, start);
    return std::nullopt;
  }
  if (Peek() == '0') {
    ++pos_;
    // JSON forbids leading zeros ("01").
    if (!AtEnd() && IsAsciiDigit(Peek())) {
      ReportError(JSONReader::kSyntaxError, start);
      return std::nullopt;
    }
  } else {
    read_digits();
  }
  bool is_integer = true;
  if (!AtEnd() && Peek() == '.') {
    ++pos_;
    is_integer = false;
    if (!read_digits()) {
      ReportError(JSONReader::kSyntaxError, start);
      return std::nullopt;
    }
  }
  if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
    ++pos_;
    is_integer = false;
    if (!AtEnd() && (Peek() == '+' || Peek() == '-'))
      ++pos_;
    if (!read_digits()) {
      ReportError(JSONReader::kSyntaxError, start);
      return std::nullopt;
    }
  }

  const std::string_view text = input_.substr(start, pos_ - start);
  if (is_integer) {
    int value;
    if (StringToInt(text, &value))
      return Value(value);
  }
  double value;
  if (!StringToDouble(text, &value)) {
    // The grammar above is a subset of what StringToDouble reads, so only
    // overflow lands here.
    ReportError(JSONReader::kUnrepresentableNumber, start);
    return std::nullopt;
  }
  return Value(value);
}

std::optional<Value> JSONParser::ParseLiteral() {
  const std::string_view rest = input_.substr(pos_);
  if (rest.starts_with("true")) {
    pos_ += 4;
    return Value(true);
  }
  if (rest.starts_with("false")) {
    pos_ += 5;
    return Value(false);
  }
  if (rest.starts_with("null")) {
    pos_ += 4;
    return Value();
  }
  ReportError(JSONReader::kSyntaxError, pos_);
  return std::nullopt;
}

}  // namespace internal
}  // namespace base
