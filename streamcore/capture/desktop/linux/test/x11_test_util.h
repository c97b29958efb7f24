// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_LINUX_TEST_X11_TEST_UTIL_H_
#define STREAMCORE_CAPTURE_DESKTOP_LINUX_TEST_X11_TEST_UTIL_H_

// Small X helpers of the tests that make their own windows.

#include <xcb/xcb.h>

#include <cstdlib>

namespace streamcore::test {

// Waits until the server has handled every request sent so far.
inline void Sync(xcb_connection_t* connection) {
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

inline bool Viewable(xcb_connection_t* connection, xcb_window_t window) {
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, window), nullptr);
  const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
  free(reply);
  return viewable;
}

}  // namespace streamcore::test

#endif  // STREAMCORE_CAPTURE_DESKTOP_LINUX_TEST_X11_TEST_UTIL_H_
