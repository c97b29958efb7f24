// Copyright Orvo Studio authors.
#ifndef SG2_EVENTS_TRY_RELEASE_EVENT_H_
#define SG2_EVENTS_TRY_RELEASE_EVENT_H_

// Asks the render thread to give back what it can: all graphics resources
// when the window is going (`in_destructor`) or no longer shown, otherwise
// only cached ones. `needs_fallback` (the window has no platform window any
// more) is carried for the trace. The GUI thread waits for the answer.
//
// Threading and ownership: as WindowEvent.

#include "sg2/events/window_event.h"

namespace sg2 {

class TryReleaseEvent : public WindowEvent {
 public:
  TryReleaseEvent(QQuickWindow* window, bool in_destructor, bool needs_fallback);

  bool in_destructor() const { return in_destructor_; }
  bool needs_fallback() const { return needs_fallback_; }

  base::Value::Dict WriteIntoTrace() const override;

 protected:
  const char* TypeName() const override { return "TryReleaseEvent"; }

 private:
  const bool in_destructor_;
  const bool needs_fallback_;
};

}  // namespace sg2

#endif  // SG2_EVENTS_TRY_RELEASE_EVENT_H_
