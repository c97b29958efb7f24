// Copyright Orvo Studio authors.

#include "streamcore/webaudio/audio_buffer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "streamcore/webaudio/platform/audio/audio_bus.h"

namespace blink {
namespace {

struct CreateCase {
  unsigned channels;
  unsigned frames;
  float rate;
  bool valid;
};

TEST(AudioBufferTest, CreationLimits) {
  const CreateCase cases[] = {
      {2, 0, 48000, false},  {0, 128, 48000, false}, {33, 128, 48000, false},
      {2, 128, 2999, false}, {32, 1, 768000, true},  {2, 128, 3000, true},
  };
  for (const CreateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.channels << " channels, " << c.frames << " frames, " << c.rate << " Hz");
    EXPECT_EQ(AudioBuffer::Create(c.channels, c.frames, c.rate) != nullptr, c.valid);
    EXPECT_EQ(AudioBuffer::CreateUninitialized(c.channels, c.frames, c.rate) != nullptr, c.valid);
  }
}

TEST(AudioBufferTest, AnUninitialisedBufferReportsSizeZeroButHoldsSilence) {
  scoped_refptr<AudioBuffer> buffer = AudioBuffer::CreateUninitialized(2, 4096, 48000);
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->getChannelData(0)->size(), 0u);
  // What a source reads: `length` frames of the shared storage, all silent.
  std::unique_ptr<SharedAudioBuffer> shared = buffer->CreateSharedAudioBuffer();
  for (unsigned c = 0; c < 2; ++c) {
    for (unsigned i = 0; i < shared->length(); ++i) {
      ASSERT_EQ(shared->ChannelData(c)[i], 0.0f) << c << " " << i;
    }
  }
  scoped_refptr<Float32Array> destination = Float32Array::Create(16);
  destination->Data()[0] = 7;
  buffer->copyFromChannel(destination, 0);
  EXPECT_EQ(destination->Data()[0], 7.0f);  // Nothing moved from a size-0 channel.
}

TEST(AudioBufferTest, CopiesStopAtTheEndOfTheChannel) {
  scoped_refptr<AudioBuffer> buffer = AudioBuffer::Create(1, 10, 48000);
  scoped_refptr<Float32Array> source = Float32Array::Create(4);
  for (int i = 0; i < 4; ++i) {
    source->Data()[i] = static_cast<float>(i + 1);
  }
  buffer->copyToChannel(source, 0, 8);  // Only 2 fit.
  const float* channel = buffer->getChannelData(0)->Data();
  EXPECT_EQ(channel[7], 0.0f);
  EXPECT_EQ(channel[8], 1.0f);
  EXPECT_EQ(channel[9], 2.0f);

  scoped_refptr<Float32Array> destination = Float32Array::Create(5);
  buffer->copyFromChannel(destination, 0, 8);  // Only the 2 left.
  EXPECT_EQ(destination->Data()[0], 1.0f);
  EXPECT_EQ(destination->Data()[1], 2.0f);
  EXPECT_EQ(destination->Data()[2], 0.0f);
  destination->Data()[0] = 9;
  buffer->copyFromChannel(destination, 0, 10);  // At the end: nothing.
  EXPECT_EQ(destination->Data()[0], 9.0f);
}

TEST(AudioBufferTest, FromABusAndSharedWithTheRenderSide) {
  scoped_refptr<AudioBus> bus = AudioBus::Create(2, 64);
  bus->SetSampleRate(44100);
  for (unsigned i = 0; i < 64; ++i) {
    bus->Channel(0)->MutableData()[i] = 0.01f * i;
    bus->Channel(1)->MutableData()[i] = -0.01f * i;
  }
  scoped_refptr<AudioBuffer> buffer = AudioBuffer::CreateFromAudioBus(bus.get());
  ASSERT_TRUE(buffer);
  EXPECT_EQ(buffer->sampleRate(), 44100.0f);
  EXPECT_NEAR(buffer->duration(), 64 / 44100.0, 1e-12);
  std::unique_ptr<SharedAudioBuffer> shared = buffer->CreateSharedAudioBuffer();
  EXPECT_FLOAT_EQ(shared->ChannelData(1)[10], -0.1f);
  buffer->getChannelData(1)->Data()[10] = 0.5f;  // Later writes are heard.
  EXPECT_EQ(shared->ChannelData(1)[10], 0.5f);
  shared->Zero();
  EXPECT_EQ(buffer->getChannelData(0)->Data()[63], 0.0f);
  EXPECT_FALSE(AudioBuffer::CreateFromAudioBus(nullptr));
}

}  // namespace
}  // namespace blink
