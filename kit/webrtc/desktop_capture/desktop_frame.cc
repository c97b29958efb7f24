// Copyright Orvo Studio authors.
#include "modules/desktop_capture/desktop_frame.h"

#include <cstring>

#include "base/check.h"
#include "base/check_op.h"

namespace webrtc {

DesktopFrame::DesktopFrame(DesktopSize size, int stride, uint8_t* data)
    : size_(size), stride_(stride), data_(data) {
  CHECK_GE(size.width(), 0);
  CHECK_GE(size.height(), 0);
  CHECK_GE(stride, size.width() * kBytesPerPixel);
}

DesktopFrame::~DesktopFrame() = default;

uint8_t* DesktopFrame::GetFrameDataAtPos(const DesktopVector& pos) const {
  CHECK(pos.x() >= 0 && pos.y() >= 0 && pos.x() < size_.width() && pos.y() < size_.height());
  return data_ + static_cast<size_t>(stride_) * pos.y() +
         static_cast<size_t>(kBytesPerPixel) * pos.x();
}

void DesktopFrame::CopyPixelsFrom(const DesktopFrame& source) {
  CHECK(source.size().equals(size_));
  const size_t row_bytes = static_cast<size_t>(size_.width()) * kBytesPerPixel;
  for (int y = 0; y < size_.height(); ++y) {
    std::memcpy(data_ + static_cast<size_t>(stride_) * y,
                source.data() + static_cast<size_t>(source.stride()) * y, row_bytes);
  }
}

}  // namespace webrtc
