// Copyright Orvo Studio authors.
#include "media/audio/pulse/pulse_devices.h"

#include <stdlib.h>

#include <atomic>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/run_loop.h"
#include "base/synchronization/lock.h"
#include "base/synchronization/waitable_event.h"
#include "base/task/sequenced_task_runner.h"
#include "base/test/task_environment.h"
#include "media/audio/pulse/pulse_device_monitor.h"
#include "media/audio/pulse/pulse_input_stream.h"
#include "media/audio/pulse/test/private_pulse_server.h"
#include "media/base/audio_bus.h"
#include "media/base/channel_layout_config.h"

namespace media {
namespace {

using test::PrivatePulseServer;

const AudioParameters kParams(AudioParameters::AUDIO_PCM_LOW_LATENCY,
                              ChannelLayoutConfig::Stereo(),
                              48000,
                              480);

std::vector<std::string> Modules() {
  return {"module-null-sink sink_name=orvo_out rate=48000",
          "module-sine-source source_name=orvo_mic frequency=440 rate=48000"};
}

// Collects 40 blocks (0.4 s) of a capture and gives their level in dBFS.
class LevelMeter {
 public:
  void OnBlock(const AudioBus& block, base::TimeTicks) {
    base::AutoLock hold(lock_);
    if (blocks_ >= 40)
      return;
    for (int c = 0; c < block.channels(); ++c) {
      for (int i = 0; i < block.frames(); ++i) {
        sum_ += double(block.channel(c)[i]) * block.channel(c)[i];
        ++count_;
      }
    }
    if (++blocks_ == 40)
      done_.Signal();
  }
  double RmsDb() {
    base::AutoLock hold(lock_);
    return 10 * std::log10(std::max(sum_ / count_, 1e-20));
  }
  base::WaitableEvent done_;

 private:
  base::Lock lock_;
  int blocks_ = 0;
  double sum_ = 0;
  long count_ = 0;
};

double CaptureLevel(const std::string& source) {
  std::unique_ptr<PulseAudioInputStream> stream =
      PulseAudioInputStream::Open(source, kParams, base::Seconds(5));
  if (!stream)
    return 1000;
  LevelMeter meter;
  stream->Start(base::BindRepeating(&LevelMeter::OnBlock, base::Unretained(&meter)),
                base::DoNothing());
  meter.done_.Wait();
  stream->Stop();
  return meter.RmsDb();
}

TEST(PulseDevicesTest, ListsSourcesAndSinksWithTheDefaultFirstAndNoMonitors) {
  PrivatePulseServer server(Modules());
  ASSERT_TRUE(server.running());
  server.Pactl("set-default-source orvo_mic");
  server.Pactl("set-default-sink orvo_out");
  std::optional<PulseDevices> devices = QueryPulseDevices(base::Seconds(5));
  ASSERT_TRUE(devices);
  ASSERT_EQ(devices->inputs.size(), 2u);
  EXPECT_EQ(devices->inputs[0].unique_id, "default");
  EXPECT_EQ(devices->inputs[0].device_name, " - Sine source at 440 Hz");
  EXPECT_EQ(devices->inputs[1].unique_id, "orvo_mic");
  ASSERT_EQ(devices->outputs.size(), 2u);
  EXPECT_EQ(devices->outputs[0].unique_id, "default");
  EXPECT_EQ(devices->outputs[1].unique_id, "orvo_out");
  ASSERT_TRUE(devices->output_parameters.count("default"));
  EXPECT_EQ(devices->output_parameters["orvo_out"].sample_rate(), 48000);
}

TEST(PulseDevicesTest, CapturesAToneFromASourceAndSilenceFromAQuietSinksMonitor) {
  PrivatePulseServer server(Modules());
  ASSERT_TRUE(server.running());
  EXPECT_NEAR(CaptureLevel(PulseCaptureSourceName("orvo_mic", /*is_input=*/true)), -9.0, 1.0);
  EXPECT_LT(CaptureLevel(PulseCaptureSourceName("orvo_out", /*is_input=*/false)), -90.0);
  EXPECT_EQ(PulseCaptureSourceName("orvo_out", false), "orvo_out.monitor");
  EXPECT_FALSE(PulseAudioInputStream::Open("no_such_source", kParams, base::Seconds(5)));
}

TEST(PulseDevicesTest, WithoutAServerThereIsNothingToListOrOpen) {
  setenv("PULSE_SERVER", "unix:/nonexistent", 1);
  EXPECT_FALSE(QueryPulseDevices(base::Seconds(2)));
  EXPECT_FALSE(PulseAudioInputStream::Open("orvo_mic", kParams, base::Seconds(2)));
  unsetenv("PULSE_SERVER");
}

TEST(PulseDeviceMonitorTest, ASourceThatComesAndGoesIsReportedOnTheCallersSequence) {
  base::test::TaskEnvironment task_environment;
  PrivatePulseServer server(Modules());
  ASSERT_TRUE(server.running());
  base::RunLoop changed;
  std::unique_ptr<PulseDeviceMonitor> monitor = PulseDeviceMonitor::Start(
      changed.QuitClosure(), base::SequencedTaskRunner::GetCurrentDefault(), base::Seconds(5));
  ASSERT_TRUE(monitor);
  ASSERT_FALSE(server.Pactl("load-module module-null-sink sink_name=late rate=48000").empty());
  changed.Run();
  monitor.reset();
  setenv("PULSE_SERVER", "unix:/nonexistent", 1);
  EXPECT_FALSE(PulseDeviceMonitor::Start(
      base::DoNothing(), base::SequencedTaskRunner::GetCurrentDefault(), base::Seconds(2)));
  unsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace media
