// Copyright Orvo Studio authors.
#ifndef SG2_EVENTS_SYNC_EVENT_H_
#define SG2_EVENTS_SYNC_EVENT_H_

// Asks the render thread to synchronise the window's scene graph and draw a
// frame of `size` at `device_pixel_ratio`. In an exposure the GUI thread
// stays blocked until the frame is presented; `force_render_pass` repaints
// even what did not change.
//
// Qt 6.4 has no swapchain proxy data; the render thread reads what it needs
// from the window when it builds the swapchain.
//
// Threading and ownership: as WindowEvent.

#include <QtCore/QSize>

#include "sg2/events/window_event.h"

namespace sg2 {

class SyncEvent : public WindowEvent {
 public:
  SyncEvent(QQuickWindow* window,
            const QSize& size,
            float device_pixel_ratio,
            bool sync_in_expose,
            bool force_render_pass);

  const QSize& size() const { return size_; }
  float device_pixel_ratio() const { return device_pixel_ratio_; }
  bool sync_in_expose() const { return sync_in_expose_; }
  bool force_render_pass() const { return force_render_pass_; }

  base::Value::Dict WriteIntoTrace() const override;

 protected:
  const char* TypeName() const override { return "SyncEvent"; }

 private:
  const QSize size_;
  const float device_pixel_ratio_;
  const bool sync_in_expose_;
  const bool force_render_pass_;
};

}  // namespace sg2

#endif  // SG2_EVENTS_SYNC_EVENT_H_
