// Copyright Orvo Studio authors.
#include "sg2/begin_frame_driver_linux.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQuick/QQuickWindow>

#include "base/check.h"
#include "base/logging.h"
#include "base/trace_event/trace_event.h"
#include "sg2/render_loop.h"

namespace sg2 {

namespace {

// Screens that report nothing sensible are ticked at 60 Hz.
constexpr double kFallbackRefreshRate = 60.0;

bool Contains(const std::vector<QPointer<QQuickWindow>>& windows, const QQuickWindow* window) {
  return std::any_of(windows.begin(), windows.end(),
                     [window](const QPointer<QQuickWindow>& w) { return w == window; });
}

void Remove(std::vector<QPointer<QQuickWindow>>& windows, const QQuickWindow* window) {
  std::erase_if(windows, [window](const QPointer<QQuickWindow>& w) { return !w || w == window; });
}

}  // namespace

std::unique_ptr<BeginFrameDriver> BeginFrameDriver::Create(RenderLoop& loop) {
  return std::make_unique<BeginFrameDriverLinux>(loop);
}

BeginFrameDriverLinux::BeginFrameDriverLinux(RenderLoop& loop) : loop_(loop) {}

BeginFrameDriverLinux::~BeginFrameDriverLinux() {
  StopTicking();
}

void BeginFrameDriverLinux::RegisterWindow(QQuickWindow& window) {
  if (Contains(registered_, &window))
    return;
  const bool was_empty = registered_.empty();
  registered_.emplace_back(&window);
  if (!was_empty)
    return;
  followed_ = &window;
  QScreen* screen = window.screen();
  if (!screen) {
    LOG(WARNING) << "Failed to get display link for window, falling back to main display";
    screen = QGuiApplication::primaryScreen();
  }
  CHECK(screen) << "Failed to start display link";
  FollowScreen(screen);
  screen_connection_ = QObject::connect(&window, &QWindow::screenChanged, &gui_receiver_,
                                        [this](QScreen* s) { FollowScreen(s); });
  StartTicking();
}

void BeginFrameDriverLinux::UnregisterWindow(QQuickWindow& window) {
  Remove(registered_, &window);
  Remove(requested_, &window);
  if (followed_ == &window || !followed_) {
    QObject::disconnect(screen_connection_);
    followed_ = nullptr;
  }
  if (registered_.empty())
    StopTicking();
}

void BeginFrameDriverLinux::RequestWindowUpdate(QQuickWindow& window) {
  if (!Contains(requested_, &window))
    requested_.emplace_back(&window);
}

void BeginFrameDriverLinux::FollowScreen(QScreen* screen) {
  double rate = screen ? screen->refreshRate() : 0;
  if (!(rate >= 1.0 && rate <= 1000.0))
    rate = kFallbackRefreshRate;
  interval_us_ = static_cast<int64_t>(1e6 / rate);
}

void BeginFrameDriverLinux::StartTicking() {
  if (thread_.joinable())
    return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  thread_ = std::thread(&BeginFrameDriverLinux::TickLoop, this);
}

void BeginFrameDriverLinux::StopTicking() {
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  // A begin-frame already queued finds nothing to do and clears the mark.
  requested_.clear();
}

void BeginFrameDriverLinux::TickLoop() {
  pthread_setname_np(pthread_self(), "sg2.DisplayLink");
  auto next = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    next += std::chrono::microseconds(interval_us_.load());
    const auto now = std::chrono::steady_clock::now();
    // After a long stall tick from now on rather than catching up.
    if (next < now)
      next = now;
    if (wake_.wait_until(lock, next, [this] { return stopping_; }))
      break;
    if (pending_.exchange(true)) {
      TRACE_EVENT_INSTANT0("renderer.scheduler", "BeginFrameDriver - Refresh While Pending",
                           TRACE_EVENT_SCOPE_THREAD);
      continue;
    }
    QMetaObject::invokeMethod(
        &gui_receiver_, [this] { OnBeginFrame(); }, Qt::QueuedConnection);
  }
}

void BeginFrameDriverLinux::OnBeginFrame() {
  loop_.advanceAnimations();
  std::vector<QPointer<QQuickWindow>> taken;
  taken.swap(requested_);
  for (const QPointer<QQuickWindow>& window : taken) {
    if (window)
      loop_.handleUpdateRequest(window);
  }
  pending_ = false;
}

}  // namespace sg2
