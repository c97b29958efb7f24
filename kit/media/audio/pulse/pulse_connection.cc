// Copyright Orvo Studio authors.
#include "media/audio/pulse/pulse_connection.h"

#include <pulse/pulseaudio.h>

#include "base/check.h"
#include "base/logging.h"

namespace media {

namespace {

void OnDeadline(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* mainloop) {
  pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(mainloop), 0);
}

}  // namespace

PulseConnection::Lock::Lock(PulseConnection& connection) : mainloop_(connection.mainloop_) {
  pa_threaded_mainloop_lock(mainloop_);
}

PulseConnection::Lock::~Lock() {
  pa_threaded_mainloop_unlock(mainloop_);
}

PulseConnection::PulseConnection(std::string thread_name) {
  mainloop_ = pa_threaded_mainloop_new();
  CHECK(mainloop_);
  pa_threaded_mainloop_set_name(mainloop_, thread_name.c_str());
}

PulseConnection::~PulseConnection() {
  if (started_)
    pa_threaded_mainloop_stop(mainloop_);
  if (context_) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  pa_threaded_mainloop_free(mainloop_);
}

bool PulseConnection::Connect(base::TimeTicks deadline, const char* what) {
  if (pa_threaded_mainloop_start(mainloop_) < 0) {
    LOG(ERROR) << what << ": the PulseAudio main loop did not start";
    return false;
  }
  started_ = true;
  Lock lock(*this);
  context_ = pa_context_new(pa_threaded_mainloop_get_api(mainloop_), kPulseApplicationName);
  pa_context_set_state_callback(context_, &OnContextState, this);
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    LOG(WARNING) << what
                 << ": cannot connect to PulseAudio: " << pa_strerror(pa_context_errno(context_));
    return false;
  }
  auto settled = [this] {
    const pa_context_state_t state = pa_context_get_state(context_);
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
  };
  if (!WaitUntil(settled, deadline) || pa_context_get_state(context_) != PA_CONTEXT_READY) {
    LOG(WARNING) << what << ": no PulseAudio connection: "
                 << (settled() ? pa_strerror(pa_context_errno(context_)) : "timed out");
    return false;
  }
  return true;
}

void PulseConnection::Signal() {
  pa_threaded_mainloop_signal(mainloop_, 0);
}

bool WaitOnPulseMainloopOnce(pa_threaded_mainloop* mainloop, base::TimeTicks deadline) {
  const base::TimeTicks now = base::TimeTicks::Now();
  if (now >= deadline)
    return false;
  pa_mainloop_api* api = pa_threaded_mainloop_get_api(mainloop);
  timeval tv;
  pa_gettimeofday(&tv);
  pa_timeval_add(&tv, static_cast<pa_usec_t>((deadline - now).InMicroseconds()));
  pa_time_event* event = api->time_new(api, &tv, &OnDeadline, mainloop);
  pa_threaded_mainloop_wait(mainloop);
  api->time_free(event);
  return true;
}

bool PulseConnection::WaitOnce(base::TimeTicks deadline) {
  return WaitOnPulseMainloopOnce(mainloop_, deadline);
}

// static
void PulseConnection::OnContextState(pa_context*, void* self) {
  static_cast<PulseConnection*>(self)->Signal();
}

}  // namespace media
