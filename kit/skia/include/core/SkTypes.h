// Copyright Orvo Studio authors.
#ifndef SK_TYPES_DEFINED
#define SK_TYPES_DEFINED

// Basic macros of the 2D graphics kit: assertions that stop the process,
// debug printing and the API export marker. Everything here is header-only.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define SK_API

// Broken invariants of our own code stop the process; bad input never does.
[[noreturn]] void SkAbortWithMessage(const char* file, int line, const char* message);

#define SK_ABORT(message) SkAbortWithMessage(__FILE__, __LINE__, message)

#define SkASSERT_RELEASE(cond)                       \
  do {                                               \
    if (!(cond))                                     \
      SkAbortWithMessage(__FILE__, __LINE__, #cond); \
  } while (false)

#if defined(NDEBUG)
#define SkASSERT(cond) static_cast<void>(0)
#define SkDEBUGCODE(...)
#else
#define SkASSERT(cond) SkASSERT_RELEASE(cond)
#define SkDEBUGCODE(...) __VA_ARGS__
#endif

void SkDebugf(const char format[], ...) __attribute__((format(printf, 1, 2)));

typedef unsigned U8CPU;
typedef uint32_t SkFourByteTag;
typedef uint16_t SkGlyphID;
typedef int32_t SkUnichar;
typedef uint32_t SkMSec;

template <typename T>
static constexpr const T& SkTPin(const T& value, const T& lo, const T& hi) {
  return value < lo ? lo : (hi < value ? hi : value);
}

#endif  // SK_TYPES_DEFINED
