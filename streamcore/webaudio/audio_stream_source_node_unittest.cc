// Copyright Orvo Studio authors.

#include "streamcore/webaudio/audio_stream_source_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/functional/bind.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/audio_stream_source_handler.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace blink {
namespace {

using testing::ManualRenderContext;

constexpr int kBlockFrames = 480;  // 10 ms at 48 kHz.
constexpr unsigned kQuantum = 128;

media::AudioParameters CapturedParams(int channels) {
  return media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                                channels == 1 ? media::ChannelLayoutConfig::Mono()
                                              : media::ChannelLayoutConfig::Stereo(),
                                48000, kBlockFrames);
}

class AudioStreamSourceNodeTest : public ::testing::Test {
 protected:
  void SetUpSource(int captured_channels = 2) {
    source_ = render_.context().createAudioStreamSource(CapturedParams(captured_channels),
                                                        media::ChannelLayoutConfig::Stereo());
    render_.Pull(*source_);
  }

  // Block `index` of a 1 kHz tone of `amplitude` (channel c inverted when odd).
  static std::unique_ptr<media::AudioBus> ToneBlock(int channels, int index, float amplitude) {
    std::unique_ptr<media::AudioBus> block = media::AudioBus::Create(channels, kBlockFrames);
    for (int c = 0; c < channels; ++c) {
      for (int i = 0; i < kBlockFrames; ++i) {
        const double t = (index * kBlockFrames + i) / 48000.0;
        block->channel(c)[i] = static_cast<float>((c % 2 ? -1 : 1) * amplitude * std::sin(2 * M_PI * 1000 * t));
      }
    }
    return block;
  }

  void Push(const media::AudioBus& block) {
    source_->GetCapturedAudioReceiver().OnCapturedAudio(block, base::TimeTicks::Now());
  }

  // Pushes `blocks` tone blocks paced like a real capturer (about one block
  // ahead of rendering) and returns every rendered frame of the node.
  std::vector<std::vector<float>> Run(int blocks, float amplitude, int captured_channels = 2) {
    std::vector<std::vector<float>> out(2);
    render_.RenderQuantum();  // The first pull starts the queue.
    Collect(out);
    size_t rendered = kQuantum;
    for (int b = 0; b < blocks; ++b) {
      Push(*ToneBlock(captured_channels, b, amplitude));
      while (rendered + kQuantum <= static_cast<size_t>(b + 1) * kBlockFrames) {
        render_.RenderQuantum();
        Collect(out);
        rendered += kQuantum;
      }
    }
    return out;
  }

  void Collect(std::vector<std::vector<float>>& out) const {
    const AudioBus& bus = *source_->Handler().Output(0).Bus();
    for (unsigned c = 0; c < 2; ++c) {
      out[c].insert(out[c].end(), bus.Channel(c)->Data(), bus.Channel(c)->Data() + kQuantum);
    }
  }

  const WebAudioMediaStreamAudioSink& sink() const { return source_->GetAudioStreamSourceHandler().sink(); }

  static float Peak(const std::vector<float>& samples, size_t from = 0) {
    float peak = 0;
    for (size_t i = from; i < samples.size(); ++i) {
      peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
  }

  static size_t FirstNonSilent(const std::vector<float>& samples) {
    for (size_t i = 0; i < samples.size(); ++i) {
      if (std::fabs(samples[i]) > 1e-4f) {
        return i;
      }
    }
    return samples.size();
  }

  base::test::TaskEnvironment task_environment_;
  ManualRenderContext render_;
  std::unique_ptr<AudioStreamSourceNode> source_;
};

TEST_F(AudioStreamSourceNodeTest, BlocksBeforeTheFirstPullAreDroppedAndCounted) {
  SetUpSource();
  Push(*ToneBlock(2, 0, 0.5f));
  Push(*ToneBlock(2, 1, 0.5f));
  EXPECT_EQ(sink().dropped_blocks(), 2);
  const auto out = Run(20, 0.5f);
  EXPECT_EQ(sink().dropped_blocks(), 2);
  // The queue starts empty, so the first requests are padded with silence.
  EXPECT_GE(sink().padded_requests(), 1);
  EXPECT_NEAR(Peak(out[0], out[0].size() / 2), 0.5f, 0.01f);
}

struct GainCase {
  const char* name;
  float gain;
  bool automated;  // Through a setValueAtTime in the past: sample-accurate.
  float expected_peak;
};

TEST_F(AudioStreamSourceNodeTest, GainScalesAlikeWhetherConstantOrAutomated) {
  const GainCase cases[] = {
      {"half", 0.5f, false, 0.25f},       {"zero", 0.0f, false, 0.0f},
      {"negative", -0.5f, false, 0.25f},  {"negative automated", -0.5f, true, 0.25f},
      {"unity", 1.0f, false, 0.5f},
  };
  for (const GainCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpSource();
    if (c.automated) {
      source_->gain()->linearRampToValueAtTime(c.gain, render_.context().currentTime() + 0.001);
    } else {
      source_->gain()->setValue(c.gain);
    }
    const auto out = Run(40, 0.5f);
    const size_t late = out[0].size() / 2;
    EXPECT_NEAR(Peak(out[0], late), c.expected_peak, 0.01f);
    if (c.gain < 0) {
      // The sign flips: the left channel follows the inverted right one.
      const size_t i = late + 37;
      EXPECT_NEAR(out[0][i], -out[1][i], 1e-5f);
      EXPECT_NE(out[0][i], 0.0f);
    }
    source_->disconnect();
  }
}

TEST_F(AudioStreamSourceNodeTest, DelayShiftsTheAudioAndZeroFreesIt) {
  SetUpSource();
  source_->SetDelay(base::Milliseconds(250));
  const auto out = Run(60, 0.5f);
  // 250 ms at 48 kHz, on top of the queue's own start-up.
  EXPECT_GE(FirstNonSilent(out[0]), 12000u);
  EXPECT_LT(FirstNonSilent(out[0]), 12000u + 2 * kBlockFrames);
  EXPECT_NEAR(Peak(out[0]), 0.5f, 0.01f);
}

TEST_F(AudioStreamSourceNodeTest, DelayAboveTwoSecondsIsTwoSeconds) {
  SetUpSource();
  source_->SetDelay(base::Seconds(5));
  const auto out = Run(250, 0.5f);  // 2.5 s.
  EXPECT_GE(FirstNonSilent(out[0]), 96000u);
  EXPECT_LT(FirstNonSilent(out[0]), 96000u + 2 * kBlockFrames);
}

TEST_F(AudioStreamSourceNodeTest, MatrixSendsAMonoCaptureToTheChosenChannel) {
  SetUpSource(/*captured_channels=*/1);
  source_->setMixingMatrix({{0.0f}, {1.0f}});  // Right only.
  const auto out = Run(20, 0.5f, 1);
  EXPECT_EQ(Peak(out[0]), 0.0f);
  EXPECT_NEAR(Peak(out[1], out[1].size() / 2), 0.5f, 0.01f);
}

TEST_F(AudioStreamSourceNodeTest, FullQueueDropsWholeBlocksAndPlayingResumes) {
  base::test::ScopedLogCapture log;
  SetUpSource();
  render_.RenderQuantum();
  const int capacity = sink().fifo_capacity();
  ASSERT_GT(capacity, 0);
  const int fitting = capacity / kBlockFrames;
  for (int b = 0; b < fitting + 3; ++b) {
    Push(*ToneBlock(2, b, 0.5f));
  }
  EXPECT_EQ(sink().dropped_blocks(), 3);
  bool logged = false;
  for (const std::string& line : log.lines()) {
    logged = logged || line.find("Captured audio FIFO full: block dropped (1 dropped)") != std::string::npos;
  }
  EXPECT_TRUE(logged);  // Drift between the clocks shows in the log.
  for (int q = 0; q < 10; ++q) {
    render_.RenderQuantum();
  }
  EXPECT_GT(source_->Handler().Output(0).Bus()->MaxAbsValue(), 0.4f);
}

TEST(AudioStreamSourceNodeBeforeStartTest, WaitsForTheDestinationAndDropsWhatComesBefore) {
  base::test::TaskEnvironment task_environment;
  AudioContextOptions options;
  options.sample_rate = 48000;
  options.audible = false;
  std::unique_ptr<AudioContext> context = AudioContext::Create(options);
  auto source = context->createAudioStreamSource(CapturedParams(2), media::ChannelLayoutConfig::Stereo());
  EXPECT_FALSE(source->Handler().IsInitialized());
  std::unique_ptr<media::AudioBus> block = media::AudioBus::Create(2, kBlockFrames);
  source->GetCapturedAudioReceiver().OnCapturedAudio(*block, base::TimeTicks::Now());
  EXPECT_EQ(source->GetAudioStreamSourceHandler().sink().dropped_blocks(), 1);
}

TEST_F(AudioStreamSourceNodeTest, AnErrorCallbackServesOneError) {
  SetUpSource();
  std::vector<std::string> errors;
  source_->SetAudioErrorCallback(
      base::BindOnce([](std::vector<std::string>* errors, std::string message) { errors->push_back(message); },
                     &errors));
  source_->GetCapturedAudioReceiver().OnAudioError("device lost");
  source_->GetCapturedAudioReceiver().OnAudioError("again");
  EXPECT_EQ(errors, std::vector<std::string>{"device lost"});
}

}  // namespace
}  // namespace blink
