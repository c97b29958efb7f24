// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_PLANE_STRIDES_H_
#define STREAMCORE_CAPTURE_VIDEO_PLANE_STRIDES_H_

#include <array>
#include <cstdint>

namespace streamcore {

// Bytes per row of each plane, in plane order; planes a format lacks are
// ignored. Where strides are optional, none means tightly packed.
struct PlaneStrides {
  std::array<uint32_t, 4> stride_by_plane{};
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_PLANE_STRIDES_H_
