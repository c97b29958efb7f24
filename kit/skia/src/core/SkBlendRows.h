// Copyright Orvo Studio authors.
#ifndef SkBlendRows_DEFINED
#define SkBlendRows_DEFINED

// Rows of 8-bit premultiplied kN32 pixels blended with the blend modes whose
// per-channel formula needs only products of 8-bit values (Porter-Duff,
// plus, modulate, screen, multiply), then lerped from the destination by a
// coverage byte per pixel. Channels above their alpha (pixels that are not
// validly premultiplied) are first capped at it; a pixel without coverage is
// left exactly as it was. One function per mode and shape of input, each
// written for the vectoriser (see SkRowKernels.h), so a row pays for the
// choice of mode once.
// Threading: pure functions; any thread.

#include <cstdint>

#include "include/core/SkBlendMode.h"

// Blends `count` pixels of `src` (or the one pixel `*src` for the solid
// forms) onto `dst` through `coverage` (unused by the unmasked forms).
using SkBlendRowProc = void (*)(const uint32_t* src,
                                uint32_t* dst,
                                const uint8_t* coverage,
                                int count);

struct SkBlendRowProcs {
  SkBlendRowProc span;
  SkBlendRowProc spanMasked;
  SkBlendRowProc solid;
  SkBlendRowProc solidMasked;
};

// Null for modes outside the list above.
const SkBlendRowProcs* SkBlendRowProcsN32(SkBlendMode mode);

#endif  // SkBlendRows_DEFINED
