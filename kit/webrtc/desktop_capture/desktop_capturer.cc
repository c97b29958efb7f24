// Copyright Orvo Studio authors.
#include "modules/desktop_capture/desktop_capturer.h"

#include <xcb/composite.h>
#include <xcb/shm.h>

#include <cstdlib>

#include "base/logging.h"
#include "modules/desktop_capture/x11/screen_capturer_x11.h"
#include "modules/desktop_capture/x11/window_capturer_x11.h"

namespace webrtc {
namespace {

enum class NeedsComposite { kNo, kYes };

// Each capturer gets its own connection: its round trips then never queue
// behind another thread's requests.
xcb_connection_t* Connect(const DesktopCaptureOptions& options, NeedsComposite composite,
                          int* default_screen) {
  const std::string& name = options.x_display_name();
  xcb_connection_t* connection = xcb_connect(name.empty() ? nullptr : name.c_str(),
                                             default_screen);
  if (xcb_connection_has_error(connection)) {
    LOG(ERROR) << "Desktop capture could not open X display \"" << name << "\"";
    xcb_disconnect(connection);
    return nullptr;
  }
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  bool usable = shm && shm->present;
  if (usable && composite == NeedsComposite::kYes) {
    const xcb_query_extension_reply_t* ext =
        xcb_get_extension_data(connection, &xcb_composite_id);
    xcb_composite_query_version_reply_t* version = xcb_composite_query_version_reply(
        connection, xcb_composite_query_version(connection, 0, 2), nullptr);
    // NameWindowPixmap arrived in Composite 0.2.
    usable = ext && ext->present && version &&
             (version->major_version > 0 || version->minor_version >= 2);
    free(version);
  }
  if (!usable) {
    LOG(ERROR) << "Desktop capture needs the X extensions MIT-SHM"
               << (composite == NeedsComposite::kYes ? " and Composite" : "");
    xcb_disconnect(connection);
    return nullptr;
  }
  return connection;
}

}  // namespace

DesktopCapturer::~DesktopCapturer() = default;

// static
std::unique_ptr<DesktopCapturer> DesktopCapturer::CreateScreenCapturer(
    const DesktopCaptureOptions& options) {
  int screen = 0;
  xcb_connection_t* connection = Connect(options, NeedsComposite::kNo, &screen);
  if (!connection) {
    return nullptr;
  }
  return std::make_unique<ScreenCapturerX11>(connection, screen);
}

// static
std::unique_ptr<DesktopCapturer> DesktopCapturer::CreateWindowCapturer(
    const DesktopCaptureOptions& options) {
  int screen = 0;
  xcb_connection_t* connection = Connect(options, NeedsComposite::kYes, &screen);
  if (!connection) {
    return nullptr;
  }
  return std::make_unique<WindowCapturerX11>(connection, screen);
}

}  // namespace webrtc
