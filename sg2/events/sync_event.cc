// Copyright Orvo Studio authors.
#include "sg2/events/sync_event.h"

#include <string>

namespace sg2 {

SyncEvent::SyncEvent(QQuickWindow* window,
                     const QSize& size,
                     float device_pixel_ratio,
                     bool sync_in_expose,
                     bool force_render_pass)
    : WindowEvent(kSync, window),
      size_(size),
      device_pixel_ratio_(device_pixel_ratio),
      sync_in_expose_(sync_in_expose),
      force_render_pass_(force_render_pass) {}

base::Value::Dict SyncEvent::WriteIntoTrace() const {
  base::Value::Dict dict = WindowEvent::WriteIntoTrace();
  dict.Set("size", std::to_string(size_.width()) + "x" + std::to_string(size_.height()));
  dict.Set("dpr", double(device_pixel_ratio_));
  dict.Set("syncInExpose", sync_in_expose_);
  dict.Set("forceRenderPass", force_render_pass_);
  return dict;
}

}  // namespace sg2
