// Copyright Orvo Studio authors.

#include "streamcore/webaudio/audio_buffer_source_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "base/test/task_environment.h"
#include "streamcore/webaudio/audio_buffer_source_handler.h"
#include "streamcore/webaudio/audio_node_output.h"
#include "streamcore/webaudio/testing/manual_render_context.h"

namespace blink {
namespace {

using testing::ManualRenderContext;

constexpr unsigned kQuantum = 128;
constexpr double kRate = 48000;

// A mono buffer of `frames` frames holding 0.001 × (i + 1) at frame i.
scoped_refptr<AudioBuffer> Ramp(unsigned frames, float sample_rate) {
  scoped_refptr<AudioBuffer> buffer = AudioBuffer::Create(1, frames, sample_rate);
  float* data = buffer->getChannelData(0)->Data();
  for (unsigned i = 0; i < frames; ++i) {
    data[i] = 0.001f * static_cast<float>(i + 1);
  }
  return buffer;
}

double RampAt(double position) {
  return 0.001 * (position + 1);
}

struct SourceCase {
  const char* name;
  unsigned buffer_frames;
  float buffer_rate;
  // Sets the node up; `t0` is the context time of output frame 0.
  std::function<void(AudioBufferSourceNode&, double t0)> setup;
  unsigned quanta;
  // The expected sample at output frame k.
  std::function<double(size_t k)> expected;
};

class AudioBufferSourceNodeTest : public ::testing::Test {
 protected:
  // What the destination hears of the pulled sources (the left channel), or
  // with `own`, that node's own output while it plays. Once a source has
  // finished, the context lets it go and disables its outputs, so its own bus
  // is no longer rendered.
  std::vector<float> Render(unsigned quanta, const AudioNode* own = nullptr) {
    std::vector<float> out;
    for (unsigned q = 0; q < quanta; ++q) {
      const AudioBus& mix = render_.RenderQuantum();
      const AudioBus& bus = own ? *own->Handler().Output(0).Bus() : mix;
      out.insert(out.end(), bus.Channel(0)->Data(), bus.Channel(0)->Data() + kQuantum);
    }
    return out;
  }

  base::test::TaskEnvironment task_environment_;
  ManualRenderContext render_;
};

TEST_F(AudioBufferSourceNodeTest, PlaybackTable) {
  const double frame = 1 / kRate;
  const SourceCase cases[] = {
      {"128-frame loop plays seamlessly", 128, 48000,
       [](AudioBufferSourceNode& n, double) {
         n.setLoop(true);
         n.setLoopEnd(n.buffer()->duration());
         n.start();
       },
       6, [](size_t k) { return RampAt(k % 128); }},
      {"rate 0.5 interpolates halfway samples", 1000, 48000,
       [](AudioBufferSourceNode& n, double) {
         n.playbackRate()->setValue(0.5f);
         n.start();
       },
       4, [](size_t k) { return RampAt(k * 0.5); }},
      {"a 24 kHz buffer plays at half speed", 1000, 24000, [](AudioBufferSourceNode& n, double) { n.start(); }, 4,
       [](size_t k) { return RampAt(k * 0.5); }},
      {"detune 1200 doubles it back", 1000, 24000,
       [](AudioBufferSourceNode& n, double) {
         n.detune()->setValue(1200);
         n.start();
       },
       4, [](size_t k) { return RampAt(k); }},
      {"loop start after loop end loops the whole buffer", 200, 48000,
       [](AudioBufferSourceNode& n, double) {
         n.setLoop(true);
         n.setLoopStart(1.0);
         n.setLoopEnd(0.5);
         n.start();
       },
       5, [](size_t k) { return RampAt(k % 200); }},
      {"loop points 50..150 frames", 400, 48000,
       [frame](AudioBufferSourceNode& n, double) {
         n.setLoop(true);
         n.setLoopStart(50 * frame);
         n.setLoopEnd(150 * frame);
         n.start();
       },
       5, [](size_t k) { return RampAt(k < 150 ? k : 50 + (k - 150) % 100); }},
      {"start 10.5 frames in: silent before, then half-frame interpolation", 1000, 48000,
       [frame](AudioBufferSourceNode& n, double t0) { n.start(t0 + 10.5 * frame); }, 2,
       [](size_t k) { return k < 11 ? 0.0 : RampAt(k - 10.5); }},
      {"stop 100 frames in the second quantum", 1000, 48000,
       [frame](AudioBufferSourceNode& n, double t0) {
         n.start(t0);
         n.stop(t0 + 228 * frame);
       },
       4, [](size_t k) { return k < 228 ? RampAt(k) : 0.0; }},
      {"a non-looping source ends inside a quantum", 200, 48000,
       [](AudioBufferSourceNode& n, double) { n.start(); }, 3,
       [](size_t k) { return k < 200 ? RampAt(k) : 0.0; }},
      {"start(0, offset) plays from the offset", 1000, 48000,
       [frame](AudioBufferSourceNode& n, double) { n.start(0, 500 * frame); }, 3,
       [](size_t k) { return RampAt(500 + k); }},
      {"start(0, offset, duration) plays that long", 1000, 48000,
       [frame](AudioBufferSourceNode& n, double) { n.start(0, 500 * frame, 100 * frame); }, 2,
       [](size_t k) { return k < 100 ? RampAt(500 + k) : 0.0; }},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<AudioBufferSourceNode> source = render_.context().createBufferSource();
    source->setBuffer(Ramp(c.buffer_frames, c.buffer_rate));
    render_.Pull(*source);
    const double t0 = render_.context().currentTime();
    c.setup(*source, t0);
    const std::vector<float> out = Render(c.quanta);
    for (size_t k = 0; k < out.size(); ++k) {
      ASSERT_NEAR(out[k], c.expected(k), 1e-5) << "frame " << k;
    }
    source->disconnect();
  }
}

TEST_F(AudioBufferSourceNodeTest, StoppedAndEndedSourcesFinishAndStaySilent) {
  std::unique_ptr<AudioBufferSourceNode> source = render_.context().createBufferSource();
  source->setBuffer(Ramp(200, 48000));
  render_.Pull(*source);
  source->start();
  Render(3);
  EXPECT_EQ(source->GetAudioScheduledSourceHandler().GetPlaybackState(),
            AudioScheduledSourceHandler::FINISHED_STATE);
  EXPECT_FALSE(source->Handler().Output(0).IsEnabled());
  const std::vector<float> later = Render(2);
  for (float sample : later) {
    ASSERT_EQ(sample, 0.0f);
  }
}

TEST_F(AudioBufferSourceNodeTest, AnUninitialisedBufferPlaysSilence) {
  std::unique_ptr<AudioBufferSourceNode> source = render_.context().createBufferSource();
  source->setBuffer(AudioBuffer::CreateUninitialized(2, 128, 48000));
  render_.Pull(*source);
  source->setLoop(true);
  source->start();
  for (unsigned q = 0; q < 8; ++q) {
    render_.RenderQuantum();
    ASSERT_EQ(source->Handler().Output(0).Bus()->MaxAbsValue(), 0.0f) << q;
  }
  EXPECT_EQ(source->GetAudioScheduledSourceHandler().GetPlaybackState(), AudioScheduledSourceHandler::PLAYING_STATE);
}

TEST_F(AudioBufferSourceNodeTest, RatesAreClampedAndNegativeRatesHold) {
  std::unique_ptr<AudioBufferSourceNode> fast = render_.context().createBufferSource();
  fast->setBuffer(Ramp(48000, 48000));
  fast->playbackRate()->setValue(2000);
  render_.Pull(*fast);
  fast->start();
  const std::vector<float> out = Render(1, fast.get());
  EXPECT_NEAR(out[3], RampAt(3 * 1024), 1e-5);

  std::unique_ptr<AudioBufferSourceNode> held = render_.context().createBufferSource();
  held->setBuffer(Ramp(1000, 48000));
  held->playbackRate()->setValue(-1);
  render_.Pull(*held);
  held->start();
  const std::vector<float> still = Render(2, held.get());
  for (float sample : still) {
    ASSERT_NEAR(sample, RampAt(0), 1e-6);
  }
  EXPECT_EQ(held->GetAudioBufferSourceHandler().GetMinPlaybackRate(), 0.0);
}

}  // namespace
}  // namespace blink
