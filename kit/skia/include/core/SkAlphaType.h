// Copyright Orvo Studio authors.
#ifndef SkAlphaType_DEFINED
#define SkAlphaType_DEFINED

// How the alpha channel of a pixel relates to its colour channels.
enum SkAlphaType : int {
  kUnknown_SkAlphaType,   // uninitialised
  kOpaque_SkAlphaType,    // every pixel is opaque
  kPremul_SkAlphaType,    // colour channels already multiplied by alpha
  kUnpremul_SkAlphaType,  // colour channels independent of alpha
  kLastEnum_SkAlphaType = kUnpremul_SkAlphaType,
};

static inline bool SkAlphaTypeIsOpaque(SkAlphaType at) {
  return kOpaque_SkAlphaType == at;
}

#endif  // SkAlphaType_DEFINED
