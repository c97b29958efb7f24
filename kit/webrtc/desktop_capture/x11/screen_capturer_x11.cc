// Copyright Orvo Studio authors.
#include "modules/desktop_capture/x11/screen_capturer_x11.h"

#include <cstdlib>

#include "base/check.h"
#include "base/logging.h"
#include "base/time/time.h"

namespace webrtc {
namespace {

const xcb_screen_t* ScreenAt(xcb_connection_t* connection, int index) {
  auto it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; it.rem; xcb_screen_next(&it), ++i) {
    if (i == index) {
      return it.data;
    }
  }
  return nullptr;
}

}  // namespace

ScreenCapturerX11::ScreenCapturerX11(xcb_connection_t* connection, int default_screen)
    : connection_(connection) {
  CHECK(connection_);
  if (const xcb_screen_t* screen = ScreenAt(connection_, default_screen)) {
    root_ = screen->root;
    root_depth_ = screen->root_depth;
  }
}

ScreenCapturerX11::~ScreenCapturerX11() {
  image_.reset();
  xcb_disconnect(connection_);
}

void ScreenCapturerX11::Start(Callback* callback) {
  CHECK(callback);
  callback_ = callback;
}

bool ScreenCapturerX11::GetSourceList(SourceList* sources) {
  sources->clear();
  auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (; it.rem; xcb_screen_next(&it)) {
    sources->push_back(Source{static_cast<SourceId>(it.data->root), std::string()});
  }
  return true;
}

bool ScreenCapturerX11::SelectSource(SourceId id) {
  if (id == kFullDesktopScreenId) {
    return root_ != XCB_NONE;
  }
  auto it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (; it.rem; xcb_screen_next(&it)) {
    if (static_cast<SourceId>(it.data->root) == id) {
      root_ = it.data->root;
      root_depth_ = it.data->root_depth;
      image_.reset();
      return true;
    }
  }
  return false;
}

void ScreenCapturerX11::CaptureFrame() {
  CHECK(callback_);
  callback_->OnFrameCaptureStart();
  const base::TimeTicks start = base::TimeTicks::Now();
  if (root_ == XCB_NONE || xcb_connection_has_error(connection_)) {
    callback_->OnCaptureResult(Result::ERROR_PERMANENT, nullptr);
    return;
  }
  if (const std::string why = X11ShmImage::CheckPixelLayout(connection_, root_depth_);
      !why.empty()) {
    LOG(ERROR) << "Screen capture cannot read this display's pixels: " << why;
    callback_->OnCaptureResult(Result::ERROR_PERMANENT, nullptr);
    return;
  }
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr);
  if (!geometry) {
    callback_->OnCaptureResult(Result::ERROR_PERMANENT, nullptr);
    return;
  }
  const DesktopSize size(geometry->width, geometry->height);
  free(geometry);
  if (!image_ || !image_->size().equals(size)) {
    image_ = X11ShmImage::Create(connection_, size);
    if (!image_) {
      LOG(ERROR) << "Screen capture could not share memory with the X server";
      callback_->OnCaptureResult(Result::ERROR_PERMANENT, nullptr);
      return;
    }
  }
  if (!image_->Read(root_, /*force_opaque=*/true)) {
    callback_->OnCaptureResult(Result::ERROR_TEMPORARY, nullptr);
    return;
  }
  std::unique_ptr<DesktopFrame> frame = image_->CopyFrame();
  frame->set_capture_time_ms((base::TimeTicks::Now() - start).InMilliseconds());
  callback_->OnCaptureResult(Result::SUCCESS, std::move(frame));
}

}  // namespace webrtc
