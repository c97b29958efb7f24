// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_DELEGATE_H_
#define STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_DELEGATE_H_

// Lists the system's top-level windows for the window monitor and tells what
// changed since the previous listing. The listing is cached: it is read again
// only when the cache is empty or a second has passed since the last read.
// A window counts as changed when its title, its full-screen state or its
// screen changes; layer, visibility, minimized state and size alone do not.
//
// Threading: one sequence (the monitor's); the states it hands out are
// shared and may be read anywhere (see WindowState).

#include <map>
#include <memory>
#include <vector>

#include "base/memory/scoped_refptr.h"
#include "base/time/time.h"
#include "streamcore/capture/desktop/window_state.h"

namespace streamcore {

struct WindowChanges {
  std::vector<scoped_refptr<WindowState>> added;
  std::vector<scoped_refptr<WindowState>> updated;
  std::vector<scoped_refptr<WindowState>> removed;

  bool empty() const { return added.empty() && updated.empty() && removed.empty(); }
};

class WindowMonitorDelegate {
 public:
  using WindowMap = std::map<int64_t, scoped_refptr<WindowState>>;

  virtual ~WindowMonitorDelegate();

  // The cached windows in ascending window number, read again when due.
  std::vector<scoped_refptr<WindowState>> GetAllWindows();
  // What changed against the previous snapshot when the list was read again
  // now; empty changes when it was not due.
  WindowChanges GetWindowChanges();
  bool HasCachedWindows() const { return !cache_.empty(); }
  bool ShouldRefreshCache() const;

 protected:
  WindowMonitorDelegate() = default;

  // Reads the system's windows: updates the states in `cache` in place
  // (making those of new windows) and drops those of windows that are gone.
  virtual void RefreshWindows(WindowMap& cache) = 0;

 private:
  void MaybeRefresh();

  WindowMap cache_;
  WindowMap previous_snapshot_;
  base::TimeTicks last_refresh_;
  bool refreshed_since_changes_ = false;
};

// The X11 delegate (EWMH window list) of this system.
std::unique_ptr<WindowMonitorDelegate> CreateWindowMonitorDelegate();

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_DELEGATE_H_
