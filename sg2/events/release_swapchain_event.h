// Copyright Orvo Studio authors.
#ifndef SG2_EVENTS_RELEASE_SWAPCHAIN_EVENT_H_
#define SG2_EVENTS_RELEASE_SWAPCHAIN_EVENT_H_

// The window's platform surface is about to go: the render thread drops the
// swapchain built on it. The GUI thread waits for the answer.
//
// Threading and ownership: as WindowEvent.

#include "sg2/events/window_event.h"

namespace sg2 {

class ReleaseSwapchainEvent : public WindowEvent {
 public:
  explicit ReleaseSwapchainEvent(QQuickWindow* window) : WindowEvent(kReleaseSwapchain, window) {}

 protected:
  const char* TypeName() const override { return "ReleaseSwapchainEvent"; }
};

}  // namespace sg2

#endif  // SG2_EVENTS_RELEASE_SWAPCHAIN_EVENT_H_
