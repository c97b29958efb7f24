// Copyright Orvo Studio authors.
#ifndef SG2_EVENTS_OBSCURE_EVENT_H_
#define SG2_EVENTS_OBSCURE_EVENT_H_

// The window is no longer exposed: the render thread stops drawing it and
// forgets it. The GUI thread waits for the answer.
//
// Threading and ownership: as WindowEvent.

#include "sg2/events/window_event.h"

namespace sg2 {

class ObscureEvent : public WindowEvent {
 public:
  explicit ObscureEvent(QQuickWindow* window) : WindowEvent(kObscure, window) {}

 protected:
  const char* TypeName() const override { return "ObscureEvent"; }
};

}  // namespace sg2

#endif  // SG2_EVENTS_OBSCURE_EVENT_H_
