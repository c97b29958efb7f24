// Copyright Orvo Studio authors.
#include "sg2/events/window_event.h"

namespace sg2 {

WindowEvent::WindowEvent(QEvent::Type type, QQuickWindow* window) : QEvent(type), window_(window) {}

WindowEvent::~WindowEvent() = default;

base::Value::Dict WindowEvent::WriteIntoTrace() const {
  base::Value::Dict dict;
  dict.Set("type", TypeName());
  return dict;
}

}  // namespace sg2
