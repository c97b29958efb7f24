// Copyright Orvo Studio authors.
#include "base/strings/stringprintf.h"

#include <cstdio>

namespace base {

std::string StringPrintf(const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  std::string result;
  StringAppendV(&result, format, ap);
  va_end(ap);
  return result;
}

std::string StringPrintV(const char* format, va_list ap) {
  std::string result;
  StringAppendV(&result, format, ap);
  return result;
}

void StringAppendF(std::string* dst, const char* format, ...) {
  va_list ap;
  va_start(ap, format);
  StringAppendV(dst, format, ap);
  va_end(ap);
}

void StringAppendV(std::string* dst, const char* format, va_list ap) {
  // Most results fit the stack buffer; otherwise vsnprintf has told us the
  // exact length and the second pass writes straight into `dst`.
  char stack_buffer[1024];
  va_list ap_copy;
  va_copy(ap_copy, ap);
  const int length = vsnprintf(stack_buffer, sizeof(stack_buffer), format, ap_copy);
  va_end(ap_copy);
  if (length < 0)
    return;  // An encoding error: nothing sensible to append.
  if (static_cast<size_t>(length) < sizeof(stack_buffer)) {
    dst->append(stack_buffer, static_cast<size_t>(length));
    return;
  }
  const size_t old_size = dst->size();
  dst->resize(old_size + static_cast<size_t>(length) + 1);
  va_copy(ap_copy, ap);
  vsnprintf(dst->data() + old_size, static_cast<size_t>(length) + 1, format, ap_copy);
  va_end(ap_copy);
  dst->resize(old_size + static_cast<size_t>(length));
}

}  // namespace base
