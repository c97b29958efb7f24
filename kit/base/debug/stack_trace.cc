// Copyright Orvo Studio authors.
#include "base/debug/stack_trace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace base::debug {
namespace {

std::string Demangle(const char* name) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  if (status != 0 || !demangled)
    return name;
  std::string result(demangled);
  std::free(demangled);
  return result;
}

std::string DescribeAddress(const void* address) {
  Dl_info info = {};
  if (!dladdr(address, &info))
    return "(unknown)";
  std::string text;
  if (info.dli_sname)
    text = Demangle(info.dli_sname);
  const char* module = info.dli_fname ? info.dli_fname : "?";
  const char* slash = strrchr(module, '/');
  if (slash)
    module = slash + 1;
  char where[64];
  snprintf(where, sizeof(where), "+0x%zx)",
           static_cast<size_t>(reinterpret_cast<uintptr_t>(address) -
                               reinterpret_cast<uintptr_t>(info.dli_fbase)));
  if (!text.empty())
    text += ' ';
  text += '(';
  text += module;
  text += where;
  return text;
}

}  // namespace

StackTrace::StackTrace() : StackTrace(kMaxTraces) {}

StackTrace::StackTrace(size_t count) {
  void* frames[kMaxTraces + 1];
  const int got = backtrace(frames, static_cast<int>(std::min(count, kMaxTraces) + 1));
  // Drop this constructor's own frame.
  for (int i = 1; i < got; ++i)
    trace_[count_++] = frames[i];
}

StackTrace::StackTrace(const void* const* trace, size_t count) {
  count_ = std::min(count, kMaxTraces);
  std::copy(trace, trace + count_, trace_);
}

void StackTrace::Print() const {
  const std::string text = ToString();
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(STDERR_FILENO, text.data() + done, text.size() - done);
    if (n <= 0)
      break;
    done += static_cast<size_t>(n);
  }
}

void StackTrace::OutputToStream(std::ostream* os) const {
  *os << ToString();
}

std::string StackTrace::ToString() const {
  std::string text;
  for (size_t i = 0; i < count_; ++i) {
    char head[48];
    snprintf(head, sizeof(head), "#%zu %p ", i, trace_[i]);
    text += head;
    text += DescribeAddress(trace_[i]);
    text += '\n';
  }
  return text;
}

}  // namespace base::debug
