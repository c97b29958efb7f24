// Copyright Orvo Studio authors.
#ifndef SkRowKernels_DEFINED
#define SkRowKernels_DEFINED

// Whole-row pixel kernels for 8-bit premultiplied pixels in kN32 order: the
// loops that most frames spend their time in. Each processes a row with no
// per-pixel branch on mode or format, written so that the compiler
// vectorises it; on x86-64 each has an AVX2 version picked at load time
// beside the baseline one. All give the same bits as the per-pixel integer
// arithmetic of SkSpanBlitter and SkImageSampler (x/255 rounded as
// (x + 128 + ((x + 128) >> 8)) >> 8; lerps with 0..256 weights as
// (a * (256 - t) + b * t + 128) >> 8).
// Outputs never overlap inputs, except `dst` of the in-place blends.
// Threading: pure functions; any thread.

#include <cstdint>

// Marks a kernel definition: an AVX2 clone beside the baseline, chosen once
// by the dynamic loader. (Not under ThreadSanitizer, whose runtime does not
// resolve clones this early.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define SK_ROW_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define SK_ROW_KERNEL
#endif

// dst = src + dst * (255 - src alpha) / 255 for `count` pixels; channels
// saturate at 255 (pixels that are not validly premultiplied).
void SkSrcOverRowN32(const uint32_t* src, uint32_t* dst, int count);

// dst = solid + dst * (255 - solid alpha) / 255 for `count` pixels.
void SkSrcOverSolidRowN32(uint32_t solid, uint32_t* dst, int count);

// Source-over of `src` scaled by a coverage byte per pixel:
// s' = s * coverage / 255, then dst = s' + dst * (255 - s' alpha) / 255.
void SkSrcOverMaskRowN32(const uint32_t* src, const uint8_t* coverage, uint32_t* dst, int count);
void SkSrcOverSolidMaskRowN32(uint32_t solid, const uint8_t* coverage, uint32_t* dst, int count);

// Source mode through a coverage byte per pixel:
// dst = src * coverage / 255 + dst * (255 - coverage) / 255.
void SkSrcMaskRowN32(const uint32_t* src, const uint8_t* coverage, uint32_t* dst, int count);
void SkSrcSolidMaskRowN32(uint32_t solid, const uint8_t* coverage, uint32_t* dst, int count);

// The covered part of a row of coverage: [*first, *end) from the first to
// past the last non-zero byte (both `count` when there is none), and whether
// every byte in it is 255.
void SkCoverageExtent(const uint8_t* coverage, int count, int* first, int* end, bool* full);

// The fully covered middle of a row of coverage: [*first, *end) from the
// first to past the last 255 when every byte between is 255 too; both
// `count` otherwise.
void SkFullRun(const uint8_t* coverage, int count, int* first, int* end);

// dst[i] = color for `count` pixels.
void SkFillRowN32(uint32_t color, uint32_t* dst, int count);

// Sets the alpha byte of `count` pixels to 255.
void SkSetOpaqueRowN32(uint32_t* pixels, int count);

// The four neighbours of each bilinear sample of an image whose rows are
// `stride` pixels apart: the pixel at row[k] * stride + column[k] of
// `pixels`, the one after it, and the two below them. Offsets must fit 31
// bits.
void SkGatherQuadsN32(const uint32_t* pixels,
                      int32_t stride,
                      const int32_t* row,
                      const int32_t* column,
                      int count,
                      uint32_t* topLeft,
                      uint32_t* topRight,
                      uint32_t* bottomLeft,
                      uint32_t* bottomRight);

// left[k] = row[index[k] - base], right[k] = the pixel after it: the two
// neighbours of each horizontal bilinear sample.
void SkGatherPairsN32(const uint32_t* row,
                      const int32_t* index,
                      int32_t base,
                      int count,
                      uint32_t* left,
                      uint32_t* right);

// out = lerp(a, b, t) channel by channel, one weight `t` (0..256) for the
// whole row: the vertical step of bilinear sampling.
void SkLerpRowsN32(const uint32_t* a, const uint32_t* b, uint32_t t, int count, uint32_t* out);

// out[k] = lerp(a[k], b[k], weight of k) channel by channel, a weight
// (0..256) per pixel repeated for its four channels in `t` (4 * count
// values): the horizontal step of bilinear sampling.
void SkLerpPixelsN32(const uint32_t* a,
                     const uint32_t* b,
                     const uint16_t* t,
                     int count,
                     uint32_t* out);

// The bilinear blend of four neighbours per pixel: the two columns blended
// by `ty` first, then the results by `tx` (weights repeated per channel as
// above): lerp(lerp(topLeft, bottomLeft, ty), lerp(topRight, bottomRight,
// ty), tx), each lerp rounded as above.
void SkBilinearPixelsN32(const uint32_t* topLeft,
                         const uint32_t* topRight,
                         const uint32_t* bottomLeft,
                         const uint32_t* bottomRight,
                         const uint16_t* tx,
                         const uint16_t* ty,
                         int count,
                         uint32_t* out);

// The positions x0 + k * dx (k in [0, count)) of a row of bilinear samples,
// in 32.32 fixed point, split into the pixel index minus `base` and the
// 8-bit weight of the fraction (0..256, rounded), the weight repeated four
// times per sample as SkLerpPixelsN32 reads it. Positions are never
// negative.
void SkFixedPointStepsN32(int64_t x0,
                          int64_t dx,
                          int count,
                          int32_t base,
                          int32_t* index,
                          uint16_t* weights);

#endif  // SkRowKernels_DEFINED
