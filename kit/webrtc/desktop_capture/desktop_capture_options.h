// Copyright Orvo Studio authors.
#ifndef MODULES_DESKTOP_CAPTURE_DESKTOP_CAPTURE_OPTIONS_H_
#define MODULES_DESKTOP_CAPTURE_DESKTOP_CAPTURE_OPTIONS_H_

#include <string>

namespace webrtc {

// How a capturer is made: which X display it connects to and whether the
// cursor should be drawn into frames. A value type; any thread.
class DesktopCaptureOptions {
 public:
  DesktopCaptureOptions();
  DesktopCaptureOptions(const DesktopCaptureOptions&);
  DesktopCaptureOptions& operator=(const DesktopCaptureOptions&);
  ~DesktopCaptureOptions();

  // Options with the defaults every capture session starts from.
  static DesktopCaptureOptions CreateDefault();

  // The X display name; empty means $DISPLAY. Each capturer opens its own
  // connection so its round trips never wait behind another thread's.
  const std::string& x_display_name() const { return x_display_name_; }
  void set_x_display_name(std::string name) { x_display_name_ = std::move(name); }

  bool prefer_cursor_embedded() const { return prefer_cursor_embedded_; }
  void set_prefer_cursor_embedded(bool value) { prefer_cursor_embedded_ = value; }

  bool disable_effects() const { return disable_effects_; }
  void set_disable_effects(bool value) { disable_effects_ = value; }

 private:
  std::string x_display_name_;
  bool prefer_cursor_embedded_ = false;
  bool disable_effects_ = true;
};

}  // namespace webrtc

#endif  // MODULES_DESKTOP_CAPTURE_DESKTOP_CAPTURE_OPTIONS_H_
