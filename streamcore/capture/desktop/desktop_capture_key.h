// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_KEY_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_KEY_H_

// What a desktop capture producer captures and how: the source, whether the
// cursor is drawn in, and the producer config. Requests with equal keys
// share one device. The With*() copies equal what From() gives for the
// correspondingly changed options or params.
//
// A plain value; any thread.

#include "streamcore/capture/desktop/desktop_capture_options.h"
#include "streamcore/capture/desktop/desktop_capture_producer_config.h"
#include "streamcore/capture/desktop/desktop_media_id.h"
#include "streamcore/capture/video/video_capture_params.h"

namespace streamcore {

struct DesktopCaptureKey {
  static DesktopCaptureKey From(const DesktopMediaID& media_id,
                                const DesktopCaptureOptions& options,
                                const VideoCaptureParams& params);

  DesktopCaptureKey WithCursor(bool capture_cursor) const;
  DesktopCaptureKey WithFrameRate(float frame_rate) const;
  DesktopCaptureKey WithSDRWhiteLevel(float nits) const;

  friend bool operator==(const DesktopCaptureKey&, const DesktopCaptureKey&) = default;

  DesktopMediaID media_id;
  bool capture_cursor = false;
  DesktopCaptureProducerConfig config;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_CAPTURE_KEY_H_
