// Copyright Orvo Studio authors.
#ifndef SkColorSpaceXformSteps_DEFINED
#define SkColorSpaceXformSteps_DEFINED

// Converts premultiplied float colours from one colour space to another:
// unpremultiply, linearise, change gamut, re-encode, premultiply, skipping
// every step that is not needed. A null colour space stands for sRGB; equal
// spaces give no steps at all. Plain value; apply() is thread-safe.

#include "include/core/SkColor.h"
#include "include/core/SkColorSpace.h"

class SkColorSpaceXformSteps {
 public:
  SkColorSpaceXformSteps() = default;
  SkColorSpaceXformSteps(const SkColorSpace* src,
                         SkAlphaType srcAT,
                         const SkColorSpace* dst,
                         SkAlphaType dstAT);

  bool isIdentity() const { return !fUnpremul && !fLinearize && !fGamut && !fEncode && !fPremul; }
  void apply(SkPMColor4f* colors, int count) const;
  SkPMColor4f apply(SkPMColor4f c) const {
    this->apply(&c, 1);
    return c;
  }

 private:
  bool fUnpremul = false;
  bool fLinearize = false;
  bool fGamut = false;
  bool fEncode = false;
  bool fPremul = false;
  skcms_TransferFunction fSrcTF = {1, 1, 0, 0, 0, 0, 0};
  skcms_TransferFunction fDstTF = {1, 1, 0, 0, 0, 0, 0};
  skcms_Matrix3x3 fSrcToDst = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

#endif  // SkColorSpaceXformSteps_DEFINED
