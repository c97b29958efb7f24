// Copyright Orvo Studio authors.
#ifndef SG2_BEGIN_FRAME_DRIVER_LINUX_H_
#define SG2_BEGIN_FRAME_DRIVER_LINUX_H_

// The display-link begin-frame driver of Linux. X11 has no display link, so
// a thread of its own ticks at the refresh rate Qt reports for the screen of
// the first registered window (QScreen::refreshRate(), followed when that
// window moves to another screen) and posts one begin-frame at a time to the
// GUI thread. The thread runs only while some window is registered.
//
// Threading: GUI thread, except the ticking thread, which touches only the
// interval, the pending flag and the posting.
// Ownership: owned by the render loop; windows are held by guarded pointers.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include "sg2/begin_frame_driver.h"

class QScreen;

namespace sg2 {

class BeginFrameDriverLinux : public BeginFrameDriver {
 public:
  explicit BeginFrameDriverLinux(RenderLoop& loop);
  ~BeginFrameDriverLinux() override;

  void RegisterWindow(QQuickWindow& window) override;
  void UnregisterWindow(QQuickWindow& window) override;
  void RequestWindowUpdate(QQuickWindow& window) override;

 private:
  void StartTicking();
  void StopTicking();
  void FollowScreen(QScreen* screen);
  void TickLoop();
  // Runs on the GUI thread.
  void OnBeginFrame();

  RenderLoop& loop_;
  // Lives on the GUI thread: begin-frames are queued to it and die with it.
  QObject gui_receiver_;
  std::vector<QPointer<QQuickWindow>> registered_;
  std::vector<QPointer<QQuickWindow>> requested_;
  QPointer<QQuickWindow> followed_;
  QMetaObject::Connection screen_connection_;

  std::atomic<int64_t> interval_us_{16667};
  std::atomic<bool> pending_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;  // Guarded by `mutex_`.
  std::thread thread_;
};

}  // namespace sg2

#endif  // SG2_BEGIN_FRAME_DRIVER_LINUX_H_
