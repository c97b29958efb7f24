// Copyright Orvo Studio authors.
#ifndef SkPicture_DEFINED
#define SkPicture_DEFINED

// An immutable recording of drawing calls; playback replays them, in order,
// onto any canvas (relative to that canvas's matrix and clip, and leaving
// its save stack as it was). Shareable across threads.

#include <functional>
#include <vector>

#include "include/core/SkM44.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"

class SkCanvas;

class SK_API SkPicture : public SkRefCnt {
 public:
  class AbortCallback {
   public:
    virtual ~AbortCallback() = default;
    virtual bool abort() = 0;
  };

  // One recorded call. `initial` is the canvas matrix when playback began
  // (setMatrix calls are relative to it).
  using Op = std::function<void(SkCanvas* canvas, const SkM44& initial)>;

  void playback(SkCanvas* canvas, AbortCallback* callback = nullptr) const;
  const SkRect& cullRect() const { return fCullRect; }
  uint32_t uniqueID() const { return fUniqueID; }
  int approximateOpCount(bool nested = false) const;
  size_t approximateBytesUsed() const;

  // A shader that repeats `tile` (the picture's cull rectangle when null),
  // rasterised at the resolution of the draw.
  sk_sp<SkShader> makeShader(SkTileMode tmx,
                             SkTileMode tmy,
                             SkFilterMode mode,
                             const SkMatrix* localMatrix,
                             const SkRect* tile) const;
  sk_sp<SkShader> makeShader(SkTileMode tmx, SkTileMode tmy, SkFilterMode mode) const {
    return this->makeShader(tmx, tmy, mode, nullptr, nullptr);
  }

  // A picture that draws nothing, with the given cull rectangle.
  static sk_sp<SkPicture> MakePlaceholder(SkRect cull);

  SkPicture(const SkRect& cull, std::vector<Op> ops, int nestedOpCount);

 private:
  SkRect fCullRect;
  std::vector<Op> fOps;
  int fNestedOpCount;
  uint32_t fUniqueID;
};

#endif  // SkPicture_DEFINED
