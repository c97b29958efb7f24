// Copyright Orvo Studio authors.
#include "include/effects/SkColorMatrix.h"

#include <cstring>

void SkColorMatrix::setScale(float r, float g, float b, float a) {
  fMat.fill(0);
  fMat[0] = r;
  fMat[6] = g;
  fMat[12] = b;
  fMat[18] = a;
}

void SkColorMatrix::postTranslate(float dr, float dg, float db, float da) {
  fMat[4] += dr;
  fMat[9] += dg;
  fMat[14] += db;
  fMat[19] += da;
}

void SkColorMatrix::setConcat(const SkColorMatrix& a, const SkColorMatrix& b) {
  std::array<float, 20> r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      double v = 0;
      for (int k = 0; k < 4; ++k)
        v += static_cast<double>(a.fMat[static_cast<size_t>(row * 5 + k)]) *
             b.fMat[static_cast<size_t>(k * 5 + col)];
      if (col == 4)
        v += a.fMat[static_cast<size_t>(row * 5 + 4)];
      r[static_cast<size_t>(row * 5 + col)] = static_cast<float>(v);
    }
  }
  fMat = r;
}

void SkColorMatrix::setSaturation(float sat) {
  constexpr float kR = 0.213f, kG = 0.715f, kB = 0.072f;
  float r = kR * (1 - sat), g = kG * (1 - sat), b = kB * (1 - sat);
  *this =
      SkColorMatrix(r + sat, g, b, 0, 0, r, g + sat, b, 0, 0, r, g, b + sat, 0, 0, 0, 0, 0, 1, 0);
}

void SkColorMatrix::setRowMajor(const float src[20]) {
  std::memcpy(fMat.data(), src, sizeof(float) * 20);
}

void SkColorMatrix::getRowMajor(float dst[20]) const {
  std::memcpy(dst, fMat.data(), sizeof(float) * 20);
}

namespace {
void Coefficients(SkYUVColorSpace cs, float* kr, float* kb, bool* limited) {
  switch (cs) {
    case kRec709_Full_SkYUVColorSpace:
      *kr = 0.2126f;
      *kb = 0.0722f;
      *limited = false;
      return;
    case kRec709_Limited_SkYUVColorSpace:
      *kr = 0.2126f;
      *kb = 0.0722f;
      *limited = true;
      return;
    case kBT2020_8bit_Full_SkYUVColorSpace:
      *kr = 0.2627f;
      *kb = 0.0593f;
      *limited = false;
      return;
    case kBT2020_8bit_Limited_SkYUVColorSpace:
      *kr = 0.2627f;
      *kb = 0.0593f;
      *limited = true;
      return;
    case kRec601_Limited_SkYUVColorSpace:
      *kr = 0.299f;
      *kb = 0.114f;
      *limited = true;
      return;
    default:
      *kr = 0.299f;
      *kb = 0.114f;
      *limited = false;
      return;
  }
}
}  // namespace

SkColorMatrix SkColorMatrix::RGBtoYUV(SkYUVColorSpace cs) {
  if (cs == kIdentity_SkYUVColorSpace)
    return SkColorMatrix();
  float kr, kb;
  bool limited;
  Coefficients(cs, &kr, &kb, &limited);
  float kg = 1 - kr - kb;
  float ys = limited ? 219.0f / 255 : 1, cs_ = limited ? 224.0f / 255 : 1,
        yo = limited ? 16.0f / 255 : 0;
  float cbR = -kr / (2 * (1 - kb)), cbG = -kg / (2 * (1 - kb)), cbB = 0.5f;
  float crR = 0.5f, crG = -kg / (2 * (1 - kr)), crB = -kb / (2 * (1 - kr));
  return SkColorMatrix(kr * ys, kg * ys, kb * ys, 0, yo, cbR * cs_, cbG * cs_, cbB * cs_, 0,
                       128.0f / 255, crR * cs_, crG * cs_, crB * cs_, 0, 128.0f / 255, 0, 0, 0, 1,
                       0);
}

SkColorMatrix SkColorMatrix::YUVtoRGB(SkYUVColorSpace cs) {
  if (cs == kIdentity_SkYUVColorSpace)
    return SkColorMatrix();
  float kr, kb;
  bool limited;
  Coefficients(cs, &kr, &kb, &limited);
  float kg = 1 - kr - kb;
  float ys = limited ? 255.0f / 219 : 1, cs_ = limited ? 255.0f / 224 : 1,
        yo = limited ? 16.0f / 255 : 0;
  float crToR = 2 * (1 - kr), cbToB = 2 * (1 - kb);
  float cbToG = -cbToB * kb / kg, crToG = -crToR * kr / kg;
  float c = 128.0f / 255;
  // R = Y' + crToR Cr, with Y' = ys (Y - yo) and Cr = cs (V - c).
  auto row = [&](float cb, float cr) {
    return std::array<float, 5>{ys, cb * cs_, cr * cs_, 0, -ys * yo - cb * cs_ * c - cr * cs_ * c};
  };
  auto r = row(0, crToR), g = row(cbToG, crToG), b = row(cbToB, 0);
  return SkColorMatrix(r[0], r[1], r[2], 0, r[4], g[0], g[1], g[2], 0, g[4], b[0], b[1], b[2], 0,
                       b[4], 0, 0, 0, 1, 0);
}
