// Copyright Orvo Studio authors.
#ifndef SkImageFilter_Base_DEFINED
#define SkImageFilter_Base_DEFINED

// The evaluation side of image filters. A filter runs in device space:
// parameters given in local units (blur sigma, offsets, crop rectangles,
// matrices) are mapped by the matrix that was current when the filter was
// applied. Under a matrix with rotation or skew, a blur keeps the device
// marginals of the transformed Gaussian but not its shear (exact for
// scales, quarter turns and equal sigmas), unlike layer-space evaluation.
// Threading: filters are immutable; evaluation is re-entrant.

#include <optional>
#include <vector>

#include "include/core/SkImageFilter.h"
#include "src/core/SkFilterResult.h"

class SkImageFilter_Base : public SkImageFilter {
 public:
  struct Context {
    SkMatrix fCTM;                    // local parameters to device
    SkIRect fDesiredOutput;           // device pixels the caller needs
    sk_sp<SkColorSpace> fColorSpace;  // working (destination) space
    SkFilterResult fSource;           // the content (null inputs)
  };

  // The filter's output, cropped to the crop rectangle (when set) and to
  // fDesiredOutput.
  SkFilterResult filterImage(const Context& context) const;

  // Bounds of this node alone (not its inputs); default: unchanged.
  virtual SkIRect onFilterNodeBounds(const SkIRect& src,
                                     const SkMatrix& ctm,
                                     MapDirection direction) const;
  // Local bounds of this node's output for input within `bounds`.
  virtual SkRect onComputeFastBounds(const SkRect& bounds) const;
  // True when transparent input can produce visible output.
  virtual bool affectsTransparentBlack() const { return false; }
  virtual bool onIsColorFilterNode(SkColorFilter** filterPtr) const {
    (void)filterPtr;
    return false;
  }

  int inputCount() const { return static_cast<int>(fInputs.size()); }
  const SkImageFilter* input(int i) const { return fInputs[static_cast<size_t>(i)].get(); }
  const std::optional<SkRect>& cropRect() const { return fCropRect; }

  // Output of input `i` (the source for a null input).
  SkFilterResult filterInput(int i, const Context& context) const;
  // Device bounds of everything this filter and its inputs can touch.
  SkIRect filterBoundsImpl(const SkIRect& src, const SkMatrix& ctm, MapDirection direction) const;
  SkRect fastBoundsImpl(const SkRect& bounds) const;

 protected:
  SkImageFilter_Base(std::vector<sk_sp<SkImageFilter>> inputs, const SkRect* cropRect);
  virtual SkFilterResult onFilterImage(const Context& context) const = 0;
  // The desired output of input `i` for this node's desired output.
  virtual SkIRect onInputBounds(const SkIRect& desiredOutput, const SkMatrix& ctm) const;
  std::optional<SkIRect> deviceCrop(const SkMatrix& ctm) const;

 private:
  std::vector<sk_sp<SkImageFilter>> fInputs;
  std::optional<SkRect> fCropRect;
};

inline const SkImageFilter_Base* as_IFB(const SkImageFilter* filter) {
  return static_cast<const SkImageFilter_Base*>(filter);
}
inline const SkImageFilter_Base* as_IFB(const sk_sp<SkImageFilter>& filter) {
  return static_cast<const SkImageFilter_Base*>(filter.get());
}

// Runs `filter` on `source` (device pixels) and returns the result for the
// device rectangle `desiredOutput`.
SkFilterResult SkApplyImageFilter(const SkImageFilter* filter,
                                  const SkFilterResult& source,
                                  const SkMatrix& ctm,
                                  const SkIRect& desiredOutput,
                                  sk_sp<SkColorSpace> colorSpace);

// A copy of `image` restricted to `bounds` (device), transparent outside.
SkFilterResult SkCropResult(const SkFilterResult& image, const SkIRect& bounds);

#endif  // SkImageFilter_Base_DEFINED
