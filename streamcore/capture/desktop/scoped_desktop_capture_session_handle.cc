// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/scoped_desktop_capture_session_handle.h"

#include "base/check.h"
#include "base/functional/callback_helpers.h"

namespace streamcore {

using State = ScopedDesktopCaptureSessionHandle::State;

State::State(DesktopProducerId capture_device_id,
             ConsumerId consumer_id,
             base::OnceClosure destruction_callback,
             scoped_refptr<FramePromiseRelay> relay)
    : capture_device_id_(capture_device_id),
      consumer_id_(consumer_id),
      destruction_callback_(std::move(destruction_callback)),
      relay_(std::move(relay)) {}

State::~State() = default;

State::Snapshot State::GetSnapshot() const {
  base::AutoLock hold(lock_);
  return Snapshot{valid_, capture_device_id_, consumer_id_};
}

DesktopProducerId State::capture_device_id() const {
  base::AutoLock hold(lock_);
  return capture_device_id_;
}

ConsumerId State::consumer_id() const {
  base::AutoLock hold(lock_);
  return consumer_id_;
}

scoped_refptr<FramePromiseRelay> State::TakeFramePromiseRelay() {
  base::AutoLock hold(lock_);
  CHECK(relay_) << "promise_relay_";
  return std::move(relay_);
}

void State::SetOnSessionUpdatedCallback(SessionUpdatedCallback callback) {
  base::AutoLock hold(lock_);
  on_session_updated_ = std::move(callback);
}

bool State::UpdateSession(DesktopProducerId capture_device_id,
                          scoped_refptr<FramePromiseRelay> relay,
                          base::OnceClosure destruction_callback,
                          ConsumerId consumer_id) {
  SessionUpdatedCallback notify;
  scoped_refptr<FramePromiseRelay> new_relay;
  {
    base::AutoLock hold(lock_);
    if (!valid_)
      return false;
    capture_device_id_ = capture_device_id;
    consumer_id_ = consumer_id;
    relay_ = relay;
    // The consumer already left its former producer: the old callback is
    // dropped without running.
    destruction_callback_ = std::move(destruction_callback);
    notify = on_session_updated_;
    new_relay = std::move(relay);
  }
  if (notify)
    notify.Run(capture_device_id, std::move(new_relay));
  return true;
}

void State::InvalidateAndRunDestruction() {
  base::OnceClosure destruction;
  {
    base::AutoLock hold(lock_);
    if (!valid_)
      return;
    valid_ = false;
    destruction = std::move(destruction_callback_);
  }
  if (destruction)
    std::move(destruction).Run();
}

ScopedDesktopCaptureSessionHandle::ScopedDesktopCaptureSessionHandle(
    DesktopProducerId capture_device_id,
    base::OnceClosure destruction_callback,
    scoped_refptr<FramePromiseRelay> relay,
    ConsumerId consumer_id)
    : state_(base::MakeRefCounted<State>(capture_device_id,
                                         consumer_id,
                                         std::move(destruction_callback),
                                         std::move(relay))),
      update_cursor_capture_(base::DoNothing()),
      update_max_frame_rate_(base::DoNothing()),
      update_sdr_white_level_(base::DoNothing()) {}

ScopedDesktopCaptureSessionHandle::~ScopedDesktopCaptureSessionHandle() {
  state_->InvalidateAndRunDestruction();
}

void ScopedDesktopCaptureSessionHandle::SetCallbacks(
    base::RepeatingCallback<void(bool)> update_cursor_capture,
    base::RepeatingCallback<void(float)> update_max_frame_rate,
    base::RepeatingCallback<void(float)> update_sdr_white_level,
    base::RepeatingClosure replay_current_state) {
  update_cursor_capture_ = std::move(update_cursor_capture);
  update_max_frame_rate_ = std::move(update_max_frame_rate);
  update_sdr_white_level_ = std::move(update_sdr_white_level);
  replay_current_state_ = std::move(replay_current_state);
}

}  // namespace streamcore
