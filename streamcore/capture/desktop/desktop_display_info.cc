// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_display_info.h"

namespace streamcore {

DesktopDisplayInfo::DesktopDisplayInfo() = default;
DesktopDisplayInfo::DesktopDisplayInfo(const DesktopDisplayInfo&) = default;
DesktopDisplayInfo& DesktopDisplayInfo::operator=(const DesktopDisplayInfo&) = default;
DesktopDisplayInfo::~DesktopDisplayInfo() = default;

}  // namespace streamcore
