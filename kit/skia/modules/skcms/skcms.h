// Copyright Orvo Studio authors.
#ifndef SKCMS_DEFINED
#define SKCMS_DEFINED

// The small part of the colour-management interface the kit uses: a
// parametric transfer function, a 3x3 gamut matrix and a parsed ICC profile.
// Profiles are parsed by QColorSpace; only RGB matrix/TRC profiles (and the
// named spaces Qt recognises) are represented.

#include <cstddef>
#include <cstdint>

// y = (a x + b)^g + e for x >= d, else c x + f.
struct skcms_TransferFunction {
  float g, a, b, c, d, e, f;
};

struct skcms_Matrix3x3 {
  float vals[3][3];
};

struct skcms_ICCProfile {
  const uint8_t* buffer = nullptr;
  uint32_t size = 0;
  bool has_trc = false;
  bool has_toXYZD50 = false;
  skcms_TransferFunction trc = {1, 1, 0, 0, 0, 0, 0};
  skcms_Matrix3x3 toXYZD50 = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

// Parses an ICC profile; false when it cannot be read as an RGB profile.
bool skcms_Parse(const void* buffer, size_t size, skcms_ICCProfile* profile);
// The A2B tag priorities are accepted for signature compatibility; the
// profile is parsed as a matrix/TRC profile either way.
bool skcms_ParseWithA2BPriority(const void* buffer,
                                size_t size,
                                const int priority[],
                                int priorities,
                                skcms_ICCProfile* profile);

float skcms_TransferFunction_eval(const skcms_TransferFunction* fn, float x);
bool skcms_TransferFunction_invert(const skcms_TransferFunction* src, skcms_TransferFunction* dst);
bool skcms_Matrix3x3_invert(const skcms_Matrix3x3* src, skcms_Matrix3x3* dst);
skcms_Matrix3x3 skcms_Matrix3x3_concat(const skcms_Matrix3x3* a, const skcms_Matrix3x3* b);

#endif  // SKCMS_DEFINED
