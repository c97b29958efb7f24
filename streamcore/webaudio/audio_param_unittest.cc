// Copyright Orvo Studio authors.
#include "streamcore/webaudio/audio_param.h"

#include <gtest/gtest.h>

#include "base/synchronization/waitable_event.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_context.h"
#include "streamcore/webaudio/realtime_audio_destination_node.h"
#include "streamcore/webaudio/testing/test_nodes.h"

namespace blink {
namespace {

using testing::ConstantBurstNode;
using testing::ParamReaderNode;
using testing::RecordingNode;

class AudioParamTest : public ::testing::Test {
 protected:
  AudioParamTest() {
    AudioContextOptions options;
    options.sample_rate = 48000;
    options.audible = false;
    context_ = AudioContext::Create(options);
    context_->GetRealtimeAudioDestinationNode()->SetSinkDescriptor(
        WebAudioSinkDescriptor::Silent(),
        media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY, media::ChannelLayoutConfig::Stereo(),
                               48000, 480));
  }

  // Runs until `quanta` quanta went by.
  void RunQuanta(uint64_t quanta) {
    auto clock_source = ConstantBurstNode::Create(*context_, 0.1f, UINT64_MAX);
    auto clock = RecordingNode::Create(*context_);
    clock_source->connect(clock.get());
    clock->connect(context_->destination());
    base::WaitableEvent done;
    clock->recording_handler().set_hook([&done, quanta](uint64_t q) {
      if (q == quanta) {
        done.Signal();
      }
    });
    context_->Initialize();
    done.Wait();
    context_->Uninitialize();
  }

  base::test::TaskEnvironment task_environment_;
  std::unique_ptr<AudioContext> context_;
};

TEST_F(AudioParamTest, ConnectedOutputsModulateTheValue) {
  auto reader = ParamReaderNode::Create(*context_, 1.0);
  auto modulator = ConstantBurstNode::Create(*context_, 0.25f, UINT64_MAX);
  modulator->connect(reader->param());
  reader->connect(context_->destination());
  RunQuanta(20);
  const std::vector<float> values = reader->reader().first_values();
  ASSERT_GE(values.size(), 20u);
  EXPECT_FLOAT_EQ(values[10], 1.25f);  // Stereo 0.25 mixed down to mono, plus 1.
  modulator->disconnect(reader->param());
  EXPECT_DEATH(modulator->disconnect(reader->param()), "number_of_disconnections > 0");
}

TEST_F(AudioParamTest, AutomationFollowsTheTimelineAndValuesAreClamped) {
  base::test::ScopedLogCapture log(base::test::ScopedLogCapture::Part::kMessageTrimmed);
  auto reader = ParamReaderNode::Create(*context_, 0.0);
  reader->connect(context_->destination());
  AudioParam* param = reader->param();
  param->setValueAtTime(0.0f, 0)->linearRampToValueAtTime(1.0f, 128.0 * 100 / 48000);
  RunQuanta(150);
  const std::vector<float> values = reader->reader().first_values();
  ASSERT_GE(values.size(), 150u);
  EXPECT_NEAR(values[50], 0.5f, 1e-5);
  EXPECT_EQ(values[120], 1.0f);
  EXPECT_EQ(param->automationRate(), "a-rate");
  param->setAutomationRate("k-rate");
  EXPECT_EQ(param->automationRate(), "k-rate");
  param->setAutomationRate("fast");  // Unknown: nothing changes.
  EXPECT_EQ(param->automationRate(), "k-rate");

  scoped_refptr<AudioParam> pan = AudioParam::Create(*context_, AudioParamHandler::kParamTypeStereoPannerPan, 0,
                                                     AutomationRate::kAudio, AutomationRateMode::kVariable, -1, 1);
  pan->setValue(3.0f);
  EXPECT_EQ(pan->value(), 1.0f);
  EXPECT_TRUE(log.Contains("Value '3'is outside range for param 'value'."));
  EXPECT_EQ(pan->Handler().GetParamName(), "StereoPanner.pan");
}

}  // namespace
}  // namespace blink
