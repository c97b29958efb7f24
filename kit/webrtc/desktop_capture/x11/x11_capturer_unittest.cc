// Copyright Orvo Studio authors.
// Runs under its own Xvfb and window manager (tests/tools/with-display).
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

#include "gtest/gtest.h"
#include "modules/desktop_capture/desktop_capturer.h"
#include "modules/desktop_capture/x11/screen_capturer_x11.h"
#include "modules/desktop_capture/x11/x11_shm_image.h"

namespace webrtc {
namespace {

class RecordingCallback : public DesktopCapturer::Callback {
 public:
  void OnCaptureResult(DesktopCapturer::Result result,
                       std::unique_ptr<DesktopFrame> frame) override {
    ++calls;
    last_result = result;
    last_frame = std::move(frame);
  }

  int calls = 0;
  DesktopCapturer::Result last_result = DesktopCapturer::Result::ERROR_TEMPORARY;
  std::unique_ptr<DesktopFrame> last_frame;
};

// Waits until the server has handled everything sent on `connection`.
void Sync(xcb_connection_t* connection) {
  free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

uint32_t PixelAt(const DesktopFrame& frame, int x, int y) {
  const uint8_t* p = frame.GetFrameDataAtPos(DesktopVector(x, y));
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A plain top-level window of one colour, mapped and managed.
class TestWindow {
 public:
  TestWindow(uint16_t width, uint16_t height, uint32_t rgb) {
    connection_ = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    const uint32_t values[] = {rgb};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 50, 60, width,
                      height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL, values);
    // The window manager reparents and maps it at its own pace; a map sent
    // while it is still taking over the screen can be lost, so it is sent
    // again until the window shows.
    for (int i = 0; i < 300 && !Viewable(); ++i) {
      xcb_map_window(connection_, window_);
      Sync(connection_);
      usleep(50'000);
    }
  }
  ~TestWindow() { xcb_disconnect(connection_); }

  bool Viewable() const {
    xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
        connection_, xcb_get_window_attributes(connection_, window_), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return viewable;
  }
  // Paints the background again: redirection starts from an unpainted pixmap.
  void Repaint() {
    xcb_clear_area(connection_, 0, window_, 0, 0, 0, 0);
    Sync(connection_);
  }
  void Destroy() {
    xcb_destroy_window(connection_, window_);
    Sync(connection_);
  }
  xcb_window_t id() const { return window_; }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = XCB_NONE;
};

TEST(X11CapturerTest, ScreenCaptureShowsTheRootBackgroundAtScreenSize) {
  ASSERT_EQ(system("xsetroot -solid '#00ff00'"), 0);
  xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(probe)).data;
  const DesktopSize screen_size(screen->width_in_pixels, screen->height_in_pixels);
  xcb_disconnect(probe);

  std::unique_ptr<DesktopCapturer> capturer =
      DesktopCapturer::CreateScreenCapturer(DesktopCaptureOptions::CreateDefault());
  ASSERT_TRUE(capturer);
  ASSERT_TRUE(capturer->SelectSource(ScreenCapturerX11::kFullDesktopScreenId));
  RecordingCallback callback;
  capturer->Start(&callback);
  capturer->CaptureFrame();

  ASSERT_EQ(callback.calls, 1);
  ASSERT_EQ(callback.last_result, DesktopCapturer::Result::SUCCESS);
  const DesktopFrame& frame = *callback.last_frame;
  EXPECT_EQ(frame.size(), screen_size);
  EXPECT_EQ(frame.stride(), screen_size.width() * 4);
  // Corners and centre away from openbox's (absent) panels: opaque green.
  for (auto [x, y] : {std::pair{0, 0}, {screen_size.width() - 1, screen_size.height() - 1},
                      {screen_size.width() / 2, screen_size.height() / 2}}) {
    EXPECT_EQ(PixelAt(frame, x, y), 0xff00ff00u) << x << "," << y;
  }
}

TEST(X11CapturerTest, ScreenCapturerRefusesAnIdThatIsNoRoot) {
  std::unique_ptr<DesktopCapturer> capturer =
      DesktopCapturer::CreateScreenCapturer(DesktopCaptureOptions::CreateDefault());
  ASSERT_TRUE(capturer);
  EXPECT_FALSE(capturer->SelectSource(12345));
}

TEST(X11CapturerTest, CapturerOnADisplayThatIsNotThereIsNotMade) {
  DesktopCaptureOptions options;
  options.set_x_display_name(":9999");
  EXPECT_FALSE(DesktopCapturer::CreateScreenCapturer(options));
  EXPECT_FALSE(DesktopCapturer::CreateWindowCapturer(options));
}

TEST(X11CapturerTest, WindowCaptureFollowsTheWindowAndReportsItsDestruction) {
  TestWindow window(400, 300, 0xff0000);
  ASSERT_TRUE(window.Viewable());
  std::unique_ptr<DesktopCapturer> capturer =
      DesktopCapturer::CreateWindowCapturer(DesktopCaptureOptions::CreateDefault());
  ASSERT_TRUE(capturer);
  // The window manager lists a window shortly after it maps it.
  bool listed = false;
  for (int i = 0; i < 3000 && !listed; ++i) {
    DesktopCapturer::SourceList sources;
    ASSERT_TRUE(capturer->GetSourceList(&sources));
    for (const auto& source : sources) {
      listed |= source.id == window.id();
    }
    if (!listed) {
      usleep(10'000);
    }
  }
  EXPECT_TRUE(listed);

  ASSERT_TRUE(capturer->SelectSource(window.id()));
  window.Repaint();
  RecordingCallback callback;
  capturer->Start(&callback);
  capturer->CaptureFrame();
  ASSERT_EQ(callback.last_result, DesktopCapturer::Result::SUCCESS);
  const DesktopFrame& frame = *callback.last_frame;
  EXPECT_EQ(frame.size(), DesktopSize(400, 300));
  EXPECT_EQ(PixelAt(frame, 0, 0), 0xffff0000u);
  EXPECT_EQ(PixelAt(frame, 399, 299), 0xffff0000u);
  EXPECT_GE(frame.top_left().x(), 0);

  window.Destroy();
  capturer->CaptureFrame();
  EXPECT_EQ(callback.calls, 2);
  EXPECT_EQ(callback.last_result, DesktopCapturer::Result::ERROR_PERMANENT);
  EXPECT_FALSE(callback.last_frame);
  // The capturer stays usable for its owner to stop: more requests answer
  // the same error rather than crash.
  capturer->CaptureFrame();
  EXPECT_EQ(callback.last_result, DesktopCapturer::Result::ERROR_PERMANENT);
}

TEST(X11CapturerTest, OnlyThirtyTwoBitLittleEndianPixelsAreReadAsIs) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // Xvfb offers 32 bits per pixel at depths 24 and 32, and 16 at depth 16.
  EXPECT_EQ(X11ShmImage::CheckPixelLayout(connection, 24), "");
  EXPECT_EQ(X11ShmImage::CheckPixelLayout(connection, 32), "");
  EXPECT_EQ(X11ShmImage::CheckPixelLayout(connection, 16), "depth 16 has 16 bits per pixel");
  EXPECT_EQ(X11ShmImage::CheckPixelLayout(connection, 7), "depth 7 has no pixmap format");
  xcb_disconnect(connection);
}

TEST(X11CapturerTest, WindowCapturerRefusesAWindowThatDoesNotExist) {
  std::unique_ptr<DesktopCapturer> capturer =
      DesktopCapturer::CreateWindowCapturer(DesktopCaptureOptions::CreateDefault());
  ASSERT_TRUE(capturer);
  EXPECT_FALSE(capturer->SelectSource(0x7ffffff0));
  EXPECT_FALSE(capturer->SelectSource(-5));
}

}  // namespace
}  // namespace webrtc
