// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_SCOPED_DESKTOP_CAPTURE_SESSION_HANDLE_H_
#define STREAMCORE_CAPTURE_DESKTOP_SCOPED_DESKTOP_CAPTURE_SESSION_HANDLE_H_

// One consumer's share of a desktop capture: the relay on which its frames
// appear, the live changes it may ask for (cursor, frame rate, SDR white
// level) and a replay of the producer's recorded state. A live change may
// move the consumer to another producer; the state then names the new
// producer and relay, and the session-updated callback tells the holder.
// Destroying the handle removes the consumer exactly once.
//
// Threading: the handle may be used on any thread; its callbacks post to
// the service's sequence. The state is shared with the service and locked.

#include <optional>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "streamcore/capture/capture_service_ids.h"
#include "streamcore/capture/video/frame_promise_relay.h"

namespace streamcore {

class ScopedDesktopCaptureSessionHandle {
 public:
  using SessionUpdatedCallback =
      base::RepeatingCallback<void(DesktopProducerId, scoped_refptr<FramePromiseRelay>)>;

  class State : public base::RefCountedThreadSafe<State> {
   public:
    struct Snapshot {
      bool valid = false;
      DesktopProducerId capture_device_id;
      ConsumerId consumer_id;
    };

    State(DesktopProducerId capture_device_id,
          ConsumerId consumer_id,
          base::OnceClosure destruction_callback,
          scoped_refptr<FramePromiseRelay> relay);

    Snapshot GetSnapshot() const;
    DesktopProducerId capture_device_id() const;
    ConsumerId consumer_id() const;
    // Takes the relay; taking it twice stops the process.
    scoped_refptr<FramePromiseRelay> TakeFramePromiseRelay();
    void SetOnSessionUpdatedCallback(SessionUpdatedCallback callback);
    // Rebinds a valid session to another producer and tells the holder;
    // false when the session was already ended.
    bool UpdateSession(DesktopProducerId capture_device_id,
                       scoped_refptr<FramePromiseRelay> relay,
                       base::OnceClosure destruction_callback,
                       ConsumerId consumer_id);
    // Ends the session and runs its destruction callback, once.
    void InvalidateAndRunDestruction();

   private:
    friend class base::RefCountedThreadSafe<State>;
    ~State();

    mutable base::Lock lock_;
    bool valid_ = true;
    DesktopProducerId capture_device_id_;
    ConsumerId consumer_id_;
    base::OnceClosure destruction_callback_;
    scoped_refptr<FramePromiseRelay> relay_;
    SessionUpdatedCallback on_session_updated_;
  };

  ScopedDesktopCaptureSessionHandle(DesktopProducerId capture_device_id,
                                    base::OnceClosure destruction_callback,
                                    scoped_refptr<FramePromiseRelay> relay,
                                    ConsumerId consumer_id);
  ScopedDesktopCaptureSessionHandle(const ScopedDesktopCaptureSessionHandle&) = delete;
  ScopedDesktopCaptureSessionHandle& operator=(const ScopedDesktopCaptureSessionHandle&) = delete;
  ~ScopedDesktopCaptureSessionHandle();

  const scoped_refptr<State>& state() const { return state_; }
  void UpdateCursorCapture(bool capture) const { update_cursor_capture_.Run(capture); }
  void UpdateMaxFrameRate(float frame_rate) const { update_max_frame_rate_.Run(frame_rate); }
  void UpdateSDRWhiteLevel(float nits) const { update_sdr_white_level_.Run(nits); }
  void ReplayCurrentState() const {
    if (replay_current_state_)
      replay_current_state_.Run();
  }

  // Set by the service when it builds the handle.
  void SetCallbacks(base::RepeatingCallback<void(bool)> update_cursor_capture,
                    base::RepeatingCallback<void(float)> update_max_frame_rate,
                    base::RepeatingCallback<void(float)> update_sdr_white_level,
                    base::RepeatingClosure replay_current_state);

 private:
  scoped_refptr<State> state_;
  base::RepeatingCallback<void(bool)> update_cursor_capture_;
  base::RepeatingCallback<void(float)> update_max_frame_rate_;
  base::RepeatingCallback<void(float)> update_sdr_white_level_;
  base::RepeatingClosure replay_current_state_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_SCOPED_DESKTOP_CAPTURE_SESSION_HANDLE_H_
