// Copyright Orvo Studio authors.
#ifndef OQK_QT_STRING_PRINTF_H_
#define OQK_QT_STRING_PRINTF_H_

// printf-style formatting into a std::string, for C callbacks that hand over a
// format and a va_list (the crash-reporting library's log callback).

#include <cstdarg>
#include <string>

namespace oqk {

// The formatted text; empty when it would be empty or formatting fails.
// `args` is not consumed (a copy is used for each pass).
std::string stdvnprintf(const char* format, va_list args);

}  // namespace oqk

#endif  // OQK_QT_STRING_PRINTF_H_
