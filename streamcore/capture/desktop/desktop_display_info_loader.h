// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_DESKTOP_DISPLAY_INFO_LOADER_H_
#define STREAMCORE_CAPTURE_DESKTOP_DESKTOP_DISPLAY_INFO_LOADER_H_

// Answers which displays exist now. Each query reads the system afresh and
// never fails: without a display server the list is empty (and logged).
//
// Threading: blocking (X round trips): call it from a worker sequence,
// never the GUI thread; one query at a time per loader.

#include <memory>
#include <optional>
#include <string>

#include "streamcore/capture/desktop/desktop_display_info.h"
#include "ui/display/display.h"

namespace streamcore {

class DesktopDisplayInfoLoader {
 public:
  static std::unique_ptr<DesktopDisplayInfoLoader> Create();

  virtual ~DesktopDisplayInfoLoader() = default;
  virtual DesktopDisplayInfo GetCurrentDisplayInfo() = 0;
};

// The stable identifier of `display` (36 upper-case UUID characters), or
// none when the display kit found none. `index` is not needed on X11.
std::optional<std::u16string> GetUniqueDisplayID(const display::Display& display,
                                                 unsigned index);

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_DESKTOP_DISPLAY_INFO_LOADER_H_
