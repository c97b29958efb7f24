// Copyright Orvo Studio authors.
#include "sg2/events/try_release_event.h"

namespace sg2 {

TryReleaseEvent::TryReleaseEvent(QQuickWindow* window, bool in_destructor, bool needs_fallback)
    : WindowEvent(kTryRelease, window),
      in_destructor_(in_destructor),
      needs_fallback_(needs_fallback) {}

base::Value::Dict TryReleaseEvent::WriteIntoTrace() const {
  base::Value::Dict dict = WindowEvent::WriteIntoTrace();
  dict.Set("inDestructor", in_destructor_);
  dict.Set("needsFallback", needs_fallback_);
  return dict;
}

}  // namespace sg2
