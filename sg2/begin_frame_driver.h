// Copyright Orvo Studio authors.
#ifndef SG2_BEGIN_FRAME_DRIVER_H_
#define SG2_BEGIN_FRAME_DRIVER_H_

// Tells the GUI thread when the display is ready for the next frame. At each
// begin-frame, on the GUI thread, the render loop first advances animations,
// then handles an update request for every window that asked since the last
// one (in the order they asked, each once). At most one begin-frame waits on
// the GUI thread; display refreshes that come meanwhile are dropped.
//
// Threading: GUI thread only (whatever thread the platform ticks on).
// Ownership: owned by the render loop, which outlives it.

#include <memory>

class QQuickWindow;

namespace sg2 {

class RenderLoop;

class BeginFrameDriver {
 public:
  virtual ~BeginFrameDriver() = default;

  // Begin-frames start to arrive for the display showing `window`.
  // Registering a registered window changes nothing.
  virtual void RegisterWindow(QQuickWindow& window) = 0;
  // `window` leaves both the registered and the requested windows.
  virtual void UnregisterWindow(QQuickWindow& window) = 0;
  // `window` is updated at the next begin-frame.
  virtual void RequestWindowUpdate(QQuickWindow& window) = 0;

  // The driver of this platform, bound to `loop`; made on the GUI thread.
  static std::unique_ptr<BeginFrameDriver> Create(RenderLoop& loop);
};

}  // namespace sg2

#endif  // SG2_BEGIN_FRAME_DRIVER_H_
