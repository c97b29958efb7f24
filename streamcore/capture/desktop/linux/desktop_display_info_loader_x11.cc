// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/linux/desktop_display_info_loader_x11.h"

#include <cmath>

#include "base/logging.h"
#include "base/strings/utf_string_conversions.h"
#include "ui/display/randr_display_source.h"

namespace streamcore {

DesktopDisplayInfo DesktopDisplayInfoLoaderX11::GetCurrentDisplayInfo() {
  DesktopDisplayInfo info;
  auto displays = display::RandrDisplaySource::ReadDisplay(std::string());
  if (!displays.has_value()) {
    LOG(WARNING) << "Display list is empty: "
                 << display::RandrDisplayErrorToString(displays.error());
    return info;
  }
  for (const display::Display& d : *displays) {
    DisplayGeometry geometry;
    geometry.id = d.id();
    geometry.unique_id = base::UTF8ToUTF16(d.unique_id());
    geometry.name = base::UTF8ToUTF16(d.label());
    geometry.x = d.bounds().x();
    geometry.y = d.bounds().y();
    geometry.width = d.bounds().width();
    geometry.height = d.bounds().height();
    geometry.dpi = static_cast<int32_t>(std::trunc(d.device_scale_factor() * 96.0f));
    geometry.bpp = 24;
    geometry.is_primary = d.is_primary();
    info.AddDisplay(geometry);
  }
  return info;
}

}  // namespace streamcore
