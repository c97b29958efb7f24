// Copyright Orvo Studio authors.
#ifndef SG2_RENDER_THREAD_EVENT_QUEUE_H_
#define SG2_RENDER_THREAD_EVENT_QUEUE_H_

// The first-in-first-out queue of window events between the GUI thread and
// one render thread. Unlike Qt's own event queue it is not tied to a
// QObject's thread, owns its events, and writes every event into the trace
// (category "renderer") as it goes in and comes out.
//
// Guarantees: events come out in the order they went in; a waiting consumer
// is woken by the next AddEvent(); events left in the queue are deleted with
// it, a job among them without running.
// Threading: AddEvent() from any thread; TakeEvent() from the one consumer
// (the render thread).
// Ownership: owns the queued events.

#include <deque>
#include <memory>

#include "base/synchronization/condition_variable.h"
#include "base/synchronization/lock.h"
#include "sg2/events/window_event.h"

namespace sg2 {

class RenderThreadEventQueue {
 public:
  RenderThreadEventQueue();
  ~RenderThreadEventQueue();
  RenderThreadEventQueue(const RenderThreadEventQueue&) = delete;
  RenderThreadEventQueue& operator=(const RenderThreadEventQueue&) = delete;

  void AddEvent(std::unique_ptr<WindowEvent> event);
  // The oldest event; with `wait`, blocks while the queue is empty until an
  // event is added. Null when the queue was empty (without `wait`, or after
  // a wake-up that found nothing).
  std::unique_ptr<WindowEvent> TakeEvent(bool wait);
  bool IsEmpty() const;

 private:
  mutable base::Lock lock_;
  base::ConditionVariable condition_{&lock_};
  std::deque<std::unique_ptr<WindowEvent>> events_;  // Guarded by lock_.
  bool waiting_ = false;                             // Guarded by lock_.
};

}  // namespace sg2

#endif  // SG2_RENDER_THREAD_EVENT_QUEUE_H_
