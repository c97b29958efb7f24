// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/window_monitor_delegate.h"

#include "base/check.h"
#include "base/logging.h"

namespace streamcore {

namespace {

constexpr base::TimeDelta kCacheLifetime = base::Microseconds(999'999);

}  // namespace

WindowMonitorDelegate::~WindowMonitorDelegate() = default;

bool WindowMonitorDelegate::ShouldRefreshCache() const {
  return cache_.empty() || base::TimeTicks::Now() - last_refresh_ > kCacheLifetime;
}

void WindowMonitorDelegate::MaybeRefresh() {
  if (!ShouldRefreshCache())
    return;
  RefreshWindows(cache_);
  last_refresh_ = base::TimeTicks::Now();
  refreshed_since_changes_ = true;
}

std::vector<scoped_refptr<WindowState>> WindowMonitorDelegate::GetAllWindows() {
  MaybeRefresh();
  std::vector<scoped_refptr<WindowState>> windows;
  for (const auto& [id, state] : cache_) {
    if (state)
      windows.push_back(state);
  }
  return windows;
}

WindowChanges WindowMonitorDelegate::GetWindowChanges() {
  MaybeRefresh();
  WindowChanges changes;
  if (!refreshed_since_changes_)
    return changes;
  refreshed_since_changes_ = false;
  for (const auto& [id, current] : cache_) {
    CHECK(current) << "current_snapshot";
    if (!previous_snapshot_.contains(id)) {
      VLOG(3) << "Added: " << current->window_title();
      changes.added.push_back(current);
    } else if (current->changed()) {
      VLOG(3) << "Updated: " << current->window_title();
      changes.updated.push_back(current);
    }
  }
  for (const auto& [id, previous] : previous_snapshot_) {
    CHECK(previous) << "prev_snapshot";
    if (!cache_.contains(id)) {
      VLOG(3) << "Changes removed: " << previous->window_title();
      changes.removed.push_back(previous);
    }
  }
  previous_snapshot_ = cache_;
  return changes;
}

}  // namespace streamcore
