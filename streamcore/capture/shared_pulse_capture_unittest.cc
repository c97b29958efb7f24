// Copyright Orvo Studio authors.
#include "streamcore/capture/shared_pulse_capture.h"

#include <atomic>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/synchronization/waitable_event.h"
#include "base/test/task_environment.h"
#include "media/audio/pulse/test/private_pulse_server.h"
#include "media/base/audio_bus.h"
#include "media/base/channel_layout_config.h"
#include "streamcore/capture/pulse_input_device_delegate.h"

namespace streamcore {
namespace {

class CountingReceiver : public CapturedAudioReceiver {
 public:
  void OnCapturedAudio(const media::AudioBus&, base::TimeTicks) override {
    if (++blocks_ == 10)
      enough_.Signal();
  }
  void OnAudioError(const std::string&) override { ++errors_; }

  std::atomic<int> blocks_{0};
  std::atomic<int> errors_{0};
  base::WaitableEvent enough_;
};

std::optional<AudioErrorType> OpenNow(PulseInputDeviceDelegate& delegate) {
  std::optional<AudioErrorType> result = AudioErrorType::kAudioInputStopped;
  delegate.Open(base::BindOnce(
      [](std::optional<AudioErrorType>* out, std::optional<AudioErrorType> error) { *out = error; },
      &result));
  return result;
}

TEST(SharedPulseCaptureTest, TwoTracksOnOneDeviceShareOneCaptureAndBothHearIt) {
  base::test::TaskEnvironment task_environment;
  media::test::PrivatePulseServer server(
      {"module-null-sink sink_name=orvo_out rate=48000",
       "module-sine-source source_name=orvo_mic frequency=440 rate=48000"});
  ASSERT_TRUE(server.running());
  PulseInputDeviceDelegate first("orvo_mic", /*is_input=*/true);
  PulseInputDeviceDelegate second("orvo_mic", /*is_input=*/true);
  ASSERT_EQ(OpenNow(first), std::nullopt);
  ASSERT_EQ(OpenNow(second), std::nullopt);
  EXPECT_EQ(SharedPulseCapture::OpenCountForTesting(), 1);
  // One source output on the server for both.
  EXPECT_EQ(server.Pactl("list short source-outputs").find('\n'),
            server.Pactl("list short source-outputs").rfind('\n'));

  CountingReceiver a, b;
  first.Start(a, base::DoNothing());
  second.Start(b, base::DoNothing());
  a.enough_.Wait();
  b.enough_.Wait();
  first.Stop(base::DoNothing());
  second.Stop(base::DoNothing());
  first.Close(base::DoNothing());
  EXPECT_EQ(SharedPulseCapture::OpenCountForTesting(), 1);
  second.Close(base::DoNothing());
  EXPECT_EQ(SharedPulseCapture::OpenCountForTesting(), 0);
}

TEST(SharedPulseCaptureTest, AnUnknownDeviceFailsToOpen) {
  base::test::TaskEnvironment task_environment;
  media::test::PrivatePulseServer server;
  ASSERT_TRUE(server.running());
  PulseInputDeviceDelegate unknown("no_such_device", /*is_input=*/true);
  EXPECT_EQ(OpenNow(unknown), AudioErrorType::kFailedToOpenDevice);
  EXPECT_EQ(SharedPulseCapture::OpenCountForTesting(), 0);
}

}  // namespace
}  // namespace streamcore
