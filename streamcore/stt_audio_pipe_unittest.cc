// Copyright Orvo Studio authors.
#include "streamcore/stt_audio_pipe.h"

#include <vector>

#include <gtest/gtest.h>

namespace streamcore {
namespace {

std::vector<float> Ramp(float start) {
  std::vector<float> v(128);
  for (int i = 0; i < 128; ++i) {
    v[i] = start + i;
  }
  return v;
}

TEST(SttAudioPipeTest, WritesInterleaveAndMonoIsDuplicated) {
  auto pipe = base::MakeRefCounted<SttAudioPipe>(base::TimeTicks() + base::Seconds(1));
  auto gate = base::MakeRefCounted<SttCaptureGate>();
  const std::vector<float> left = Ramp(0), right = Ramp(1000);
  const base::TimeTicks t = base::TimeTicks() + base::Seconds(2);
  EXPECT_TRUE(pipe->TryWrite(left.data(), right.data(), 128, t, *gate));
  EXPECT_TRUE(pipe->TryWrite(left.data(), nullptr, 128, t + base::Milliseconds(3), *gate));
  std::vector<SttAudioPipe::Chunk> chunks;
  EXPECT_EQ(pipe->Drain([&](const SttAudioPipe::Chunk& c) { chunks.push_back(c); }), 2u);
  EXPECT_EQ(chunks[0].samples[2 * 5], 5.0f);
  EXPECT_EQ(chunks[0].samples[2 * 5 + 1], 1005.0f);
  EXPECT_EQ(chunks[1].samples[2 * 7 + 1], 7.0f);
  EXPECT_EQ(chunks[1].capture_time, t + base::Milliseconds(3));
  EXPECT_EQ(pipe->Drain([](const SttAudioPipe::Chunk&) {}), 0u);
}

TEST(SttAudioPipeTest, RefusalsAndRecovery) {
  struct Case {
    const char* what;
    int frames;
    bool null_left;
    bool overflows;
  };
  const Case cases[] = {{"wrong size", 64, false, true}, {"no left", 128, true, true}};
  for (const Case& c : cases) {
    auto pipe = base::MakeRefCounted<SttAudioPipe>(base::TimeTicks() + base::Seconds(1));
    auto gate = base::MakeRefCounted<SttCaptureGate>();
    const std::vector<float> left = Ramp(0);
    EXPECT_FALSE(pipe->TryWrite(c.null_left ? nullptr : left.data(), nullptr, c.frames, base::TimeTicks(), *gate))
        << c.what;
    EXPECT_EQ(pipe->overflowed(), c.overflows) << c.what;
    EXPECT_FALSE(pipe->TryWrite(left.data(), nullptr, 128, base::TimeTicks(), *gate)) << c.what << ": blocked";
    pipe->Reset();
    EXPECT_TRUE(pipe->TryWrite(left.data(), nullptr, 128, base::TimeTicks(), *gate)) << c.what << ": reset";
  }
  // A full ring refuses the newest chunk and keeps the pending ones.
  auto pipe = base::MakeRefCounted<SttAudioPipe>(base::TimeTicks() + base::Seconds(1));
  auto gate = base::MakeRefCounted<SttCaptureGate>();
  const std::vector<float> left = Ramp(0);
  for (uint64_t i = 0; i < SttAudioPipe::kChunkCount; ++i) {
    ASSERT_TRUE(pipe->TryWrite(left.data(), nullptr, 128, base::TimeTicks() + base::Microseconds(i), *gate));
  }
  EXPECT_FALSE(pipe->TryWrite(left.data(), nullptr, 128, base::TimeTicks(), *gate));
  EXPECT_TRUE(pipe->overflowed());
  EXPECT_EQ(pipe->Drain([](const SttAudioPipe::Chunk&) {}), SttAudioPipe::kChunkCount);
  // Closed gate and a disabled pipe refuse without marking an overflow.
  pipe->Reset();
  gate->Close();
  EXPECT_FALSE(pipe->TryWrite(left.data(), nullptr, 128, base::TimeTicks(), *gate));
  EXPECT_FALSE(pipe->overflowed());
  gate->Open();
  pipe->Disable();
  EXPECT_FALSE(pipe->TryWrite(left.data(), nullptr, 128, base::TimeTicks(), *gate));
  pipe->Reset();
  EXPECT_FALSE(pipe->TryWrite(left.data(), nullptr, 128, base::TimeTicks(), *gate));
  EXPECT_DEATH(base::MakeRefCounted<SttAudioPipe>(base::TimeTicks()), "!capture_origin_.is_null\\(\\)");
}

}  // namespace
}  // namespace streamcore
