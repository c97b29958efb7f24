// Copyright Orvo Studio authors.
#ifndef SkParallelRows_DEFINED
#define SkParallelRows_DEFINED

// Splits rows [top, bottom) into bands and runs `work(bandTop, bandBottom)`
// for each, on the default SkExecutor's threads and the caller's thread,
// returning when every band is done. Small areas, or the inline default
// executor, run as one band on the caller's thread. Bands never overlap, so
// work that writes only its own rows needs no locking.

#include <functional>

void SkParallelRows(int top, int bottom, int width, const std::function<void(int, int)>& work);

#endif  // SkParallelRows_DEFINED
