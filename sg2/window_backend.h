// Copyright Orvo Studio authors.
#ifndef SG2_WINDOW_BACKEND_H_
#define SG2_WINDOW_BACKEND_H_

// How a window asks the render loop for its path: a window made with a
// tagged private object carries a BackendKind, which the loop reads when the
// window is added. Every other window is drawn on the software path.
//
// Threading: GUI thread, where windows are made.

class QQuickWindow;
class QQuickWindowPrivate;

namespace sg2 {

enum class BackendKind : int {
  // Qt's rendering interface, drawn on the loop's render thread.
  kHardware = 0,
  // Drawn on the GUI thread into a backing store.
  kSoftware = 1,
};

// A new window-private object that carries `kind`. Pass it at once to the
// QQuickWindow constructor that takes one; the window owns and deletes it.
QQuickWindowPrivate* CreateWindowPrivateForBackend(BackendKind kind);

// The kind `window` was made with, or kSoftware for a window made without a
// tagged private object.
BackendKind RequestedBackendForWindow(const QQuickWindow* window);

}  // namespace sg2

#endif  // SG2_WINDOW_BACKEND_H_
