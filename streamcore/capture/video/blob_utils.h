// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_VIDEO_BLOB_UTILS_H_
#define STREAMCORE_CAPTURE_VIDEO_BLOB_UTILS_H_

// Turns one captured frame into the picture a photo request answers with.
//
// Guarantees: a frame shorter than its format needs, or in a pixel format
// without a conversion, gives no picture; frame bytes come from devices and
// never reach a stopping check.
// Threading: no state; any thread.

#include <cstdint>
#include <optional>
#include <vector>

#include "streamcore/capture/video/photo_types.h"
#include "streamcore/capture/video/video_capture_format.h"
#include "ui/gfx/geometry/size.h"

namespace streamcore {

// MJPEG: the bytes as they are ("image/jpeg") at rotation 0, else the
// picture turned by 90, 180 or 270 degrees and encoded again (quality 90;
// the original bytes when that fails). I420, NV12, UYVY, YUY2, ARGB and
// RGB24: an unrotated PNG ("image/png"). Null when nothing can be made.
mojom::BlobPtr RotateAndBlobify(const uint8_t* buffer,
                                uint32_t bytesused,
                                const VideoCaptureFormat& capture_format,
                                int rotation);

// The frame as a JPEG ("image/jpeg", quality 90): MJPEG bytes as they are,
// other formats converted. Null when nothing can be made.
mojom::BlobPtr BlobifyAsJpeg(const uint8_t* buffer,
                             uint32_t bytesused,
                             const VideoCaptureFormat& capture_format);

// 32-bit B, G, R, A rows as PNG, transparency discarded; empty on failure.
std::optional<std::vector<uint8_t>> EncodeBgraAsPng(const uint8_t* pixels,
                                                    const gfx::Size& size,
                                                    int row_bytes);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_VIDEO_BLOB_UTILS_H_
