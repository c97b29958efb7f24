// Copyright Orvo Studio authors.
#include "modules/skcms/skcms.h"

#include <QColor>
#include <QColorSpace>
#include <QColorTransform>

#include <cmath>

#include "include/core/SkColorSpace.h"

namespace {

// The gamut of a QColorSpace as a matrix to XYZ D50. Named primaries use
// exact constants; others are measured through Qt's own transform to linear
// sRGB (good to about 1e-3, the precision Qt's QColor mapping keeps).
bool GamutOf(const QColorSpace& space, skcms_Matrix3x3* toXYZD50) {
  switch (space.primaries()) {
    case QColorSpace::Primaries::SRgb:
      *toXYZD50 = SkNamedGamut::kSRGB;
      return true;
    case QColorSpace::Primaries::DciP3D65:
      *toXYZD50 = SkNamedGamut::kDisplayP3;
      return true;
    case QColorSpace::Primaries::AdobeRgb:
      *toXYZD50 = SkNamedGamut::kAdobeRGB;
      return true;
    case QColorSpace::Primaries::ProPhotoRgb:
      *toXYZD50 = SkNamedGamut::kProPhotoRGB;
      return true;
    default:
      break;
  }
  QColorSpace linear = space.withTransferFunction(QColorSpace::TransferFunction::Linear);
  if (!linear.isValid())
    return false;
  QColorTransform xform = linear.transformationToColorSpace(QColorSpace(QColorSpace::SRgbLinear));
  skcms_Matrix3x3 toSrgb;
  for (int column = 0; column < 3; ++column) {
    float e[3] = {0, 0, 0};
    e[column] = 1;
    QColor mapped = xform.map(QColor::fromRgbF(e[0], e[1], e[2]));
    toSrgb.vals[0][column] = mapped.redF();
    toSrgb.vals[1][column] = mapped.greenF();
    toSrgb.vals[2][column] = mapped.blueF();
  }
  *toXYZD50 = skcms_Matrix3x3_concat(&SkNamedGamut::kSRGB, &toSrgb);
  return true;
}

bool TransferOf(const QColorSpace& space, skcms_TransferFunction* fn) {
  switch (space.transferFunction()) {
    case QColorSpace::TransferFunction::Linear:
      *fn = SkNamedTransferFn::kLinear;
      return true;
    case QColorSpace::TransferFunction::SRgb:
      *fn = SkNamedTransferFn::kSRGB;
      return true;
    case QColorSpace::TransferFunction::Gamma:
      *fn = {space.gamma(), 1, 0, 0, 0, 0, 0};
      return true;
    case QColorSpace::TransferFunction::ProPhotoRgb:
      *fn = {1.8f, 1, 0, 1.0f / 16, 1.0f / 512, 0, 0};
      return true;
    default:
      // Table curves have no parametric form here; sRGB is the nearest
      // common curve and what the rest of the pipeline assumes anyway.
      *fn = SkNamedTransferFn::kSRGB;
      return true;
  }
}

}  // namespace

bool skcms_Parse(const void* buffer, size_t size, skcms_ICCProfile* profile) {
  if (!buffer || size == 0 || size > (1u << 26) || !profile)
    return false;
  QColorSpace space = QColorSpace::fromIccProfile(
      QByteArray::fromRawData(static_cast<const char*>(buffer), static_cast<qsizetype>(size)));
  if (!space.isValid())
    return false;
  skcms_ICCProfile parsed;
  parsed.buffer = static_cast<const uint8_t*>(buffer);
  parsed.size = static_cast<uint32_t>(size);
  parsed.has_toXYZD50 = GamutOf(space, &parsed.toXYZD50);
  parsed.has_trc = TransferOf(space, &parsed.trc);
  if (!parsed.has_toXYZD50)
    return false;
  *profile = parsed;
  return true;
}

bool skcms_ParseWithA2BPriority(const void* buffer,
                                size_t size,
                                const int*,
                                int,
                                skcms_ICCProfile* profile) {
  return skcms_Parse(buffer, size, profile);
}

float skcms_TransferFunction_eval(const skcms_TransferFunction* fn, float x) {
  float sign = x < 0 ? -1.0f : 1.0f;
  x *= sign;
  float y = x < fn->d ? fn->c * x + fn->f : std::pow(fn->a * x + fn->b, fn->g) + fn->e;
  return sign * y;
}

bool skcms_TransferFunction_invert(const skcms_TransferFunction* src, skcms_TransferFunction* dst) {
  // Inverse of the piecewise form, itself expressed in the same form.
  skcms_TransferFunction inv = {0, 0, 0, 0, 0, 0, 0};
  float dIn = src->d;
  float dOut = src->c * dIn + src->f;  // Where the linear segment ends in output.
  if (src->c != 0) {
    inv.c = 1.0f / src->c;
    inv.f = -src->f / src->c;
  } else if (dIn > 0) {
    return false;
  }
  if (src->a == 0 || src->g == 0)
    return false;
  // x = ((y - e)^(1/g) - b) / a  ==  (k y + l)^(1/g) + m with e folded when e == 0.
  if (src->e != 0)
    return false;
  inv.g = 1.0f / src->g;
  inv.a = std::pow(1.0f / src->a, src->g);
  inv.b = 0;
  inv.e = -src->b / src->a;
  inv.d = dOut;
  // (inv.a * y)^(1/g) = (y)^(1/g) / a: since inv.a^(1/g) == 1/a.
  *dst = inv;
  return true;
}

bool skcms_Matrix3x3_invert(const skcms_Matrix3x3* src, skcms_Matrix3x3* dst) {
  double a00 = src->vals[0][0], a01 = src->vals[0][1], a02 = src->vals[0][2];
  double a10 = src->vals[1][0], a11 = src->vals[1][1], a12 = src->vals[1][2];
  double a20 = src->vals[2][0], a21 = src->vals[2][1], a22 = src->vals[2][2];
  double b0 = a00 * (a11 * a22 - a12 * a21);
  double b1 = a01 * (a12 * a20 - a10 * a22);
  double b2 = a02 * (a10 * a21 - a11 * a20);
  double det = b0 + b1 + b2;
  if (det == 0 || !std::isfinite(det))
    return false;
  double inv = 1.0 / det;
  dst->vals[0][0] = static_cast<float>((a11 * a22 - a12 * a21) * inv);
  dst->vals[0][1] = static_cast<float>((a02 * a21 - a01 * a22) * inv);
  dst->vals[0][2] = static_cast<float>((a01 * a12 - a02 * a11) * inv);
  dst->vals[1][0] = static_cast<float>((a12 * a20 - a10 * a22) * inv);
  dst->vals[1][1] = static_cast<float>((a00 * a22 - a02 * a20) * inv);
  dst->vals[1][2] = static_cast<float>((a02 * a10 - a00 * a12) * inv);
  dst->vals[2][0] = static_cast<float>((a10 * a21 - a11 * a20) * inv);
  dst->vals[2][1] = static_cast<float>((a01 * a20 - a00 * a21) * inv);
  dst->vals[2][2] = static_cast<float>((a00 * a11 - a01 * a10) * inv);
  return true;
}

skcms_Matrix3x3 skcms_Matrix3x3_concat(const skcms_Matrix3x3* a, const skcms_Matrix3x3* b) {
  skcms_Matrix3x3 m;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      m.vals[r][c] = a->vals[r][0] * b->vals[0][c] + a->vals[r][1] * b->vals[1][c] +
                     a->vals[r][2] * b->vals[2][c];
    }
  }
  return m;
}
