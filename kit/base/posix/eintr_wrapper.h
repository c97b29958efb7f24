// Copyright Orvo Studio authors.
#ifndef BASE_POSIX_EINTR_WRAPPER_H_
#define BASE_POSIX_EINTR_WRAPPER_H_

// HANDLE_EINTR(call) repeats a system call while it fails with EINTR, so a
// signal arriving mid-call is not mistaken for a failure. Use it for calls
// that are safe to repeat (read, write, waitpid, connect on a new socket...).
//
// IGNORE_EINTR(call) is for close(): on Linux the descriptor is released even
// when close() reports EINTR, and repeating it could close a descriptor that
// another thread has opened since. It turns that EINTR into success.

#include <cerrno>

#define HANDLE_EINTR(x)                                     \
  ({                                                        \
    decltype(x) eintr_wrapper_result;                       \
    do {                                                    \
      eintr_wrapper_result = (x);                           \
    } while (eintr_wrapper_result == -1 && errno == EINTR); \
    eintr_wrapper_result;                                   \
  })

#define IGNORE_EINTR(x)                                   \
  ({                                                      \
    decltype(x) eintr_wrapper_result = (x);               \
    if (eintr_wrapper_result == -1 && errno == EINTR) {   \
      eintr_wrapper_result = 0;                           \
    }                                                     \
    eintr_wrapper_result;                                 \
  })

#endif  // BASE_POSIX_EINTR_WRAPPER_H_
