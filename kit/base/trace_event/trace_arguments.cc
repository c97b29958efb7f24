// Copyright Orvo Studio authors.
#include "base/trace_event/trace_arguments.h"

#include <cinttypes>
#include <cmath>

#include "base/json/json_writer.h"
#include "base/json/string_escape.h"
#include "base/strings/stringprintf.h"

namespace base::trace_event::internal {

void AppendBool(bool value, std::string* out) {
  out->append(value ? "true" : "false");
}

void AppendSigned(int64_t value, std::string* out) {
  out->append(StringPrintf("%" PRId64, value));
}

void AppendUnsigned(uint64_t value, std::string* out) {
  out->append(StringPrintf("%" PRIu64, value));
}

void AppendDouble(double value, std::string* out) {
  // JSON has no words for these; trace viewers read the texts.
  if (std::isnan(value)) {
    out->append("\"NaN\"");
  } else if (std::isinf(value)) {
    out->append(value > 0 ? "\"Infinity\"" : "\"-Infinity\"");
  } else {
    std::string text = StringPrintf("%.17g", value);
    // Keep a whole number a double for the reader.
    if (text.find_first_of(".eE") == std::string::npos)
      text += ".0";
    out->append(text);
  }
}

void AppendText(std::string_view value, std::string* out) {
  EscapeJSONString(value, /*put_in_quotes=*/true, out);
}

void AppendPointer(const void* value, std::string* out) {
  out->append(StringPrintf("\"0x%" PRIxPTR "\"", reinterpret_cast<uintptr_t>(value)));
}

void AppendValue(ValueView value, std::string* out) {
  std::string json;
  JSONWriter::Write(value, &json);
  out->append(json);
}

}  // namespace base::trace_event::internal
