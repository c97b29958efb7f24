// Copyright Orvo Studio authors.
#include "ui/display/randr_display_source.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "ui/display/stable_display_id.h"

namespace display {
namespace {

std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
  xcb_get_atom_name_reply_t* reply =
      xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr);
  std::string name;
  if (reply) {
    name.assign(xcb_get_atom_name_name(reply),
                static_cast<size_t>(xcb_get_atom_name_name_length(reply)));
    free(reply);
  }
  return name;
}

std::vector<uint8_t> OutputEdid(xcb_connection_t* connection, xcb_randr_output_t output,
                                xcb_atom_t edid_atom) {
  std::vector<uint8_t> edid;
  if (edid_atom == XCB_NONE) {
    return edid;
  }
  // 128 32-bit units: the base block and three extension blocks are plenty;
  // only the base block names the panel.
  xcb_randr_get_output_property_reply_t* reply = xcb_randr_get_output_property_reply(
      connection,
      xcb_randr_get_output_property(connection, output, edid_atom, XCB_ATOM_ANY, 0, 128, 0, 0),
      nullptr);
  if (reply) {
    if (reply->format == 8) {
      const uint8_t* data = xcb_randr_get_output_property_data(reply);
      edid.assign(data, data + xcb_randr_get_output_property_data_length(reply));
    }
    free(reply);
  }
  return edid;
}

}  // namespace

const char* RandrDisplayErrorToString(RandrDisplayError error) {
  switch (error) {
    case RandrDisplayError::kNoConnection:
      return "no X connection";
    case RandrDisplayError::kNoRandr:
      return "the X server lacks RandR 1.5";
  }
  return "unknown";
}

// static
base::expected<std::vector<Display>, RandrDisplayError> RandrDisplaySource::Read(
    xcb_connection_t* connection, int screen_index) {
  if (!connection || xcb_connection_has_error(connection)) {
    return base::unexpected(RandrDisplayError::kNoConnection);
  }
  const xcb_screen_t* screen = nullptr;
  auto it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; it.rem; xcb_screen_next(&it), ++i) {
    if (i == screen_index) {
      screen = it.data;
    }
  }
  if (!screen) {
    return base::unexpected(RandrDisplayError::kNoConnection);
  }
  xcb_randr_query_version_reply_t* version = xcb_randr_query_version_reply(
      connection, xcb_randr_query_version(connection, 1, 5), nullptr);
  const bool has_monitors =
      version && (version->major_version > 1 ||
                  (version->major_version == 1 && version->minor_version >= 5));
  free(version);
  if (!has_monitors) {
    return base::unexpected(RandrDisplayError::kNoRandr);
  }
  static constexpr char kEdid[] = "EDID";
  xcb_intern_atom_reply_t* edid_reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 1, sizeof(kEdid) - 1, kEdid), nullptr);
  const xcb_atom_t edid_atom = edid_reply ? edid_reply->atom : XCB_NONE;
  free(edid_reply);

  xcb_randr_get_monitors_reply_t* monitors = xcb_randr_get_monitors_reply(
      connection, xcb_randr_get_monitors(connection, screen->root, 1), nullptr);
  if (!monitors) {
    return base::unexpected(RandrDisplayError::kNoConnection);
  }
  std::vector<Display> displays;
  for (auto m = xcb_randr_get_monitors_monitors_iterator(monitors); m.rem;
       xcb_randr_monitor_info_next(&m)) {
    const xcb_randr_monitor_info_t* info = m.data;
    const std::string name = AtomName(connection, info->name);
    std::span<const xcb_randr_output_t> outputs(xcb_randr_monitor_info_outputs(m.data),
                                                xcb_randr_monitor_info_outputs_length(m.data));
    // A monitor made with `xrandr --setmonitor` may have no output: its name
    // atom is then the only handle the server gives.
    const int64_t id = outputs.empty() ? info->name : outputs.front();
    Display display(id, gfx::Rect(info->x, info->y, info->width, info->height));
    display.set_label(name);
    display.set_is_primary(info->primary != 0);
    const std::vector<uint8_t> edid =
        outputs.empty() ? std::vector<uint8_t>() : OutputEdid(connection, outputs.front(), edid_atom);
    display.set_unique_id(StableDisplayId(edid, name));
    displays.push_back(std::move(display));
  }
  free(monitors);
  // Callers take the first display as the primary one. A server where no
  // monitor was made primary (Xvfb, many single-head setups) gets its first.
  auto primary = std::find_if(displays.begin(), displays.end(),
                              [](const Display& d) { return d.is_primary(); });
  if (primary == displays.end()) {
    if (!displays.empty()) {
      displays.front().set_is_primary(true);
    }
  } else {
    std::rotate(displays.begin(), primary, primary + 1);
  }
  return displays;
}

// static
base::expected<std::vector<Display>, RandrDisplayError> RandrDisplaySource::ReadDisplay(
    const std::string& display_name) {
  int screen = 0;
  xcb_connection_t* connection =
      xcb_connect(display_name.empty() ? nullptr : display_name.c_str(), &screen);
  auto result = Read(connection, screen);
  xcb_disconnect(connection);
  return result;
}

}  // namespace display
