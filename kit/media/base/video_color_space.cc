// Copyright Orvo Studio authors.
#include "media/base/video_color_space.h"

namespace media {

// static
VideoColorSpace VideoColorSpace::FromGfxColorSpace(const gfx::ColorSpace& color_space) {
  VideoColorSpace result;
  switch (color_space.GetPrimaryID()) {
    case gfx::ColorSpace::PrimaryID::kBT709: result.primaries = PrimaryID::BT709; break;
    case gfx::ColorSpace::PrimaryID::kBT470M: result.primaries = PrimaryID::BT470M; break;
    case gfx::ColorSpace::PrimaryID::kBT470BG: result.primaries = PrimaryID::BT470BG; break;
    case gfx::ColorSpace::PrimaryID::kSMPTE170M: result.primaries = PrimaryID::SMPTE170M; break;
    case gfx::ColorSpace::PrimaryID::kSMPTE240M: result.primaries = PrimaryID::SMPTE240M; break;
    case gfx::ColorSpace::PrimaryID::kBT2020: result.primaries = PrimaryID::BT2020; break;
    case gfx::ColorSpace::PrimaryID::kInvalid: break;
  }
  switch (color_space.GetTransferID()) {
    case gfx::ColorSpace::TransferID::kBT709: result.transfer = TransferID::BT709; break;
    case gfx::ColorSpace::TransferID::kSMPTE170M: result.transfer = TransferID::SMPTE170M; break;
    case gfx::ColorSpace::TransferID::kSRGB: result.transfer = TransferID::IEC61966_2_1; break;
    case gfx::ColorSpace::TransferID::kLinear: result.transfer = TransferID::LINEAR; break;
    case gfx::ColorSpace::TransferID::kPQ: result.transfer = TransferID::SMPTEST2084; break;
    case gfx::ColorSpace::TransferID::kHLG: result.transfer = TransferID::ARIB_STD_B67; break;
    case gfx::ColorSpace::TransferID::kInvalid: break;
  }
  switch (color_space.GetMatrixID()) {
    case gfx::ColorSpace::MatrixID::kRGB: result.matrix = MatrixID::RGB; break;
    case gfx::ColorSpace::MatrixID::kBT709: result.matrix = MatrixID::BT709; break;
    case gfx::ColorSpace::MatrixID::kBT470BG: result.matrix = MatrixID::BT470BG; break;
    case gfx::ColorSpace::MatrixID::kSMPTE170M: result.matrix = MatrixID::SMPTE170M; break;
    case gfx::ColorSpace::MatrixID::kBT2020_NCL: result.matrix = MatrixID::BT2020_NCL; break;
    case gfx::ColorSpace::MatrixID::kInvalid: break;
  }
  result.range = color_space.GetRangeID();
  return result;
}

bool VideoColorSpace::IsSpecified() const {
  return primaries != PrimaryID::UNSPECIFIED || transfer != TransferID::UNSPECIFIED ||
         matrix != MatrixID::UNSPECIFIED;
}

}  // namespace media
