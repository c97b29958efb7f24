// Copyright Orvo Studio authors.
#ifndef UI_GFX_COLOR_SPACE_H_
#define UI_GFX_COLOR_SPACE_H_

// The colour space of a picture: primaries, transfer function, YUV matrix
// and range. The default value is invalid (every component kInvalid): "not
// known", which encoders treat as different from every real colour space.
// A plain value; any thread.

#include <cstdint>
#include <ostream>
#include <string>

namespace gfx {

class ColorSpace {
 public:
  enum class PrimaryID : uint8_t { kInvalid, kBT709, kBT470M, kBT470BG, kSMPTE170M, kSMPTE240M, kBT2020 };
  enum class TransferID : uint8_t { kInvalid, kBT709, kSMPTE170M, kSRGB, kLinear, kPQ, kHLG };
  enum class MatrixID : uint8_t { kInvalid, kRGB, kBT709, kBT470BG, kSMPTE170M, kBT2020_NCL };
  enum class RangeID : uint8_t { kInvalid, kLimited, kFull };

  constexpr ColorSpace() = default;
  constexpr ColorSpace(PrimaryID primaries, TransferID transfer, MatrixID matrix, RangeID range)
      : primaries_(primaries), transfer_(transfer), matrix_(matrix), range_(range) {}

  // BT.709 limited range: what the renderer's read-back to YUV produces.
  static constexpr ColorSpace CreateREC709() {
    return ColorSpace(PrimaryID::kBT709, TransferID::kBT709, MatrixID::kBT709, RangeID::kLimited);
  }
  // BT.601 (SMPTE 170M) limited range.
  static constexpr ColorSpace CreateREC601() {
    return ColorSpace(PrimaryID::kSMPTE170M, TransferID::kSMPTE170M, MatrixID::kSMPTE170M,
                      RangeID::kLimited);
  }
  // Full-range JPEG YUV (BT.601 matrix, sRGB).
  static constexpr ColorSpace CreateJpeg() {
    return ColorSpace(PrimaryID::kBT709, TransferID::kSRGB, MatrixID::kSMPTE170M, RangeID::kFull);
  }
  static constexpr ColorSpace CreateSRGB() {
    return ColorSpace(PrimaryID::kBT709, TransferID::kSRGB, MatrixID::kRGB, RangeID::kFull);
  }

  constexpr bool IsValid() const {
    return primaries_ != PrimaryID::kInvalid && transfer_ != TransferID::kInvalid &&
           matrix_ != MatrixID::kInvalid;
  }
  constexpr PrimaryID GetPrimaryID() const { return primaries_; }
  constexpr TransferID GetTransferID() const { return transfer_; }
  constexpr MatrixID GetMatrixID() const { return matrix_; }
  constexpr RangeID GetRangeID() const { return range_; }

  std::string ToString() const;

  constexpr friend bool operator==(const ColorSpace&, const ColorSpace&) = default;

 private:
  PrimaryID primaries_ = PrimaryID::kInvalid;
  TransferID transfer_ = TransferID::kInvalid;
  MatrixID matrix_ = MatrixID::kInvalid;
  RangeID range_ = RangeID::kInvalid;
};

std::ostream& operator<<(std::ostream& out, const ColorSpace& color_space);

}  // namespace gfx

#endif  // UI_GFX_COLOR_SPACE_H_
