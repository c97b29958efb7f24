// Copyright Orvo Studio authors.
#include "include/core/SkYUVAPixmaps.h"

#include <algorithm>

#include "include/effects/SkColorMatrix.h"

SkYUVAInfo::SkYUVAInfo(SkISize dimensions,
                       PlaneConfig config,
                       Subsampling subsampling,
                       SkYUVColorSpace cs)
    : fDimensions(dimensions), fPlaneConfig(config), fSubsampling(subsampling), fYUVColorSpace(cs) {
  if (dimensions.isEmpty() || config == PlaneConfig::kUnknown ||
      subsampling == Subsampling::kUnknown) {
    *this = SkYUVAInfo();
  }
}

int SkYUVAInfo::numPlanes() const {
  switch (fPlaneConfig) {
    case PlaneConfig::kY_U_V:
    case PlaneConfig::kY_V_U:
    case PlaneConfig::kY_UV_A:
      return 3;
    case PlaneConfig::kY_UV:
    case PlaneConfig::kY_VU:
      return 2;
    case PlaneConfig::kY_U_V_A:
      return 4;
    case PlaneConfig::kUnknown:
      return 0;
  }
  return 0;
}

int SkYUVAInfo::numChannelsInPlane(int i) const {
  bool interleaved = fPlaneConfig == PlaneConfig::kY_UV || fPlaneConfig == PlaneConfig::kY_VU ||
                     fPlaneConfig == PlaneConfig::kY_UV_A;
  return interleaved && i == 1 ? 2 : 1;
}

int SkYUVAInfo::planeDimensions(SkISize dims[kMaxPlanes]) const {
  int n = this->numPlanes();
  int w = fDimensions.width(), h = fDimensions.height();
  int cw = fSubsampling == Subsampling::k444 ? w : (w + 1) / 2;
  int ch = fSubsampling == Subsampling::k420 ? (h + 1) / 2 : h;
  for (int i = 0; i < n; ++i) {
    bool chroma = i > 0 && !((fPlaneConfig == PlaneConfig::kY_U_V_A && i == 3) ||
                             (fPlaneConfig == PlaneConfig::kY_UV_A && i == 2));
    dims[i] = chroma ? SkISize{cw, ch} : SkISize{w, h};
  }
  return n;
}

SkYUVAPixmaps SkYUVAPixmaps::FromExternalPixmaps(const SkYUVAInfo& info,
                                                 const SkPixmap pixmaps[SkYUVAInfo::kMaxPlanes]) {
  SkYUVAPixmaps result;
  if (!info.isValid())
    return result;
  SkISize dims[SkYUVAInfo::kMaxPlanes];
  int n = info.planeDimensions(dims);
  for (int i = 0; i < n; ++i) {
    const SkPixmap& p = pixmaps[i];
    SkColorType ct = p.colorType();
    bool oneChannel =
        ct == kAlpha_8_SkColorType || ct == kGray_8_SkColorType || ct == kR8_unorm_SkColorType;
    bool twoChannels = ct == kR8G8_unorm_SkColorType;
    bool fits = info.numChannelsInPlane(i) == 1 ? oneChannel : twoChannels;
    if (!p.addr() || !fits || p.width() < dims[i].width() || p.height() < dims[i].height())
      return SkYUVAPixmaps();
    result.fPlanes[static_cast<size_t>(i)] = p;
  }
  result.fInfo = info;
  result.fValid = true;
  return result;
}

void SkYUVAPixmaps::toRGBA(int x, int y, float rgba[4]) const {
  SkISize dims[SkYUVAInfo::kMaxPlanes];
  fInfo.planeDimensions(dims);
  auto sample = [&](int plane, int channel) {
    const SkPixmap& p = fPlanes[static_cast<size_t>(plane)];
    int px = std::min(x * dims[plane].width() / fInfo.width(), dims[plane].width() - 1);
    int py = std::min(y * dims[plane].height() / fInfo.height(), dims[plane].height() - 1);
    return p.addr8(px, py)[channel] / 255.0f;
  };
  float Y = sample(0, 0), U, V, A = 1;
  switch (fInfo.planeConfig()) {
    case SkYUVAInfo::PlaneConfig::kY_U_V:
      U = sample(1, 0);
      V = sample(2, 0);
      break;
    case SkYUVAInfo::PlaneConfig::kY_V_U:
      V = sample(1, 0);
      U = sample(2, 0);
      break;
    case SkYUVAInfo::PlaneConfig::kY_UV:
      U = sample(1, 0);
      V = sample(1, 1);
      break;
    case SkYUVAInfo::PlaneConfig::kY_VU:
      V = sample(1, 0);
      U = sample(1, 1);
      break;
    case SkYUVAInfo::PlaneConfig::kY_U_V_A:
      U = sample(1, 0);
      V = sample(2, 0);
      A = sample(3, 0);
      break;
    case SkYUVAInfo::PlaneConfig::kY_UV_A:
      U = sample(1, 0);
      V = sample(1, 1);
      A = sample(2, 0);
      break;
    default:
      U = V = 0.5f;
      break;
  }
  SkColorMatrix m = SkColorMatrix::YUVtoRGB(fInfo.yuvColorSpace());
  float in[4] = {Y, U, V, A};
  for (int r = 0; r < 4; ++r) {
    float v = m[r * 5 + 4];
    for (int c = 0; c < 4; ++c)
      v += m[r * 5 + c] * in[c];
    rgba[r] = std::clamp(v, 0.0f, 1.0f);
  }
}
