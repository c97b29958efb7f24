// Copyright Orvo Studio authors.
#ifndef SG2_EVENTS_GRAB_EVENT_H_
#define SG2_EVENTS_GRAB_EVENT_H_

// Asks the render thread to draw the window once more and read the frame
// back into `result`, without presenting it. The GUI thread waits for the
// answer.
//
// Threading: as WindowEvent.
// Ownership: borrows `result`, which belongs to the waiting caller.

#include "sg2/events/window_event.h"

class QImage;

namespace sg2 {

class GrabEvent : public WindowEvent {
 public:
  GrabEvent(QQuickWindow* window, QImage* result) : WindowEvent(kGrab, window), result_(result) {}

  QImage* result() const { return result_; }

 protected:
  const char* TypeName() const override { return "GrabEvent"; }

 private:
  QImage* const result_;  // Not owned.
};

}  // namespace sg2

#endif  // SG2_EVENTS_GRAB_EVENT_H_
