// Copyright Orvo Studio authors.
#include "modules/desktop_capture/x11/window_capturer_x11.h"

#include <xcb/composite.h>

#include <cstdlib>
#include <cstring>

#include "base/check.h"
#include "base/logging.h"
#include "base/time/time.h"

namespace webrtc {
namespace {

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
      nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
  free(reply);
  return atom;
}

// A property's value; empty when missing. Capped at 1 MiB of 32-bit units,
// more than any name or client list a window manager sets.
std::string ReadProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                         xcb_atom_t type) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, 1 << 18), nullptr);
  std::string value;
  if (reply) {
    value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                 static_cast<size_t>(xcb_get_property_value_length(reply)));
    free(reply);
  }
  return value;
}

}  // namespace

WindowCapturerX11::WindowCapturerX11(xcb_connection_t* connection, int default_screen)
    : connection_(connection) {
  CHECK(connection_);
  auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; it.rem; xcb_screen_next(&it), ++i) {
    if (i == default_screen) {
      root_ = it.data->root;
    }
  }
}

WindowCapturerX11::~WindowCapturerX11() {
  ReleaseWindow();
  xcb_disconnect(connection_);
}

void WindowCapturerX11::Start(Callback* callback) {
  CHECK(callback);
  callback_ = callback;
}

bool WindowCapturerX11::GetSourceList(SourceList* sources) {
  sources->clear();
  const xcb_atom_t utf8 = InternAtom(connection_, "UTF8_STRING");
  const xcb_atom_t net_wm_name = InternAtom(connection_, "_NET_WM_NAME");
  const std::string ids = ReadProperty(connection_, root_,
                                       InternAtom(connection_, "_NET_CLIENT_LIST"),
                                       XCB_ATOM_WINDOW);
  for (size_t offset = 0; offset + 4 <= ids.size(); offset += 4) {
    xcb_window_t window;
    std::memcpy(&window, ids.data() + offset, sizeof(window));
    sources->push_back(Source{static_cast<SourceId>(window),
                              ReadProperty(connection_, window, net_wm_name, utf8)});
  }
  return true;
}

bool WindowCapturerX11::SelectSource(SourceId id) {
  ReleaseWindow();
  if (id <= 0 || id > UINT32_MAX) {
    return false;
  }
  const auto window = static_cast<xcb_window_t>(id);
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window), nullptr);
  const bool input_only = attributes && attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY;
  free(attributes);
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
  if (!attributes || input_only || !geometry) {
    free(geometry);
    return false;
  }
  depth_ = geometry->depth;
  free(geometry);
  // Automatic redirection keeps the window on screen as before while the
  // server also keeps its contents in a pixmap we can read.
  if (xcb_generic_error_t* error = xcb_request_check(
          connection_, xcb_composite_redirect_window_checked(
                           connection_, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC))) {
    free(error);
    return false;
  }
  window_ = window;
  return true;
}

void WindowCapturerX11::ReleaseWindow() {
  image_.reset();
  if (pixmap_ != XCB_NONE) {
    xcb_free_pixmap(connection_, pixmap_);
    pixmap_ = XCB_NONE;
  }
  if (window_ != XCB_NONE) {
    // The window may be gone already; the server's error is harmless here.
    xcb_composite_unredirect_window(connection_, window_, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    window_ = XCB_NONE;
  }
  xcb_flush(connection_);
}

void WindowCapturerX11::Fail(Result result) {
  callback_->OnCaptureResult(result, nullptr);
}

void WindowCapturerX11::CaptureFrame() {
  CHECK(callback_);
  callback_->OnFrameCaptureStart();
  const base::TimeTicks start = base::TimeTicks::Now();
  if (window_ == XCB_NONE || xcb_connection_has_error(connection_)) {
    return Fail(Result::ERROR_PERMANENT);
  }
  if (const std::string why = X11ShmImage::CheckPixelLayout(connection_, depth_); !why.empty()) {
    LOG(ERROR) << "Window capture cannot read window " << window_ << ": " << why;
    return Fail(Result::ERROR_PERMANENT);
  }
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window_), nullptr);
  if (!geometry) {
    // The window was destroyed.
    return Fail(Result::ERROR_PERMANENT);
  }
  const DesktopSize size(geometry->width, geometry->height);
  free(geometry);
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      connection_, xcb_get_window_attributes(connection_, window_), nullptr);
  const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  free(attributes);
  if (!viewable) {
    // An unmapped window has no pixmap; it may come back.
    return Fail(Result::ERROR_TEMPORARY);
  }
  if (pixmap_ == XCB_NONE || !pixmap_size_.equals(size)) {
    if (pixmap_ != XCB_NONE) {
      xcb_free_pixmap(connection_, pixmap_);
    }
    pixmap_ = xcb_generate_id(connection_);
    if (xcb_generic_error_t* error = xcb_request_check(
            connection_,
            xcb_composite_name_window_pixmap_checked(connection_, window_, pixmap_))) {
      free(error);
      pixmap_ = XCB_NONE;
      return Fail(Result::ERROR_TEMPORARY);
    }
    pixmap_size_ = size;
  }
  if (!image_ || !image_->size().equals(size)) {
    image_ = X11ShmImage::Create(connection_, size);
    if (!image_) {
      LOG(ERROR) << "Window capture could not share memory with the X server";
      return Fail(Result::ERROR_PERMANENT);
    }
  }
  if (!image_->Read(pixmap_, /*force_opaque=*/depth_ != 32)) {
    return Fail(Result::ERROR_TEMPORARY);
  }
  std::unique_ptr<DesktopFrame> frame = image_->CopyFrame();
  xcb_translate_coordinates_reply_t* position = xcb_translate_coordinates_reply(
      connection_, xcb_translate_coordinates(connection_, window_, root_, 0, 0), nullptr);
  if (position) {
    frame->set_top_left(DesktopVector(position->dst_x, position->dst_y));
    free(position);
  }
  frame->set_capture_time_ms((base::TimeTicks::Now() - start).InMilliseconds());
  callback_->OnCaptureResult(Result::SUCCESS, std::move(frame));
}

}  // namespace webrtc
