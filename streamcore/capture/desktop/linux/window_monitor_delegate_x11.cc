// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/linux/window_monitor_delegate_x11.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/strings/string_util.h"

namespace streamcore {

namespace {

// Longest property read, in 32-bit units: far above any title or list.
constexpr uint32_t kMaxPropertyLength = 1 << 16;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  free(reply);
  return atom;
}

std::string ReadProperty(xcb_connection_t* connection,
                         xcb_window_t window,
                         xcb_atom_t property,
                         xcb_atom_t type) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, kMaxPropertyLength),
      nullptr);
  std::string value;
  if (reply && reply->type != XCB_ATOM_NONE) {
    const int length = xcb_get_property_value_length(reply);
    value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                 length > 0 ? static_cast<size_t>(length) : 0);
  }
  free(reply);
  return value;
}

std::vector<uint32_t> ReadCardinals(xcb_connection_t* connection,
                                    xcb_window_t window,
                                    xcb_atom_t property,
                                    xcb_atom_t type) {
  const std::string bytes = ReadProperty(connection, window, property, type);
  std::vector<uint32_t> values(bytes.size() / 4);
  if (!values.empty())
    memcpy(values.data(), bytes.data(), values.size() * 4);
  return values;
}

// The command name of `pid` ("/proc/PID/comm"), or empty.
std::string ProcessName(uint64_t pid) {
  if (pid == 0)
    return std::string();
  std::string name;
  if (!base::ReadFileToString(base::FilePath("/proc/" + std::to_string(pid) + "/comm"), &name))
    return std::string();
  return std::string(base::TrimWhitespaceASCII(name, base::TRIM_TRAILING));
}

struct Atoms {
  xcb_atom_t stacking, utf8, net_wm_name, pid, state, fullscreen, hidden;
};

}  // namespace

WindowMonitorDelegateX11::WindowMonitorDelegateX11() = default;

WindowMonitorDelegateX11::~WindowMonitorDelegateX11() {
  if (connection_)
    xcb_disconnect(connection_);
}

bool WindowMonitorDelegateX11::EnsureConnection() {
  if (connection_ && !xcb_connection_has_error(connection_))
    return true;
  if (connection_)
    xcb_disconnect(connection_);
  connection_ = nullptr;
  if (!getenv("DISPLAY"))
    return false;
  int screen_number = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screen_number);
  if (xcb_connection_has_error(connection)) {
    xcb_disconnect(connection);
    return false;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screen_number && screens.rem; ++i)
    xcb_screen_next(&screens);
  connection_ = connection;
  root_ = screens.data->root;
  return true;
}

void WindowMonitorDelegateX11::RefreshWindows(WindowMap& cache) {
  if (!EnsureConnection()) {
    cache.clear();
    return;
  }
  const Atoms atoms{Atom(connection_, "_NET_CLIENT_LIST_STACKING"),
                    Atom(connection_, "UTF8_STRING"),
                    Atom(connection_, "_NET_WM_NAME"),
                    Atom(connection_, "_NET_WM_PID"),
                    Atom(connection_, "_NET_WM_STATE"),
                    Atom(connection_, "_NET_WM_STATE_FULLSCREEN"),
                    Atom(connection_, "_NET_WM_STATE_HIDDEN")};
  const std::vector<uint32_t> stacking =
      ReadCardinals(connection_, root_, atoms.stacking, XCB_ATOM_WINDOW);
  const base::TimeTicks now = base::TimeTicks::Now();

  std::set<int64_t> listed;
  for (size_t layer = 0; layer < stacking.size(); ++layer) {
    const xcb_window_t window = stacking[layer];
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (!geometry)
      continue;  // Gone between the list and this read.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);

    listed.insert(window);
    scoped_refptr<WindowState>& state = cache[window];
    if (!state) {
      const std::vector<uint32_t> pid =
          ReadCardinals(connection_, window, atoms.pid, XCB_ATOM_CARDINAL);
      const uint64_t process_id = pid.empty() ? 0 : pid.front();
      // WM_CLASS holds the instance and the class, each NUL-terminated.
      const std::string wm_class =
          ReadProperty(connection_, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
      const size_t split = wm_class.find('\0');
      std::string class_name = split == std::string::npos ? wm_class : wm_class.substr(split + 1);
      if (!class_name.empty() && class_name.back() == '\0')
        class_name.pop_back();
      state = base::MakeRefCounted<WindowState>(window, process_id, ProcessName(process_id),
                                                class_name);
    }
    state->ResetChanged();
    std::string title = ReadProperty(connection_, window, atoms.net_wm_name, atoms.utf8);
    if (title.empty())
      title = ReadProperty(connection_, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    bool fullscreen = false;
    bool hidden = false;
    for (uint32_t atom : ReadCardinals(connection_, window, atoms.state, XCB_ATOM_ATOM)) {
      fullscreen |= atom == atoms.fullscreen;
      hidden |= atom == atoms.hidden;
    }
    state->layer = static_cast<int32_t>(layer);
    state->visible = viewable && !hidden;
    state->minimized = hidden;
    // One X screen: a window on it lies on the screen its root names.
    const int64_t screen = viewable ? static_cast<int64_t>(root_) : 0;
    if (state->ExchangeFullscreen(fullscreen) != fullscreen)
      state->SetChanged();
    if (state->ExchangeScreenId(screen) != screen)
      state->SetChanged();
    state->SetWindowTitle(title);
    state->last_updated = now;
    state->SetSize(geometry->width, geometry->height);
    free(geometry);
  }
  std::erase_if(cache, [&](const auto& entry) { return !listed.contains(entry.first); });
}

std::unique_ptr<WindowMonitorDelegate> CreateWindowMonitorDelegate() {
  return std::make_unique<WindowMonitorDelegateX11>();
}

}  // namespace streamcore
