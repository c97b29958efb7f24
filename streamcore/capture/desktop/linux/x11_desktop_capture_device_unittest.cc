// Copyright Orvo Studio authors.
// Runs under its own Xvfb and window manager (tests/tools/with-display).
#include "streamcore/capture/desktop/linux/x11_desktop_capture_device.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/functional/bind.h"
#include "base/synchronization/lock.h"
#include "base/synchronization/waitable_event.h"
#include "base/test/task_environment.h"
#include "gtest/gtest.h"
#include "streamcore/capture/desktop/linux/test/x11_test_util.h"
#include "streamcore/capture/desktop/create_desktop_capture_device.h"
#include "streamcore/capture/video/test/recording_frame_receiver.h"
#include "streamcore/capture/video/video_capture_device_client.h"

namespace streamcore {
namespace {

using test::Sync;
using test::Viewable;

// Passes everything to a recording receiver under a lock (the device calls
// from its capture thread) and wakes the test on the first frame or error.
class SignallingReceiver final : public VideoFrameReceiver {
 public:
  SignallingReceiver(base::Lock* lock, test::ReceiverLog* log,
                     scoped_refptr<FormatChainRecorder> recorder, base::WaitableEvent* frame,
                     base::WaitableEvent* error)
      : lock_(lock), inner_(log, std::move(recorder)), frame_(frame), error_(error) {}

  void OnNewBuffer(int32_t id, SharedBufferRegion region) override {
    base::AutoLock hold(*lock_);
    inner_.OnNewBuffer(id, std::move(region));
  }
  void OnFrameReadyInBuffer(ReadyFrameInBuffer frame,
                            std::vector<ReadyFrameInBuffer> scaled) override {
    {
      base::AutoLock hold(*lock_);
      inner_.OnFrameReadyInBuffer(std::move(frame), std::move(scaled));
    }
    frame_->Signal();
  }
  void OnBufferRetired(int32_t id) override {
    base::AutoLock hold(*lock_);
    inner_.OnBufferRetired(id);
  }
  std::unique_ptr<FormatChainFrameRecording> BeginFrameChain() override {
    return inner_.BeginFrameChain();
  }
  std::unique_ptr<FormatChainSetupRecording> BeginSetupChain() override {
    return inner_.BeginSetupChain();
  }
  void OnError(VideoCaptureError error) override {
    {
      base::AutoLock hold(*lock_);
      inner_.OnError(error);
    }
    error_->Signal();
  }
  void OnFrameDropped(VideoCaptureFrameDropReason reason) override {
    base::AutoLock hold(*lock_);
    inner_.OnFrameDropped(reason);
  }
  void OnLog(const std::string& message) override {
    base::AutoLock hold(*lock_);
    inner_.OnLog(message);
  }
  void OnStarted() override {
    base::AutoLock hold(*lock_);
    inner_.OnStarted();
  }
  void OnStopped() override {
    base::AutoLock hold(*lock_);
    inner_.OnStopped();
  }

 private:
  base::Lock* const lock_;
  test::RecordingFrameReceiver inner_;
  base::WaitableEvent* const frame_;
  base::WaitableEvent* const error_;
};

class X11DesktopCaptureDeviceTest : public testing::Test {
 protected:
  std::unique_ptr<VideoCaptureDeviceClient> MakeClient() {
    return CreateVideoCaptureDeviceClient(
        6, std::make_unique<SignallingReceiver>(&lock_, &log_, recorder_, &frame_, &error_));
  }

  static VideoCaptureParams Params(float frame_rate) {
    VideoCaptureParams params;
    params.requested_format =
        VideoCaptureFormat(gfx::Size(1920, 1080), frame_rate, media::PIXEL_FORMAT_ARGB);
    return params;
  }

  base::test::TaskEnvironment env_;
  base::Lock lock_;
  test::ReceiverLog log_;
  scoped_refptr<FormatChainRecorder> recorder_ = base::MakeRefCounted<FormatChainRecorder>(
      env_.GetMainThreadTaskRunner(), base::BindRepeating([](FormatChainSnapshot) {}));
  base::WaitableEvent frame_;
  base::WaitableEvent error_;
};

TEST_F(X11DesktopCaptureDeviceTest, ScreenFramesArriveGreenAtTheScreenSize) {
  ASSERT_EQ(system("xsetroot -solid '#00ff00'"), 0);
  xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(probe)).data;
  const gfx::Size screen_size(screen->width_in_pixels, screen->height_in_pixels);
  xcb_disconnect(probe);

  CreateDesktopCaptureDeviceResult result = CreateDesktopCaptureDevice(
      DesktopMediaID(DesktopMediaID::TYPE_SCREEN, -1),
      desktop_capture::CreateDesktopCaptureOptions());
  ASSERT_TRUE(result.device);
  EXPECT_TRUE(result.caps.frame_rate);
  EXPECT_FALSE(result.caps.cursor);
  result.device->AllocateAndStart(Params(30.0f), MakeClient());
  frame_.Wait();
  {
    // The buffer is read while the device runs: stopping retires it.
    base::AutoLock hold(lock_);
    ASSERT_FALSE(log_.frames.empty());
    const ReadyFrameInBuffer& frame = log_.frames.front();
    EXPECT_EQ(frame.frame_info->coded_size, screen_size);
    EXPECT_EQ(frame.frame_info->pixel_format, media::PIXEL_FORMAT_ARGB);
    const std::vector<uint8_t> pixels = test::ReadBuffer(log_, frame.buffer_id, 8);
    EXPECT_EQ(pixels, (std::vector<uint8_t>{0x00, 0xff, 0x00, 0xff, 0x00, 0xff, 0x00, 0xff}));
    // The frame's chain says the display produced it, at the screen's size.
    ASSERT_FALSE(log_.delivered_chains.empty());
    const FormatChainSteps& chain = log_.delivered_chains.front();
    const auto produced = std::find_if(chain.begin(), chain.end(), [](const FormatChainStep& s) {
      return s.kind == FormatChainStepKind::kProduced &&
             s.component == FormatChainComponent::kDisplayBackend;
    });
    ASSERT_NE(produced, chain.end());
    EXPECT_EQ(produced->format.frame_size, screen_size);
    EXPECT_EQ(produced->format.pixel_format, media::PIXEL_FORMAT_ARGB);
  }
  result.device->StopAndDeAllocate();
}

TEST_F(X11DesktopCaptureDeviceTest, DestroyedWindowIsOneErrorAndCaptureStops) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t background[] = {0x3050a0};
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 20, 20, 400, 300, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                    background);
  // A map sent while the window manager is still taking over the screen can
  // be lost: send it again until the window shows.
  for (int i = 0; i < 300 && !Viewable(connection, window); ++i) {
    xcb_map_window(connection, window);
    Sync(connection);
    usleep(50'000);
  }

  CreateDesktopCaptureDeviceResult result = CreateDesktopCaptureDevice(
      DesktopMediaID(DesktopMediaID::TYPE_WINDOW, window),
      desktop_capture::CreateDesktopCaptureOptions());
  ASSERT_TRUE(result.device);
  result.device->AllocateAndStart(Params(30.0f), MakeClient());
  // An unmapped window is retried, so the frame comes once the window
  // manager has mapped it.
  frame_.Wait();
  {
    base::AutoLock hold(lock_);
    EXPECT_EQ(log_.frames.front().frame_info->coded_size, gfx::Size(400, 300));
  }
  xcb_destroy_window(connection, window);
  Sync(connection);
  error_.Wait();
  result.device->StopAndDeAllocate();
  xcb_disconnect(connection);

  base::AutoLock hold(lock_);
  int errors = 0;
  for (const std::string& event : log_.events) {
    errors += event.rfind("error 23", 0) == 0;
  }
  EXPECT_EQ(errors, 1);
}

TEST_F(X11DesktopCaptureDeviceTest, UnusableFrameRateIsAnErrorBeforeAnyCapture) {
  for (float rate : {0.0f, -1.0f, std::nanf("")}) {
    error_.Reset();
    CreateDesktopCaptureDeviceResult result = CreateDesktopCaptureDevice(
        DesktopMediaID(DesktopMediaID::TYPE_SCREEN, -1),
        desktop_capture::CreateDesktopCaptureOptions());
    result.device->AllocateAndStart(Params(rate), MakeClient());
    error_.Wait();
    result.device->StopAndDeAllocate();
  }
  base::AutoLock hold(lock_);
  EXPECT_TRUE(log_.frames.empty());
}

TEST(CreateDesktopCaptureDeviceTest, NoneSourceGivesNoDeviceAndNoCaps) {
  CreateDesktopCaptureDeviceResult result =
      CreateDesktopCaptureDevice(DesktopMediaID(), DesktopCaptureOptions::CreateDefault());
  EXPECT_FALSE(result.device);
  EXPECT_FALSE(result.caps.frame_rate || result.caps.sdr_white_level || result.caps.cursor);
}

}  // namespace
}  // namespace streamcore
