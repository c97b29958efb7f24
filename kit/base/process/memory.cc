// Copyright Orvo Studio authors.
#include "base/process/memory.h"

#include <unistd.h>

#include <cstdlib>
#include <new>

namespace base {
namespace {

void WriteStderr(const char* text, size_t len) {
  while (len > 0) {
    const ssize_t n = write(STDERR_FILENO, text, len);
    if (n <= 0)
      return;
    text += n;
    len -= static_cast<size_t>(n);
  }
}

void OnNoMemory() {
  TerminateBecauseOutOfMemory(0);
}

}  // namespace

void EnableTerminationOnOutOfMemory() {
  std::set_new_handler(&OnNoMemory);
}

void TerminateBecauseOutOfMemory(size_t size) {
  // No allocation from here on: the heap is what failed.
  char text[64] = "Out of memory.";
  size_t len = sizeof("Out of memory.") - 1;
  if (size != 0) {
    char digits[24];
    size_t n = 0;
    for (size_t v = size; v != 0 && n < sizeof(digits); v /= 10)
      digits[n++] = static_cast<char>('0' + v % 10);
    for (const char* c = " size="; *c; ++c)
      text[len++] = *c;
    while (n > 0)
      text[len++] = digits[--n];
  }
  text[len++] = '\n';
  WriteStderr(text, len);
  std::abort();
}

}  // namespace base
