// Copyright Orvo Studio authors.
#ifndef UI_DISPLAY_STABLE_DISPLAY_ID_H_
#define UI_DISPLAY_STABLE_DISPLAY_ID_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace display {

// The identifier under which a monitor is found again after a restart or a
// reconnection: 36 upper-case hexadecimal characters in UUID form
// (8-4-4-4-12), a name-based (SHA-1) UUID of the monitor's EDID base block
// when it carries a valid one, which names the panel itself whatever port it
// is on; otherwise of `monitor_name` (the RandR name, such as "HDMI-1"),
// which is stable only while the monitor stays on the same port.
// Pure; any thread.
std::string StableDisplayId(std::span<const uint8_t> edid, std::string_view monitor_name);

}  // namespace display

#endif  // UI_DISPLAY_STABLE_DISPLAY_ID_H_
