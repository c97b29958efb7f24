// Copyright Orvo Studio authors.
#include "ui/gfx/color_space.h"

namespace gfx {

namespace {

const char* PrimaryName(ColorSpace::PrimaryID id) {
  switch (id) {
    case ColorSpace::PrimaryID::kInvalid: return "INVALID";
    case ColorSpace::PrimaryID::kBT709: return "BT709";
    case ColorSpace::PrimaryID::kBT470M: return "BT470M";
    case ColorSpace::PrimaryID::kBT470BG: return "BT470BG";
    case ColorSpace::PrimaryID::kSMPTE170M: return "SMPTE170M";
    case ColorSpace::PrimaryID::kSMPTE240M: return "SMPTE240M";
    case ColorSpace::PrimaryID::kBT2020: return "BT2020";
  }
  return "INVALID";
}

const char* TransferName(ColorSpace::TransferID id) {
  switch (id) {
    case ColorSpace::TransferID::kInvalid: return "INVALID";
    case ColorSpace::TransferID::kBT709: return "BT709";
    case ColorSpace::TransferID::kSMPTE170M: return "SMPTE170M";
    case ColorSpace::TransferID::kSRGB: return "SRGB";
    case ColorSpace::TransferID::kLinear: return "LINEAR";
    case ColorSpace::TransferID::kPQ: return "PQ";
    case ColorSpace::TransferID::kHLG: return "HLG";
  }
  return "INVALID";
}

const char* MatrixName(ColorSpace::MatrixID id) {
  switch (id) {
    case ColorSpace::MatrixID::kInvalid: return "INVALID";
    case ColorSpace::MatrixID::kRGB: return "RGB";
    case ColorSpace::MatrixID::kBT709: return "BT709";
    case ColorSpace::MatrixID::kBT470BG: return "BT470BG";
    case ColorSpace::MatrixID::kSMPTE170M: return "SMPTE170M";
    case ColorSpace::MatrixID::kBT2020_NCL: return "BT2020_NCL";
  }
  return "INVALID";
}

const char* RangeName(ColorSpace::RangeID id) {
  switch (id) {
    case ColorSpace::RangeID::kInvalid: return "INVALID";
    case ColorSpace::RangeID::kLimited: return "LIMITED";
    case ColorSpace::RangeID::kFull: return "FULL";
  }
  return "INVALID";
}

}  // namespace

std::string ColorSpace::ToString() const {
  return std::string("{primary:") + PrimaryName(primaries_) + ", transfer:" +
         TransferName(transfer_) + ", matrix:" + MatrixName(matrix_) + ", range:" +
         RangeName(range_) + "}";
}

std::ostream& operator<<(std::ostream& out, const ColorSpace& color_space) {
  return out << color_space.ToString();
}

}  // namespace gfx
