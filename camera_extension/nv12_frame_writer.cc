// Copyright Orvo Studio authors.
#include "camera_extension/nv12_frame_writer.h"

#include <unistd.h>

#include "base/posix/eintr_wrapper.h"

namespace orvo_vcam {

void AppendNV12(const gfx::SharedPixelBuffer& image, std::string* out) {
  const size_t width = image.width();
  out->resize(width * image.height() * 3 / 2);
  char* to = out->data();
  for (size_t plane = 0; plane < 2; ++plane) {
    for (size_t row = 0; row < image.plane_height(plane); ++row) {
      const uint8_t* from = image.plane(plane) + row * image.stride(plane);
      std::copy(from, from + width, to);
      to += width;
    }
  }
}

void AppendI420(const gfx::SharedPixelBuffer& image, std::string* out) {
  const size_t width = image.width();
  const size_t height = image.height();
  out->resize(width * height * 3 / 2);
  char* y = out->data();
  char* u = y + width * height;
  char* v = u + (width / 2) * (height / 2);
  for (size_t row = 0; row < height; ++row) {
    const uint8_t* from = image.plane(0) + row * image.stride(0);
    std::copy(from, from + width, y + row * width);
  }
  for (size_t row = 0; row < height / 2; ++row) {
    const uint8_t* from = image.plane(1) + row * image.stride(1);
    for (size_t column = 0; column < width / 2; ++column) {
      u[row * (width / 2) + column] = static_cast<char>(from[2 * column]);
      v[row * (width / 2) + column] = static_cast<char>(from[2 * column + 1]);
    }
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = HANDLE_EINTR(write(fd, bytes.data(), bytes.size()));
    if (written <= 0)
      return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

}  // namespace orvo_vcam
