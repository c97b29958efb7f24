// Copyright Orvo Studio authors.
#ifndef SkUTF_DEFINED
#define SkUTF_DEFINED

// Decoding of text into code points. Malformed input is an error (false),
// never read past its length.

#include <cstddef>
#include <vector>

#include "include/core/SkFontTypes.h"
#include "include/core/SkTypes.h"

namespace SkUTF {
bool ToUTF32(const void* text,
             size_t byteLength,
             SkTextEncoding encoding,
             std::vector<SkUnichar>* out);
}  // namespace SkUTF

#endif  // SkUTF_DEFINED
