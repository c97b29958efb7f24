// Copyright Orvo Studio authors.
#ifndef BASE_POSIX_SAFE_STRERROR_H_
#define BASE_POSIX_SAFE_STRERROR_H_

// The text of an errno value, safe to call from any thread (strerror() is
// not) and never failing: an unknown number gives "Unknown error <n>".
// The buffer form writes no more than `len` bytes, always NUL-terminated,
// and allocates nothing, so it may be used where allocation is unsafe.

#include <cstddef>
#include <string>

namespace base {

void safe_strerror_r(int err, char* buf, size_t len);
std::string safe_strerror(int err);

}  // namespace base

#endif  // BASE_POSIX_SAFE_STRERROR_H_
