// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_PULSE_PULSE_CONNECTION_H_
#define MEDIA_AUDIO_PULSE_PULSE_CONNECTION_H_

// A connection to the PulseAudio server on a threaded main loop of its own,
// for the device queries and capture streams: connects within a time-out
// and waits, with the loop locked, for conditions that the loop's callbacks
// make true.
//
// Threading: Connect, Wait and destruction on one thread; callbacks on the
// loop's thread, with the loop locked.
// Ownership: owns the loop and the context.

#include <string>

#include "base/time/time.h"

struct pa_context;
struct pa_threaded_mainloop;

namespace media {

// The application's name as the PulseAudio server lists its clients.
inline constexpr char kPulseApplicationName[] = "Orvo Studio";

// With `mainloop` locked: waits once for a signal of the loop, at most until
// `deadline` (the threaded loop has no timed wait of its own, so a timer on
// the loop bounds it). False when the deadline has already passed.
bool WaitOnPulseMainloopOnce(pa_threaded_mainloop* mainloop, base::TimeTicks deadline);

class PulseConnection {
 public:
  // Holds the loop's lock for its lifetime.
  class Lock {
   public:
    explicit Lock(PulseConnection& connection);
    ~Lock();

   private:
    pa_threaded_mainloop* const mainloop_;
  };

  explicit PulseConnection(std::string thread_name);
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;
  ~PulseConnection();

  // False (logged with `what`) when the server cannot be reached by the
  // deadline.
  bool Connect(base::TimeTicks deadline, const char* what);
  // With the lock held: waits until `done()` holds or the deadline passes.
  template <typename Predicate>
  bool WaitUntil(Predicate done, base::TimeTicks deadline) {
    while (!done()) {
      if (!WaitOnce(deadline))
        return false;
    }
    return true;
  }
  // Wakes a waiting thread; from the loop's callbacks.
  void Signal();

  pa_context* context() const { return context_; }
  pa_threaded_mainloop* mainloop() const { return mainloop_; }

 private:
  bool WaitOnce(base::TimeTicks deadline);
  static void OnContextState(pa_context* context, void* self);

  pa_threaded_mainloop* mainloop_ = nullptr;
  pa_context* context_ = nullptr;
  bool started_ = false;
};

}  // namespace media

#endif  // MEDIA_AUDIO_PULSE_PULSE_CONNECTION_H_
