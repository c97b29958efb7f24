// Copyright Orvo Studio authors.
#ifndef SkImageSampler_DEFINED
#define SkImageSampler_DEFINED

// Samples a pixmap at points of image space (pixel (i, j) covers
// [i, i+1) x [j, j+1), its centre at (i + 0.5, j + 0.5)): nearest, bilinear
// or bicubic, with a tile mode per axis. Colours come out premultiplied in
// the pixmap's own colour space (or exactly as stored for raw sampling).
// Immutable; safe to use from several threads.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "include/core/SkPixmap.h"
#include "include/core/SkSamplingOptions.h"
#include "include/core/SkTileMode.h"

class SkImageSampler {
 public:
  SkImageSampler(const SkPixmap& pixmap,
                 SkTileMode tileX,
                 SkTileMode tileY,
                 SkFilterMode filter,
                 bool useCubic,
                 SkCubicResampler cubic,
                 bool raw);

  SkPMColor4f sample(float u, float v) const;
  // Whether sampleRowN32 can run: 8888 pixels, premultiplied or opaque,
  // and no cubic filter.
  bool supportsN32() const { return fN32; }
  // `count` samples starting at (u, v) stepping (du, dv); kN32 premul out.
  void sampleRowN32(float u, float v, float du, float dv, int count, uint32_t* out) const;
  // The stored pixels [i, i + count) of row j when they are exactly what
  // sampleRowN32 gives at pixel centres with a unit step: inside the subset,
  // kN32 order; null otherwise.
  const uint32_t* storedRowN32(int i, int j, int count) const;
  const SkPixmap& pixmap() const { return fPixmap; }
  // Restricts sampling to `subset` (coordinates are tiled within it).
  void setSubset(const SkIRect& subset) { fSubset = subset; }

 private:
  // Tiled index along one axis, or -1 when the sample is transparent.
  int tileX(int i) const;
  int tileY(int j) const;
  SkPMColor4f fetch(int i, int j) const;
  uint32_t fetchN32(int i, int j) const;
  // Stored pixel (x, y) of an 8888 pixmap, untiled and unconverted.
  uint32_t stored32(int x, int y) const {
    return *reinterpret_cast<const uint32_t*>(fPixels + static_cast<size_t>(y) * fRowBytes +
                                              static_cast<size_t>(x) * 4);
  }
  // Stored row y of an 8888 pixmap.
  const uint32_t* storedRow(int y) const {
    return reinterpret_cast<const uint32_t*>(fPixels + static_cast<size_t>(y) * fRowBytes);
  }
  uint32_t finishN32(uint32_t c) const {
    if (fSwapRB)
      c = (c & 0xFF00FF00) | ((c >> 16) & 0xFF) | ((c & 0xFF) << 16);
    if (fOpaque)
      c |= 0xFF000000;
    return c;
  }
  void sampleRowBilinearN32(float u, float v, float du, float dv, int count, uint32_t* out) const;
  void sampleRowNearestN32(float u, float v, float du, float dv, int count, uint32_t* out) const;
  // The bilinear samples k in [begin, end) of a row, whose four neighbours
  // are all inside the subset, in 32.32 fixed point (fx, fy at k = 0).
  void bilinearInsideN32(int64_t fx, int64_t fy, int64_t dx, int64_t dy, int begin, int end,
                         uint32_t* out) const;
  // Column indices and weights of a row of samples along x only, kept for
  // the rows that follow: every row of an axis-aligned draw starts at the
  // same position with the same step. Filled once, by the first row.
  struct ColumnSteps {
    std::once_flag once;
    int64_t fx = 0, dx = 0;
    int count = 0;
    std::vector<int32_t> index;     // absolute column of each sample
    std::vector<uint16_t> weights;  // four per sample
  };
  // The kept steps when they are those of (fx, dx, count), else null.
  const ColumnSteps* columnStepsFor(int64_t fx, int64_t dx, int count) const;
  // A bilinear sample whose neighbours may lie outside the subset.
  uint32_t bilinearTiledN32(int i0, int j0, uint32_t tx, uint32_t ty) const;

  SkPixmap fPixmap;
  const uint8_t* fPixels = nullptr;
  size_t fRowBytes = 0;
  SkIRect fSubset;
  SkTileMode fTileX, fTileY;
  SkFilterMode fFilter;
  bool fUseCubic;
  SkCubicResampler fCubic;
  bool fRaw;
  bool fN32 = false;
  bool fSwapRB = false;  // RGBA pixels into BGRA output
  bool fOpaque = false;
  // Row stride in pixels for SkGatherQuadsN32; 0 when it cannot be used.
  int32_t fQuadStride = 0;
  std::unique_ptr<ColumnSteps> fColumnSteps = std::make_unique<ColumnSteps>();
};

// The tiled position of index `i` in [lo, hi) under `mode`; -1 for decal
// outside.
int SkTileIndex(int i, int lo, int hi, SkTileMode mode);

#endif  // SkImageSampler_DEFINED
