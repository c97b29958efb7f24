// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_display_info_loader.h"

#include "base/strings/utf_string_conversions.h"
#include "streamcore/capture/desktop/linux/desktop_display_info_loader_x11.h"

namespace streamcore {

// static
std::unique_ptr<DesktopDisplayInfoLoader> DesktopDisplayInfoLoader::Create() {
  return std::make_unique<DesktopDisplayInfoLoaderX11>();
}

std::optional<std::u16string> GetUniqueDisplayID(const display::Display& display, unsigned) {
  if (display.unique_id().empty()) {
    return std::nullopt;
  }
  return base::UTF8ToUTF16(display.unique_id());
}

}  // namespace streamcore
