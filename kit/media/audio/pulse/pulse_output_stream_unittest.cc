// Copyright Orvo Studio authors.
#include "media/audio/pulse/pulse_output_stream.h"

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/synchronization/waitable_event.h"
#include "media/audio/pulse/test/private_pulse_server.h"
#include "media/base/audio_bus.h"

namespace media {
namespace {

using test::PrivatePulseServer;

const AudioParameters kParams(AudioParameters::AUDIO_PCM_LOW_LATENCY,
                              ChannelLayoutConfig::Stereo(),
                              48000,
                              480);

class CountingCallback : public AudioRendererSink::RenderCallback {
 public:
  int Render(base::TimeDelta, base::TimeTicks, const AudioGlitchInfo&, AudioBus* dest) override {
    EXPECT_EQ(dest->frames(), 480);
    EXPECT_EQ(dest->channels(), 2);
    for (int i = 0; i < dest->frames(); ++i) {
      dest->channel(0)[i] = dest->channel(1)[i] = 0.25f;
    }
    if (++renders_ == 20) {
      enough_.Signal();
    }
    return dest->frames();
  }
  void OnRenderError() override { ++errors_; }

  std::atomic<int> renders_{0};
  std::atomic<int> errors_{0};
  base::WaitableEvent enough_;
};

TEST(PulseAudioOutputStreamTest, PlaysOnAPrivateServer) {
  PrivatePulseServer server;
  ASSERT_TRUE(server.running());
  CountingCallback callback;
  std::unique_ptr<PulseAudioOutputStream> stream =
      PulseAudioOutputStream::Open("test_sink", kParams, &callback, base::Seconds(5));
  ASSERT_TRUE(stream);
  stream->Play();
  callback.enough_.Wait();
  stream->Pause();
  stream.reset();  // No callback after this.
  EXPECT_EQ(callback.errors_, 0);
}

TEST(PulseAudioOutputStreamTest, FailsWithoutAServerOrSink) {
  CountingCallback callback;
  setenv("PULSE_SERVER", "unix:/nonexistent", 1);
  EXPECT_FALSE(PulseAudioOutputStream::Open("", kParams, &callback, base::Seconds(2)));
  unsetenv("PULSE_SERVER");
  PrivatePulseServer server;
  ASSERT_TRUE(server.running());
  EXPECT_FALSE(PulseAudioOutputStream::Open("no_such_sink", kParams, &callback, base::Seconds(5)));
  EXPECT_FALSE(PulseAudioOutputStream::Open("", AudioParameters(), &callback, base::Seconds(5)));
  EXPECT_EQ(callback.renders_, 0);
}

}  // namespace
}  // namespace media
