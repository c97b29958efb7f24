// Copyright Orvo Studio authors.
#ifndef MEDIA_BASE_VIDEO_COLOR_SPACE_H_
#define MEDIA_BASE_VIDEO_COLOR_SPACE_H_

// A colour space as the code points that bitstreams carry (ITU-T H.273, the
// numbering of H.264's VUI and of FFmpeg's colour enums), with its range.
// A plain value; any thread.

#include <cstdint>

#include "ui/gfx/color_space.h"

namespace media {

class VideoColorSpace {
 public:
  enum class PrimaryID : uint8_t {
    INVALID = 0, BT709 = 1, UNSPECIFIED = 2, BT470M = 4, BT470BG = 5, SMPTE170M = 6,
    SMPTE240M = 7, FILM = 8, BT2020 = 9,
  };
  enum class TransferID : uint8_t {
    INVALID = 0, BT709 = 1, UNSPECIFIED = 2, SMPTE170M = 6, SMPTE240M = 7, LINEAR = 8,
    IEC61966_2_1 = 13, SMPTEST2084 = 16, ARIB_STD_B67 = 18,
  };
  enum class MatrixID : uint8_t {
    RGB = 0, BT709 = 1, UNSPECIFIED = 2, BT470BG = 5, SMPTE170M = 6, SMPTE240M = 7,
    BT2020_NCL = 9, INVALID = 255,
  };

  constexpr VideoColorSpace() = default;
  constexpr VideoColorSpace(PrimaryID primaries, TransferID transfer, MatrixID matrix,
                            gfx::ColorSpace::RangeID range)
      : primaries(primaries), transfer(transfer), matrix(matrix), range(range) {}

  // Every component of an invalid gfx colour space maps to UNSPECIFIED.
  static VideoColorSpace FromGfxColorSpace(const gfx::ColorSpace& color_space);

  // Whether any of primaries, transfer and matrix says something.
  bool IsSpecified() const;

  constexpr friend bool operator==(const VideoColorSpace&, const VideoColorSpace&) = default;

  PrimaryID primaries = PrimaryID::UNSPECIFIED;
  TransferID transfer = TransferID::UNSPECIFIED;
  MatrixID matrix = MatrixID::UNSPECIFIED;
  gfx::ColorSpace::RangeID range = gfx::ColorSpace::RangeID::kInvalid;
};

}  // namespace media

#endif  // MEDIA_BASE_VIDEO_COLOR_SPACE_H_
