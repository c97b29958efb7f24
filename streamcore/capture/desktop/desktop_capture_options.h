// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_OPTIONS_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_OPTIONS_H_

// What a desktop capture device is made with: the capturer's own options
// plus the colour space tagged on frames and the SDR white level handed to
// the client with each. A value type; any thread.

#include "modules/desktop_capture/desktop_capture_options.h"
#include "ui/gfx/color_space.h"

namespace streamcore {

class DesktopCaptureOptions : public webrtc::DesktopCaptureOptions {
 public:
  static constexpr float kDefaultSdrWhiteLevel = 203.0f;

  DesktopCaptureOptions();
  DesktopCaptureOptions(const DesktopCaptureOptions&);
  DesktopCaptureOptions& operator=(const DesktopCaptureOptions&);
  ~DesktopCaptureOptions();

  static DesktopCaptureOptions CreateDefault();

  const gfx::ColorSpace& color_space() const { return color_space_; }
  void set_color_space(const gfx::ColorSpace& color_space) { color_space_ = color_space; }

  float sdr_white_level() const { return sdr_white_level_; }
  void set_sdr_white_level(float nits) { sdr_white_level_ = nits; }

 private:
  gfx::ColorSpace color_space_ = gfx::ColorSpace::CreateSRGB();
  float sdr_white_level_ = kDefaultSdrWhiteLevel;
};

namespace desktop_capture {

// The options every capture session starts from: the cursor drawn in.
DesktopCaptureOptions CreateDesktopCaptureOptions();

}  // namespace desktop_capture
}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_OPTIONS_H_
