// Copyright Orvo Studio authors.
#include "base/json/json_writer.h"

#include <cmath>
#include <cstdint>

#include "base/check_op.h"
#include "base/json/string_escape.h"
#include "base/strings/string_number_conversions.h"
#include "base/strings/stringprintf.h"

namespace base {

namespace {

constexpr char kPrettyPrintLineEnding[] = "\n";
constexpr size_t kIndentWidth = 3;

// Builds the text of one value tree. One instance per write.
class TreeWriter {
 public:
  TreeWriter(int options, size_t max_depth, bool for_debugging, std::string* out)
      : omit_binary_values_(options & JSONWriter::OPTIONS_OMIT_BINARY_VALUES),
        omit_double_type_preservation_(options & JSONWriter::OPTIONS_OMIT_DOUBLE_TYPE_PRESERVATION),
        pretty_print_(options & JSONWriter::OPTIONS_PRETTY_PRINT),
        for_debugging_(for_debugging),
        max_depth_(max_depth),
        out_(out) {}

  // `depth` is the indentation level; `nesting` counts the containers
  // entered, which lists do not add to the indentation.
  bool Write(ValueView node, size_t depth, size_t nesting) {
    return node.Visit([&](const auto& content) { return WriteContent(content, depth, nesting); });
  }

 private:
  bool WriteContent(std::monostate, size_t, size_t) {
    out_->append("null");
    return true;
  }

  bool WriteContent(bool value, size_t, size_t) {
    out_->append(value ? "true" : "false");
    return true;
  }

  bool WriteContent(int value, size_t, size_t) {
    out_->append(NumberToString(value));
    return true;
  }

  bool WriteContent(double value, size_t, size_t) {
    // 2^63 is the first whole double past int64_t; anything below fits.
    if (omit_double_type_preservation_ && std::floor(value) == value && value >= -0x1p63 &&
        value < 0x1p63) {
      out_->append(NumberToString(static_cast<int64_t>(value)));
      return true;
    }
    std::string real = NumberToString(value);
    // Without a '.' or an exponent the reader would make an integer of it.
    if (real.find_first_of(".eE") == std::string::npos)
      real.append(".0");
    out_->append(real);
    return true;
  }

  bool WriteContent(std::string_view value, size_t, size_t) {
    EscapeJSONString(value, /*put_in_quotes=*/true, out_);
    return true;
  }

  bool WriteContent(const Value::BlobStorage& blob, size_t, size_t) {
    if (for_debugging_) {
      out_->append(StringPrintf("\"<binary: %zu bytes>\"", blob.size()));
      return true;
    }
    // Only reached when binary values are not omitted.
    return false;
  }

  bool WriteContent(const Value::List& list, size_t depth, size_t nesting) {
    if (nesting >= max_depth_)
      return TooDeep();
    out_->push_back('[');
    if (pretty_print_)
      out_->push_back(' ');
    bool first = true;
    bool result = true;
    for (const Value& element : list) {
      if (omit_binary_values_ && element.is_blob())
        continue;
      if (!first) {
        out_->push_back(',');
        if (pretty_print_)
          out_->push_back(' ');
      }
      first = false;
      if (!Write(element, depth, nesting + 1))
        result = false;
    }
    if (pretty_print_)
      out_->push_back(' ');
    out_->push_back(']');
    return result;
  }

  bool WriteContent(const Value::Dict& dict, size_t depth, size_t nesting) {
    if (nesting >= max_depth_)
      return TooDeep();
    out_->push_back('{');
    if (pretty_print_)
      out_->append(kPrettyPrintLineEnding);
    bool first = true;
    bool result = true;
    for (const auto [key, value] : dict) {
      if (omit_binary_values_ && value.is_blob())
        continue;
      if (!first) {
        out_->push_back(',');
        if (pretty_print_)
          out_->append(kPrettyPrintLineEnding);
      }
      first = false;
      if (pretty_print_)
        Indent(depth + 1);
      EscapeJSONString(key, /*put_in_quotes=*/true, out_);
      out_->push_back(':');
      if (pretty_print_)
        out_->push_back(' ');
      if (!Write(value, depth + 1, nesting + 1))
        result = false;
    }
    if (pretty_print_) {
      out_->append(kPrettyPrintLineEnding);
      Indent(depth);
    }
    out_->push_back('}');
    return result;
  }

  bool TooDeep() {
    if (!for_debugging_)
      return false;
    out_->append("\"<too deep>\"");
    return true;
  }

  void Indent(size_t depth) { out_->append(depth * kIndentWidth, ' '); }

  const bool omit_binary_values_;
  const bool omit_double_type_preservation_;
  const bool pretty_print_;
  const bool for_debugging_;
  const size_t max_depth_;
  std::string* const out_;
};

bool WriteTree(ValueView node,
               int options,
               size_t max_depth,
               bool for_debugging,
               std::string* json) {
  // Deeper limits would let a deep value exhaust the stack.
  CHECK_LE(max_depth, internal::kAbsoluteMaxDepth);
  json->clear();
  TreeWriter writer(options, max_depth, for_debugging, json);
  if (!writer.Write(node, 0, 0)) {
    json->clear();
    return false;
  }
  if (options & JSONWriter::OPTIONS_PRETTY_PRINT)
    json->append(kPrettyPrintLineEnding);
  return true;
}

}  // namespace

bool JSONWriter::Write(ValueView node, std::string* json, size_t max_depth) {
  return WriteTree(node, 0, max_depth, /*for_debugging=*/false, json);
}

bool JSONWriter::WriteWithOptions(ValueView node,
                                  int options,
                                  std::string* json,
                                  size_t max_depth) {
  return WriteTree(node, options, max_depth, /*for_debugging=*/false, json);
}

std::optional<std::string> WriteJson(ValueView node, size_t max_depth) {
  return WriteJsonWithOptions(node, 0, max_depth);
}

std::optional<std::string> WriteJsonWithOptions(ValueView node,
                                                uint32_t options,
                                                size_t max_depth) {
  std::string json;
  if (!WriteTree(node, static_cast<int>(options), max_depth, /*for_debugging=*/false, &json)) {
    return std::nullopt;
  }
  return json;
}

namespace internal {

std::string WriteJsonForDebugging(ValueView node) {
  std::string json;
  WriteTree(node, JSONWriter::OPTIONS_PRETTY_PRINT, kAbsoluteMaxDepth, /*for_debugging=*/true,
            &json);
  return json;
}

}  // namespace internal

}  // namespace base
