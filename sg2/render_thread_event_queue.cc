// Copyright Orvo Studio authors.
#include "sg2/render_thread_event_queue.h"

#include "base/trace_event/trace_event.h"

namespace sg2 {

RenderThreadEventQueue::RenderThreadEventQueue() = default;

RenderThreadEventQueue::~RenderThreadEventQueue() = default;

void RenderThreadEventQueue::AddEvent(std::unique_ptr<WindowEvent> event) {
  base::AutoLock hold(lock_);
  TRACE_EVENT2("renderer", "RenderThreadEventQueue::addEvent", "event", event->WriteIntoTrace(),
               "queueSize", int(events_.size()));
  events_.push_back(std::move(event));
  // Only a consumer blocked in TakeEvent() needs the wake-up.
  if (waiting_)
    condition_.Broadcast();
}

std::unique_ptr<WindowEvent> RenderThreadEventQueue::TakeEvent(bool wait) {
  TRACE_EVENT1("renderer", "RenderThreadEventQueue::takeEvent", "wait", wait);
  base::AutoLock hold(lock_);
  if (events_.empty() && wait) {
    waiting_ = true;
    condition_.Wait();
    waiting_ = false;
  }
  if (events_.empty())
    return nullptr;
  std::unique_ptr<WindowEvent> event = std::move(events_.front());
  events_.pop_front();
  TRACE_EVENT1("renderer", "dequeued event", "event", event->WriteIntoTrace());
  return event;
}

bool RenderThreadEventQueue::IsEmpty() const {
  base::AutoLock hold(lock_);
  return events_.empty();
}

}  // namespace sg2
