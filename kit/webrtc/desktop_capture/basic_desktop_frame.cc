// Copyright Orvo Studio authors.
#include "modules/desktop_capture/basic_desktop_frame.h"

#include "base/check.h"

namespace webrtc {
namespace {

uint8_t* AllocatePixels(DesktopSize size) {
  CHECK(size.width() >= 0 && size.height() >= 0);
  const size_t bytes =
      static_cast<size_t>(size.width()) * size.height() * DesktopFrame::kBytesPerPixel;
  return new uint8_t[bytes]();
}

}  // namespace

BasicDesktopFrame::BasicDesktopFrame(DesktopSize size)
    : DesktopFrame(size, size.width() * kBytesPerPixel, AllocatePixels(size)) {}

BasicDesktopFrame::~BasicDesktopFrame() {
  delete[] data();
}

std::unique_ptr<DesktopFrame> BasicDesktopFrame::CopyOf(const DesktopFrame& frame) {
  auto copy = std::make_unique<BasicDesktopFrame>(frame.size());
  copy->CopyPixelsFrom(frame);
  copy->set_top_left(frame.top_left());
  copy->set_scale_factor(frame.scale_factor());
  copy->set_capture_time_ms(frame.capture_time_ms());
  copy->set_icc_profile(frame.icc_profile());
  return copy;
}

}  // namespace webrtc
