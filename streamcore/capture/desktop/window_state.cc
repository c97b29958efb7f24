// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/window_state.h"

#include <algorithm>

#include "base/strings/stringprintf.h"

namespace streamcore {

WindowState::WindowState(int64_t id, uint64_t pid, std::string process_name,
                         std::string owner_name)
    : id_(id), pid_(pid), process_name_(std::move(process_name)),
      owner_name_(std::move(owner_name)) {}

WindowState::~WindowState() = default;

std::string WindowState::window_title() const {
  base::AutoLock hold(lock_);
  return title_;
}

void WindowState::SetWindowTitle(const std::string& title) {
  base::AutoLock hold(lock_);
  if (title != title_) {
    SetChanged();
    title_ = title;
  }
}

int32_t WindowState::width() const {
  base::AutoLock hold(lock_);
  return width_;
}

int32_t WindowState::height() const {
  base::AutoLock hold(lock_);
  return height_;
}

void WindowState::SetSize(int32_t width, int32_t height) {
  base::AutoLock hold(lock_);
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
}

std::string WindowState::DumpStateInfo() const {
  return base::StringPrintf(
      "WindowState Info - ID: %lld, PID: %llu, Process Name: %s, Title: %s, Owner: %s, "
      "Layer: %d, Visible: %s, Minimized: %s, Fullscreen: %s, Last Updated: %lld, "
      "Screen ID: %lld",
      static_cast<long long>(id_), static_cast<unsigned long long>(pid_), process_name_.c_str(),
      window_title().c_str(), owner_name_.c_str(), layer, visible ? "true" : "false",
      minimized ? "true" : "false", is_fullscreen() ? "true" : "false",
      static_cast<long long>(last_updated.ToInternalValue()),
      static_cast<long long>(screen_id()));
}

}  // namespace streamcore
