// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_SCOPED_VIDEO_CAPTURE_SESSION_HANDLE_H_
#define STREAMCORE_CAPTURE_SCOPED_VIDEO_CAPTURE_SESSION_HANDLE_H_

// One consumer's share of a running capture device: the relay on which the
// device's frames appear, and the means to leave, to change the SDR white
// level and to ask for the format chain again. Destroying it leaves.
//
// Threading: any thread; its operations post to the capture service's
// sequence and do nothing once the service is gone. Move-only.

#include <optional>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "ui/gfx/geometry/rect.h"
#include "streamcore/capture/capture_service_ids.h"
#include "streamcore/capture/video/frame_promise_relay.h"

namespace streamcore {

class ScopedVideoCaptureSessionHandle {
 public:
  ScopedVideoCaptureSessionHandle(ProducerId producer_id,
                                  base::OnceClosure release_closure,
                                  scoped_refptr<FramePromiseRelay> promise_relay,
                                  base::RepeatingCallback<void(float)> update_sdr_white_level,
                                  base::RepeatingClosure replay_format_chain,
                                  std::optional<gfx::Rect> visible_rect);
  ScopedVideoCaptureSessionHandle(ScopedVideoCaptureSessionHandle&&) = default;
  ScopedVideoCaptureSessionHandle& operator=(ScopedVideoCaptureSessionHandle&&) = default;
  ~ScopedVideoCaptureSessionHandle();

  // Notifications whose producer id differs belong to another device.
  ProducerId producer_id() const { return producer_id_; }
  // The device's last visible rectangle when this consumer joined.
  const std::optional<gfx::Rect>& visible_rect() const { return visible_rect_; }

  // Moves the relay out; taking it twice stops the process.
  scoped_refptr<FramePromiseRelay> TakeFramePromiseRelay();
  void UpdateSDRWhiteLevel(float level) const { update_sdr_white_level_.Run(level); }
  // Asks for the device's current format chain, for a consumer that joined
  // a running device.
  void ReplayFormatChain() const { replay_format_chain_.Run(); }

 private:
  ProducerId producer_id_;
  base::OnceClosure release_closure_;
  scoped_refptr<FramePromiseRelay> promise_relay_;
  base::RepeatingCallback<void(float)> update_sdr_white_level_;
  base::RepeatingClosure replay_format_chain_;
  std::optional<gfx::Rect> visible_rect_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_SCOPED_VIDEO_CAPTURE_SESSION_HANDLE_H_
