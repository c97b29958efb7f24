// Copyright Orvo Studio authors.
#include "include/core/SkColorSpace.h"

#include <cmath>
#include <cstring>

namespace {

uint32_t HashBytes(const void* data, size_t length) {
  // FNV-1a: the hash only speeds up comparisons; Equals still compares values.
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < length; ++i) {
    hash ^= bytes[i];
    hash *= 16777619u;
  }
  return hash;
}

bool NearlyEqual(float a, float b, float tolerance = 0.001f) {
  return std::fabs(a - b) <= tolerance;
}

bool TransferFnNearly(const skcms_TransferFunction& a, const skcms_TransferFunction& b) {
  return NearlyEqual(a.g, b.g) && NearlyEqual(a.a, b.a) && NearlyEqual(a.b, b.b) &&
         NearlyEqual(a.c, b.c) && NearlyEqual(a.d, b.d) && NearlyEqual(a.e, b.e) &&
         NearlyEqual(a.f, b.f);
}

bool GamutNearly(const skcms_Matrix3x3& a, const skcms_Matrix3x3& b) {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // Profiles round their primaries to about three decimals.
      if (!NearlyEqual(a.vals[r][c], b.vals[r][c], 0.01f))
        return false;
    }
  }
  return true;
}

bool IsValidTransferFn(const skcms_TransferFunction& fn) {
  const float* v = &fn.g;
  for (int i = 0; i < 7; ++i) {
    if (!std::isfinite(v[i]))
      return false;
  }
  return fn.g > 0 && fn.a >= 0 && fn.c >= 0 && fn.d >= 0;
}

}  // namespace

SkColorSpace::SkColorSpace(const skcms_TransferFunction& transferFn,
                           const skcms_Matrix3x3& toXYZD50)
    : fTransferFn(transferFn), fToXYZD50(toXYZD50) {
  fTransferFnHash = HashBytes(&fTransferFn, sizeof(fTransferFn));
  fToXYZD50Hash = HashBytes(&fToXYZD50, sizeof(fToXYZD50));
}

sk_sp<SkColorSpace> SkColorSpace::MakeSRGB() {
  static SkColorSpace* srgb = new SkColorSpace(SkNamedTransferFn::kSRGB, SkNamedGamut::kSRGB);
  return sk_ref_sp(srgb);
}

sk_sp<SkColorSpace> SkColorSpace::MakeSRGBLinear() {
  static SkColorSpace* linear = new SkColorSpace(SkNamedTransferFn::kLinear, SkNamedGamut::kSRGB);
  return sk_ref_sp(linear);
}

sk_sp<SkColorSpace> SkColorSpace::MakeRGB(const skcms_TransferFunction& transferFn,
                                          const skcms_Matrix3x3& toXYZ) {
  if (!IsValidTransferFn(transferFn))
    return nullptr;
  skcms_Matrix3x3 unused;
  if (!skcms_Matrix3x3_invert(&toXYZ, &unused))
    return nullptr;
  if (GamutNearly(toXYZ, SkNamedGamut::kSRGB)) {
    if (TransferFnNearly(transferFn, SkNamedTransferFn::kSRGB))
      return MakeSRGB();
    if (TransferFnNearly(transferFn, SkNamedTransferFn::kLinear))
      return MakeSRGBLinear();
  }
  return sk_sp<SkColorSpace>(new SkColorSpace(transferFn, toXYZ));
}

sk_sp<SkColorSpace> SkColorSpace::Make(const skcms_ICCProfile& profile) {
  if (!profile.has_toXYZD50)
    return nullptr;
  skcms_TransferFunction fn = profile.has_trc ? profile.trc : SkNamedTransferFn::kSRGB;
  return MakeRGB(fn, profile.toXYZD50);
}

void SkColorSpace::toProfile(skcms_ICCProfile* profile) const {
  *profile = skcms_ICCProfile();
  profile->has_trc = true;
  profile->trc = fTransferFn;
  profile->has_toXYZD50 = true;
  profile->toXYZD50 = fToXYZD50;
}

bool SkColorSpace::gammaCloseToSRGB() const {
  return TransferFnNearly(fTransferFn, SkNamedTransferFn::kSRGB) ||
         TransferFnNearly(fTransferFn, SkNamedTransferFn::k2Dot2);
}

bool SkColorSpace::gammaIsLinear() const {
  return std::memcmp(&fTransferFn, &SkNamedTransferFn::kLinear, sizeof(fTransferFn)) == 0;
}

bool SkColorSpace::isNumericalTransferFn(skcms_TransferFunction* fn) const {
  *fn = fTransferFn;
  return true;
}

bool SkColorSpace::toXYZD50(skcms_Matrix3x3* toXYZD50) const {
  *toXYZD50 = fToXYZD50;
  return true;
}

sk_sp<SkColorSpace> SkColorSpace::makeLinearGamma() const {
  if (this->gammaIsLinear())
    return sk_ref_sp(const_cast<SkColorSpace*>(this));
  return MakeRGB(SkNamedTransferFn::kLinear, fToXYZD50);
}

sk_sp<SkColorSpace> SkColorSpace::makeSRGBGamma() const {
  if (std::memcmp(&fTransferFn, &SkNamedTransferFn::kSRGB, sizeof(fTransferFn)) == 0) {
    return sk_ref_sp(const_cast<SkColorSpace*>(this));
  }
  return MakeRGB(SkNamedTransferFn::kSRGB, fToXYZD50);
}

bool SkColorSpace::isSRGB() const {
  return this == MakeSRGB().get();
}

void SkColorSpace::invTransferFn(skcms_TransferFunction* fn) const {
  if (!skcms_TransferFunction_invert(&fTransferFn, fn))
    *fn = SkNamedTransferFn::kLinear;
}

void SkColorSpace::gamutTransformTo(const SkColorSpace* dst, skcms_Matrix3x3* srcToDst) const {
  skcms_Matrix3x3 fromXYZ;
  const skcms_Matrix3x3& dstGamut = dst ? dst->fToXYZD50 : SkNamedGamut::kSRGB;
  if (!skcms_Matrix3x3_invert(&dstGamut, &fromXYZ)) {
    *srcToDst = SkNamedGamut::kXYZ;
    return;
  }
  *srcToDst = skcms_Matrix3x3_concat(&fromXYZ, &fToXYZD50);
}

sk_sp<SkData> SkColorSpace::serialize() const {
  sk_sp<SkData> data = SkData::MakeUninitialized(sizeof(fTransferFn) + sizeof(fToXYZD50));
  std::memcpy(data->writable_data(), &fTransferFn, sizeof(fTransferFn));
  std::memcpy(static_cast<uint8_t*>(data->writable_data()) + sizeof(fTransferFn), &fToXYZD50,
              sizeof(fToXYZD50));
  return data;
}

sk_sp<SkColorSpace> SkColorSpace::Deserialize(const void* data, size_t length) {
  if (!data || length != sizeof(skcms_TransferFunction) + sizeof(skcms_Matrix3x3))
    return nullptr;
  skcms_TransferFunction fn;
  skcms_Matrix3x3 gamut;
  std::memcpy(&fn, data, sizeof(fn));
  std::memcpy(&gamut, static_cast<const uint8_t*>(data) + sizeof(fn), sizeof(gamut));
  return MakeRGB(fn, gamut);
}

bool SkColorSpace::Equals(const SkColorSpace* a, const SkColorSpace* b) {
  if (a == b)
    return true;
  if (!a || !b)
    return false;
  if (a->hash() != b->hash())
    return false;
  return std::memcmp(&a->fTransferFn, &b->fTransferFn, sizeof(a->fTransferFn)) == 0 &&
         std::memcmp(&a->fToXYZD50, &b->fToXYZD50, sizeof(a->fToXYZD50)) == 0;
}
