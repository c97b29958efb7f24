// Copyright Orvo Studio authors.
#ifndef BASE_PROCESS_MEMORY_H_
#define BASE_PROCESS_MEMORY_H_

// Turns an allocation failure of operator new into an immediate, recognisable
// crash ("Out of memory." on standard error, then abort) instead of a
// null dereference somewhere later (we build without exceptions, so
// std::bad_alloc cannot be caught anyway). Call once, early, on the main
// thread; later calls change nothing.

#include <cstddef>

namespace base {

void EnableTerminationOnOutOfMemory();

// Ends the process for an allocation of `size` bytes that failed (0 when the
// size is unknown). Allocates nothing.
[[noreturn]] void TerminateBecauseOutOfMemory(size_t size);

}  // namespace base

#endif  // BASE_PROCESS_MEMORY_H_
