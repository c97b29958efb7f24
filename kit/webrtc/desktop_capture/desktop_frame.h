// Copyright Orvo Studio authors.
#ifndef MODULES_DESKTOP_CAPTURE_DESKTOP_FRAME_H_
#define MODULES_DESKTOP_CAPTURE_DESKTOP_FRAME_H_

// One captured image: 32-bit pixels in memory order B, G, R, A (ARGB on a
// little-endian machine), rows `stride` bytes apart, with where it sat on the
// desktop and when it was taken. Does not own its pixels; subclasses say who
// does (BasicDesktopFrame owns a heap buffer).
//
// Threading: none of its own; a frame is handed from the capturer to its
// callback on the capturer's thread and may be moved elsewhere afterwards.

#include <cstdint>
#include <vector>

#include "modules/desktop_capture/desktop_size.h"
#include "modules/desktop_capture/desktop_vector.h"

namespace webrtc {

class DesktopFrame {
 public:
  static constexpr int kBytesPerPixel = 4;

  DesktopFrame(const DesktopFrame&) = delete;
  DesktopFrame& operator=(const DesktopFrame&) = delete;
  virtual ~DesktopFrame();

  const DesktopSize& size() const { return size_; }
  int stride() const { return stride_; }
  uint8_t* data() const { return data_; }

  const DesktopVector& top_left() const { return top_left_; }
  void set_top_left(const DesktopVector& top_left) { top_left_ = top_left; }

  // Physical pixels per logical pixel; X11 has one scale, so 1 unless a
  // capturer knows better.
  float scale_factor() const { return scale_factor_; }
  void set_scale_factor(float scale_factor) { scale_factor_ = scale_factor; }

  int64_t capture_time_ms() const { return capture_time_ms_; }
  void set_capture_time_ms(int64_t ms) { capture_time_ms_ = ms; }

  // An ICC profile of the pixels; empty means sRGB.
  const std::vector<uint8_t>& icc_profile() const { return icc_profile_; }
  void set_icc_profile(std::vector<uint8_t> profile) { icc_profile_ = std::move(profile); }

  // The address of pixel (x, y); `pos` must lie inside the frame (checked).
  uint8_t* GetFrameDataAtPos(const DesktopVector& pos) const;

  // Copies `source` (same size, checked) row by row, whatever either stride.
  void CopyPixelsFrom(const DesktopFrame& source);

 protected:
  DesktopFrame(DesktopSize size, int stride, uint8_t* data);

 private:
  const DesktopSize size_;
  const int stride_;
  uint8_t* const data_;
  DesktopVector top_left_;
  float scale_factor_ = 1.0f;
  int64_t capture_time_ms_ = 0;
  std::vector<uint8_t> icc_profile_;
};

}  // namespace webrtc

#endif  // MODULES_DESKTOP_CAPTURE_DESKTOP_FRAME_H_
