// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_WINDOW_STATE_H_
#define STREAMCORE_CAPTURE_DESKTOP_WINDOW_STATE_H_

// The latest known state of one top-level window, shared between the window
// monitor, which refreshes it in place, and observers, which read it.
//
// Threading: the title and size are guarded by a lock, the full-screen flag
// and screen id are atomics; every other field is written only by the
// monitor's sequence (before or while observers read it) and read anywhere.

#include <atomic>
#include <cstdint>
#include <string>

#include "base/memory/ref_counted.h"
#include "base/synchronization/lock.h"
#include "base/time/time.h"

namespace streamcore {

class WindowState : public base::RefCountedThreadSafe<WindowState> {
 public:
  WindowState(int64_t id, uint64_t pid, std::string process_name, std::string owner_name);

  int64_t id() const { return id_; }
  uint64_t pid() const { return pid_; }
  std::string process_name() const { return process_name_; }
  std::string owner_name() const { return owner_name_; }

  std::string window_title() const;
  // Marks the state changed when `title` differs from the stored one.
  void SetWindowTitle(const std::string& title);

  int32_t width() const;
  int32_t height() const;
  // Negative sides are stored as 0.
  void SetSize(int32_t width, int32_t height);

  int64_t screen_id() const { return screen_id_.load(); }
  // The previous screen id.
  int64_t ExchangeScreenId(int64_t screen_id) { return screen_id_.exchange(screen_id); }
  bool is_fullscreen() const { return fullscreen_.load(); }
  // The previous flag.
  bool ExchangeFullscreen(bool fullscreen) { return fullscreen_.exchange(fullscreen); }

  int32_t layer = 0;
  bool minimized = false;
  bool visible = false;
  base::TimeTicks last_updated;

  bool changed() const { return changed_.load(); }
  void SetChanged() { changed_.store(true); }
  void ResetChanged() { changed_.store(false); }

  std::string DumpStateInfo() const;

 private:
  friend class base::RefCountedThreadSafe<WindowState>;
  ~WindowState();

  const int64_t id_;
  const uint64_t pid_;
  const std::string process_name_;
  const std::string owner_name_;
  std::atomic<int64_t> screen_id_{0};
  std::atomic<bool> fullscreen_{false};
  std::atomic<bool> changed_{false};
  mutable base::Lock lock_;
  std::string title_;  // Guarded by `lock_`.
  int32_t width_ = 0;  // Guarded by `lock_`.
  int32_t height_ = 0;  // Guarded by `lock_`.
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_WINDOW_STATE_H_
