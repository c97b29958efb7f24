// Copyright Orvo Studio authors.
#include "src/core/SkColorSpaceXformSteps.h"

#include <cmath>
#include <cstring>

namespace {

// Inverse of y = (a x + b)^g + e (x >= d), y = c x + f (x < d), evaluated
// directly so that no inverse parametric form is needed.
float Encode(const skcms_TransferFunction& fn, float y) {
  float sign = y < 0 ? -1.0f : 1.0f;
  y *= sign;
  float linearEnd = fn.c * fn.d + fn.f;
  float x;
  if (fn.d > 0 && y < linearEnd) {
    x = fn.c != 0 ? (y - fn.f) / fn.c : 0;
  } else {
    float base = y - fn.e;
    if (base < 0)
      base = 0;
    x = fn.a != 0 ? (std::pow(base, 1.0f / fn.g) - fn.b) / fn.a : 0;
  }
  return sign * x;
}

bool SameTF(const skcms_TransferFunction& a, const skcms_TransferFunction& b) {
  return std::memcmp(&a, &b, sizeof(a)) == 0;
}

}  // namespace

SkColorSpaceXformSteps::SkColorSpaceXformSteps(const SkColorSpace* src,
                                               SkAlphaType srcAT,
                                               const SkColorSpace* dst,
                                               SkAlphaType dstAT) {
  sk_sp<SkColorSpace> srgb = SkColorSpace::MakeSRGB();
  if (!src)
    src = srgb.get();
  if (!dst)
    dst = srgb.get();
  // Colours arrive premultiplied (the loaders premultiply); the alpha types
  // only matter for opaque sources, which need no unpremultiply.
  bool srcOpaque = srcAT == kOpaque_SkAlphaType;
  bool dstOpaque = dstAT == kOpaque_SkAlphaType;
  (void)dstOpaque;
  if (SkColorSpace::Equals(src, dst))
    return;
  fSrcTF = src->transferFunction();
  fDstTF = dst->transferFunction();
  src->gamutTransformTo(dst, &fSrcToDst);
  bool sameGamut = std::memcmp(&src->gamut(), &dst->gamut(), sizeof(skcms_Matrix3x3)) == 0;
  fGamut = !sameGamut;
  bool sameTF = SameTF(fSrcTF, fDstTF);
  fLinearize = !sameTF || fGamut;
  fEncode = fLinearize;
  if (sameTF && !fGamut)
    fLinearize = fEncode = false;
  bool needsWork = fLinearize || fGamut || fEncode;
  fUnpremul = needsWork && !srcOpaque;
  fPremul = fUnpremul;
}

void SkColorSpaceXformSteps::apply(SkPMColor4f* colors, int count) const {
  if (this->isIdentity())
    return;
  for (int i = 0; i < count; ++i) {
    SkPMColor4f c = colors[i];
    if (fUnpremul) {
      if (c.fA > 0) {
        float inv = 1.0f / c.fA;
        c.fR *= inv;
        c.fG *= inv;
        c.fB *= inv;
      } else {
        c = {0, 0, 0, 0};
      }
    }
    if (fLinearize) {
      c.fR = skcms_TransferFunction_eval(&fSrcTF, c.fR);
      c.fG = skcms_TransferFunction_eval(&fSrcTF, c.fG);
      c.fB = skcms_TransferFunction_eval(&fSrcTF, c.fB);
    }
    if (fGamut) {
      const auto& m = fSrcToDst.vals;
      float r = m[0][0] * c.fR + m[0][1] * c.fG + m[0][2] * c.fB;
      float g = m[1][0] * c.fR + m[1][1] * c.fG + m[1][2] * c.fB;
      float b = m[2][0] * c.fR + m[2][1] * c.fG + m[2][2] * c.fB;
      c.fR = r;
      c.fG = g;
      c.fB = b;
    }
    if (fEncode) {
      c.fR = Encode(fDstTF, c.fR);
      c.fG = Encode(fDstTF, c.fG);
      c.fB = Encode(fDstTF, c.fB);
    }
    if (fPremul) {
      c.fR *= c.fA;
      c.fG *= c.fA;
      c.fB *= c.fA;
    }
    colors[i] = c;
  }
}
