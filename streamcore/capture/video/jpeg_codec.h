// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_JPEG_CODEC_H_
#define STREAMCORE_CAPTURE_VIDEO_JPEG_CODEC_H_

// Encodes 32-bit B, G, R, A pictures as JPEG (alpha ignored) with
// libjpeg-turbo. Any thread; no state.

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/gfx/geometry/size.h"

namespace streamcore {

// Empty when the picture is empty or the encoder fails.
std::optional<std::vector<uint8_t>> EncodeBgraAsJpeg(const uint8_t* pixels,
                                                     const gfx::Size& size,
                                                     int row_bytes,
                                                     int quality);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_JPEG_CODEC_H_
