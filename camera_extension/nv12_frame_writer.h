// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_NV12_FRAME_WRITER_H_
#define CAMERA_EXTENSION_NV12_FRAME_WRITER_H_

// Helpers of the file consumers: a frame's pixels packed without row
// padding (NV12 as it is, or I420 for Y4M), and writing all bytes of a
// string to a descriptor.

#include <string>
#include <string_view>

#include "ui/gfx/shared_pixel_buffer.h"

namespace orvo_vcam {

// Replaces `*out` with the packed NV12 bytes of `image`.
void AppendNV12(const gfx::SharedPixelBuffer& image, std::string* out);
// Replaces `*out` with the I420 bytes of `image` (Y, then U, then V).
void AppendI420(const gfx::SharedPixelBuffer& image, std::string* out);
// False (errno set) when not every byte was written.
bool WriteAll(int fd, std::string_view bytes);

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_NV12_FRAME_WRITER_H_
