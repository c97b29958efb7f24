// Copyright Orvo Studio authors.
#ifndef BASE_STRINGS_STRINGPRINTF_H_
#define BASE_STRINGS_STRINGPRINTF_H_

// printf-style formatting into std::string. The format must be a literal the
// compiler can check against the arguments; text from outside goes in as an
// argument ("%s"), never as the format. Numbers follow the C library, whose
// decimal separator is the process locale's.

#include <cstdarg>
#include <string>

namespace base {

[[nodiscard]] std::string StringPrintf(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
[[nodiscard]] std::string StringPrintV(const char* format, va_list ap)
    __attribute__((format(printf, 1, 0)));

void StringAppendF(std::string* dst, const char* format, ...) __attribute__((format(printf, 2, 3)));
void StringAppendV(std::string* dst, const char* format, va_list ap)
    __attribute__((format(printf, 2, 0)));

}  // namespace base

#endif  // BASE_STRINGS_STRINGPRINTF_H_
