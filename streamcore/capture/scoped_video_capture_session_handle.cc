// Copyright Orvo Studio authors.
#include "streamcore/capture/scoped_video_capture_session_handle.h"

#include <utility>

#include "base/check.h"

namespace streamcore {

ScopedVideoCaptureSessionHandle::ScopedVideoCaptureSessionHandle(
    ProducerId producer_id,
    base::OnceClosure release_closure,
    scoped_refptr<FramePromiseRelay> promise_relay,
    base::RepeatingCallback<void(float)> update_sdr_white_level,
    base::RepeatingClosure replay_format_chain,
    std::optional<gfx::Rect> visible_rect)
    : producer_id_(producer_id),
      release_closure_(std::move(release_closure)),
      promise_relay_(std::move(promise_relay)),
      update_sdr_white_level_(std::move(update_sdr_white_level)),
      replay_format_chain_(std::move(replay_format_chain)),
      visible_rect_(std::move(visible_rect)) {
  CHECK(release_closure_) << "release_closure";
}

ScopedVideoCaptureSessionHandle::~ScopedVideoCaptureSessionHandle() {
  // A moved-from handle has nothing to release.
  if (release_closure_)
    std::move(release_closure_).Run();
}

scoped_refptr<FramePromiseRelay> ScopedVideoCaptureSessionHandle::TakeFramePromiseRelay() {
  CHECK(promise_relay_) << "promise_relay_";
  return std::move(promise_relay_);
}

}  // namespace streamcore
