// Copyright Orvo Studio authors.
#ifndef SG2_EVENTS_EXPOSE_EVENT_H_
#define SG2_EVENTS_EXPOSE_EVENT_H_

// The window was exposed while its render thread already ran: the thread
// adopts it. The GUI thread waits for the answer.
//
// Threading and ownership: as WindowEvent.

#include "sg2/events/window_event.h"

namespace sg2 {

class ExposeEvent : public WindowEvent {
 public:
  explicit ExposeEvent(QQuickWindow* window) : WindowEvent(kExpose, window) {}

 protected:
  const char* TypeName() const override { return "ExposeEvent"; }
};

}  // namespace sg2

#endif  // SG2_EVENTS_EXPOSE_EVENT_H_
