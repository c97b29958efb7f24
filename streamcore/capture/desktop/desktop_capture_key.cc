// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_capture_key.h"

namespace streamcore {

// static
DesktopCaptureProducerConfig DesktopCaptureProducerConfig::From(
    const DesktopCaptureOptions& options,
    const VideoCaptureParams& params) {
  DesktopCaptureProducerConfig config;
  config.frame_size = params.requested_format.frame_size;
  config.frame_rate = params.requested_format.frame_rate;
  config.pixel_format = params.requested_format.pixel_format;
  config.params_color_space = params.color_space;
  config.params_sdr_white_level = params.sdr_white_level;
  config.buffer_type = params.buffer_type;
  config.resolution_change_policy = params.resolution_change_policy;
  config.options_color_space = options.color_space();
  config.options_sdr_white_level = options.sdr_white_level();
  return config;
}

// static
DesktopCaptureKey DesktopCaptureKey::From(const DesktopMediaID& media_id,
                                          const DesktopCaptureOptions& options,
                                          const VideoCaptureParams& params) {
  return DesktopCaptureKey{media_id, options.prefer_cursor_embedded(),
                           DesktopCaptureProducerConfig::From(options, params)};
}

DesktopCaptureKey DesktopCaptureKey::WithCursor(bool capture_cursor) const {
  DesktopCaptureKey key = *this;
  key.capture_cursor = capture_cursor;
  return key;
}

DesktopCaptureKey DesktopCaptureKey::WithFrameRate(float frame_rate) const {
  DesktopCaptureKey key = *this;
  key.config.frame_rate = frame_rate;
  return key;
}

DesktopCaptureKey DesktopCaptureKey::WithSDRWhiteLevel(float nits) const {
  DesktopCaptureKey key = *this;
  key.config.params_sdr_white_level = nits;
  key.config.options_sdr_white_level = nits;
  return key;
}

}  // namespace streamcore
