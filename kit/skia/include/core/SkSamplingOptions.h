// Copyright Orvo Studio authors.
#ifndef SkSamplingOptions_DEFINED
#define SkSamplingOptions_DEFINED

// How images are sampled: nearest or bilinear within a level, mip-map level
// selection, or a bicubic filter. Plain value.

#include <new>

enum class SkFilterMode {
  kNearest,  // single sample point (nearest neighbour)
  kLinear,   // interpolate between 2x2 sample points (bilinear)
  kLast = kLinear,
};

enum class SkMipmapMode {
  kNone,     // ignore mipmap levels, sample from the base level
  kNearest,  // sample from the nearest level
  kLinear,   // interpolate between the two nearest levels
  kLast = kLinear,
};

struct SkCubicResampler {
  float B, C;
  static constexpr SkCubicResampler Mitchell() { return {1 / 3.0f, 1 / 3.0f}; }
  static constexpr SkCubicResampler CatmullRom() { return {0.0f, 1 / 2.0f}; }
};

struct SkSamplingOptions {
  const int maxAniso = 0;
  const bool useCubic = false;
  const SkCubicResampler cubic = {0, 0};
  const SkFilterMode filter = SkFilterMode::kNearest;
  const SkMipmapMode mipmap = SkMipmapMode::kNone;

  constexpr SkSamplingOptions() = default;
  SkSamplingOptions(const SkSamplingOptions&) = default;
  SkSamplingOptions& operator=(const SkSamplingOptions& that) {
    this->~SkSamplingOptions();
    return *new (this) SkSamplingOptions(that);
  }
  constexpr SkSamplingOptions(SkFilterMode fm, SkMipmapMode mm) : filter(fm), mipmap(mm) {}
  explicit constexpr SkSamplingOptions(SkFilterMode fm) : filter(fm), mipmap(SkMipmapMode::kNone) {}
  explicit constexpr SkSamplingOptions(const SkCubicResampler& c) : useCubic(true), cubic(c) {}
  static constexpr SkSamplingOptions Aniso(int maxAniso) {
    return SkSamplingOptions{maxAniso < 1 ? 1 : maxAniso};
  }

  bool operator==(const SkSamplingOptions& other) const {
    return maxAniso == other.maxAniso && useCubic == other.useCubic && cubic.B == other.cubic.B &&
           cubic.C == other.cubic.C && filter == other.filter && mipmap == other.mipmap;
  }
  bool operator!=(const SkSamplingOptions& other) const { return !(*this == other); }
  bool isAniso() const { return maxAniso != 0; }

 private:
  explicit constexpr SkSamplingOptions(int aniso)
      : maxAniso(aniso), filter(SkFilterMode::kLinear), mipmap(SkMipmapMode::kLinear) {}
};

#endif  // SkSamplingOptions_DEFINED
