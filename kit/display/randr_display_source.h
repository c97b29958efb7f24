// Copyright Orvo Studio authors.
#ifndef UI_DISPLAY_RANDR_DISPLAY_SOURCE_H_
#define UI_DISPLAY_RANDR_DISPLAY_SOURCE_H_

// Reads the monitors of an X screen (RandR 1.5 monitors, which is what
// window managers and panels use) as Displays, with stable ids from each
// monitor's EDID or name. Each call reads the server afresh.
//
// Threading: blocking X round trips: call it off the GUI thread, on a thread
// that owns `connection` for the duration of the call.

#include <xcb/xcb.h>

#include <vector>

#include "base/types/expected.h"
#include "ui/display/display.h"

namespace display {

enum class RandrDisplayError {
  kNoConnection,  // The display could not be opened, or the connection broke.
  kNoRandr,       // The server lacks RandR 1.5.
};

const char* RandrDisplayErrorToString(RandrDisplayError error);

class RandrDisplaySource {
 public:
  // The active monitors of the connection's screen `screen`, in the
  // server's order except that the primary one comes first (the first one is
  // made primary when the server names none).
  static base::expected<std::vector<Display>, RandrDisplayError> Read(
      xcb_connection_t* connection, int screen);

  // Opens `display_name` (empty: $DISPLAY) for one read.
  static base::expected<std::vector<Display>, RandrDisplayError> ReadDisplay(
      const std::string& display_name);
};

}  // namespace display

#endif  // UI_DISPLAY_RANDR_DISPLAY_SOURCE_H_
