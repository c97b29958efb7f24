// Copyright Orvo Studio authors.
#ifndef SkStream_DEFINED
#define SkStream_DEFINED

// The streams, under the include path callers expect.

#include "include/core/SkDynamicMemoryWStream.h"
#include "include/core/SkWStream.h"

#endif  // SkStream_DEFINED
