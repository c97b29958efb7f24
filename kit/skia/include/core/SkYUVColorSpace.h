// Copyright Orvo Studio authors.
#ifndef SkYUVColorSpace_DEFINED
#define SkYUVColorSpace_DEFINED

// The matrix and range relating R'G'B' to Y'CbCr.
enum SkYUVColorSpace : int {
  kJPEG_Full_SkYUVColorSpace,
  kRec601_Limited_SkYUVColorSpace,
  kRec709_Full_SkYUVColorSpace,
  kRec709_Limited_SkYUVColorSpace,
  kBT2020_8bit_Full_SkYUVColorSpace,
  kBT2020_8bit_Limited_SkYUVColorSpace,
  kIdentity_SkYUVColorSpace,
  kLastEnum_SkYUVColorSpace = kIdentity_SkYUVColorSpace,
  kJPEG_SkYUVColorSpace = kJPEG_Full_SkYUVColorSpace,
  kRec601_SkYUVColorSpace = kRec601_Limited_SkYUVColorSpace,
  kRec709_SkYUVColorSpace = kRec709_Limited_SkYUVColorSpace,
  kBT2020_SkYUVColorSpace = kBT2020_8bit_Limited_SkYUVColorSpace,
};

#endif  // SkYUVColorSpace_DEFINED
