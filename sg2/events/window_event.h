// Copyright Orvo Studio authors.
#ifndef SG2_EVENTS_WINDOW_EVENT_H_
#define SG2_EVENTS_WINDOW_EVENT_H_

// An event the GUI thread posts to a window's render thread, naming the
// window it is about. Each kind writes itself into the trace as a dictionary
// whose "type" is its class name, plus the kind's own keys.
//
// The type numbers of the obscure, sync, try-release, grab, job and
// release-swapchain events are those of Qt's threaded loop, so that event
// logs of both loops read alike; the expose event takes the free number.
//
// Threading: made on the GUI thread, handled and destroyed on the render
// thread (or with the queue that holds it).
// Ownership: borrows the window, which outlives every event about it (the
// loop waits for the render thread before a window goes).

#include <QtCore/QEvent>

#include "base/values.h"

class QQuickWindow;

namespace sg2 {

class WindowEvent : public QEvent {
 public:
  static constexpr QEvent::Type kObscure = static_cast<QEvent::Type>(QEvent::User + 1);
  static constexpr QEvent::Type kSync = static_cast<QEvent::Type>(QEvent::User + 2);
  static constexpr QEvent::Type kExpose = static_cast<QEvent::Type>(QEvent::User + 3);
  static constexpr QEvent::Type kTryRelease = static_cast<QEvent::Type>(QEvent::User + 4);
  static constexpr QEvent::Type kGrab = static_cast<QEvent::Type>(QEvent::User + 5);
  static constexpr QEvent::Type kJob = static_cast<QEvent::Type>(QEvent::User + 6);
  static constexpr QEvent::Type kReleaseSwapchain = static_cast<QEvent::Type>(QEvent::User + 7);

  WindowEvent(QEvent::Type type, QQuickWindow* window);
  ~WindowEvent() override;

  QQuickWindow* window() const { return window_; }

  // {"type": class name} and the keys of the kind.
  virtual base::Value::Dict WriteIntoTrace() const;

 protected:
  virtual const char* TypeName() const = 0;

 private:
  QQuickWindow* const window_;  // Not owned.
};

}  // namespace sg2

#endif  // SG2_EVENTS_WINDOW_EVENT_H_
