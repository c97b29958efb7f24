// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_MEDIA_ID_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_MEDIA_ID_H_

// Names a capturable screen or window: captures are keyed by it and sources
// save its text form ("screen:3:0", "window:1234:0"). On X11 a screen's id is
// its root window, a window's its X window id; `window_id` is a second
// number that takes part in equality, order and text.
// A plain value; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace streamcore {

struct DesktopMediaID {
  enum Type : int { TYPE_NONE = 0, TYPE_SCREEN = 1, TYPE_WINDOW = 2 };

  DesktopMediaID() = default;
  DesktopMediaID(Type type, int64_t id, int64_t window_id = 0)
      : type(type), id(id), window_id(window_id) {}

  // The null id on any fault in `text` (parts are trimmed, exactly three).
  static DesktopMediaID Parse(std::string_view text);

  bool is_null() const { return type == TYPE_NONE; }
  // Only for a non-null id (checked).
  std::string ToString() const;

  friend bool operator==(const DesktopMediaID&, const DesktopMediaID&) = default;
  friend bool operator<(const DesktopMediaID& a, const DesktopMediaID& b) {
    return std::tie(a.type, a.id, a.window_id) < std::tie(b.type, b.id, b.window_id);
  }

  Type type = TYPE_NONE;
  int64_t id = 0;
  int64_t window_id = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_MEDIA_ID_H_
