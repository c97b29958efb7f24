// Copyright Orvo Studio authors.
#include "streamcore/audio_encoder_frame_sink.h"

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/test/task_environment.h"
#include "streamcore/test/fake_audio_tap.h"
#include "streamcore/test/recording_muxer.h"

namespace streamcore {
namespace {

using EncoderError = AudioEncoderFrameSink::EncoderError;

const IdType<Muxer> kId = IdType<Muxer>::FromUnsafeValue(21);

class AudioEncoderFrameSinkTest : public testing::Test {
 protected:
  AudioEncoderFrameSink::Options MakeOptions(int sample_rate = 48000) {
    AudioEncoderFrameSink::Options options;
    options.capture_sink = tap_;
    options.input_params =
        media::AudioParameters(media::AudioParameters::AUDIO_PCM_LOW_LATENCY,
                               media::ChannelLayoutConfig::Stereo(), sample_rate, 128);
    options.audio_encoder_options = {media::AudioCodec::kAAC, 160000, 2, 48000};
    options.muxer = &muxer_;
    options.muxer_id = kId;
    options.on_initialized = base::BindOnce([](bool* flag) { *flag = true; }, &initialized_);
    options.on_error = base::BindOnce(
        [](std::vector<EncoderError>* errors, EncoderError error) { errors->push_back(error); },
        &errors_);
    options.shutdown_interrupt = stop_;
    return options;
  }

  base::TimeDelta SentDuration() {
    base::TimeDelta total;
    for (const auto& audio : muxer_.audio())
      total += audio.data->duration;
    return total;
  }

  base::test::TaskEnvironment environment_;
  scoped_refptr<test::FakeAudioTap> tap_ = base::MakeRefCounted<test::FakeAudioTap>();
  test::RecordingMuxer muxer_;
  bool initialized_ = false;
  std::vector<EncoderError> errors_;
  scoped_refptr<base::RefCountedData<base::AtomicFlag>> stop_ =
      base::MakeRefCounted<base::RefCountedData<base::AtomicFlag>>();
};

TEST_F(AudioEncoderFrameSinkTest, EveryBusIsEncodedAndTheEndOfTheStreamIsKept) {
  AudioEncoderFrameSink sink(MakeOptions());
  sink.Initialize(nullptr);
  ASSERT_TRUE(initialized_);
  // One second of 128-frame quanta: 375 buses, 46.875 blocks.
  for (int i = 0; i < 375; ++i)
    tap_->DeliverSine(128);
  environment_.RunUntilIdle();
  EXPECT_EQ(muxer_.audio().size(), 45u);  // One block in FFmpeg, the tail in the sink.
  stop_->data.Set();
  tap_->DeliverSine(128);  // After the stop: not part of the stream.
  environment_.RunUntilIdle();
  bool done = false;
  sink.FlushAndFinalize(base::BindOnce([](bool* done) { *done = true; }, &done));
  EXPECT_TRUE(done);
  // Every block of the second reached the muxer (the last completed with
  // silence), plus the packet that carries the encoder's 1024-frame priming.
  EXPECT_EQ(muxer_.audio().size(), 48u);
  EXPECT_GE(SentDuration(), base::Seconds(1));
  for (const auto& audio : muxer_.audio()) {
    EXPECT_EQ(audio.id, kId);
    EXPECT_EQ(audio.data->source_encoder_id, 21);
  }
  EXPECT_EQ(muxer_.flushes(), (std::vector<std::optional<IdType<Muxer>>>{kId}));
}

TEST_F(AudioEncoderFrameSinkTest, WithoutATapItStartsAndStillFlushesTheMuxer) {
  auto options = MakeOptions();
  options.capture_sink = nullptr;
  AudioEncoderFrameSink sink(std::move(options));
  sink.Initialize(nullptr);
  EXPECT_TRUE(initialized_);
  bool done = false;
  sink.FlushAndFinalize(base::BindOnce([](bool* done) { *done = true; }, &done));
  EXPECT_TRUE(done);
  EXPECT_TRUE(muxer_.audio().empty());
  EXPECT_EQ(muxer_.flushes().size(), 1u);
}

TEST_F(AudioEncoderFrameSinkTest, AudioThatIsNotFortyEightKilohertzIsRefusedOnce) {
  AudioEncoderFrameSink sink(MakeOptions(44100));
  sink.Initialize(nullptr);
  EXPECT_FALSE(initialized_);
  EXPECT_EQ(errors_, std::vector<EncoderError>{EncoderError::kEncoderCreationFailed});
  tap_->DeliverSine(128);
  environment_.RunUntilIdle();
  sink.TriggerSyntheticError();
  EXPECT_EQ(errors_.size(), 1u);
  bool done = false;
  sink.FlushAndFinalize(base::BindOnce([](bool* done) { *done = true; }, &done));
  EXPECT_TRUE(done);
  EXPECT_TRUE(muxer_.audio().empty());
}

TEST_F(AudioEncoderFrameSinkTest, NoAudioSourceIsACreationFailureNotACrash) {
  // What an encoder gets without an audio source: all-zero parameters.
  auto options = MakeOptions();
  options.input_params = media::AudioParameters();
  options.audio_encoder_options.sample_rate = 0;
  options.audio_encoder_options.channels = 0;
  AudioEncoderFrameSink sink(std::move(options));
  sink.Initialize(nullptr);
  EXPECT_FALSE(initialized_);
  EXPECT_EQ(errors_, std::vector<EncoderError>{EncoderError::kEncoderCreationFailed});
}

TEST_F(AudioEncoderFrameSinkTest, ASyntheticErrorIsReportedOnce) {
  AudioEncoderFrameSink sink(MakeOptions());
  sink.Initialize(nullptr);
  sink.TriggerSyntheticError();
  sink.TriggerSyntheticError();
  EXPECT_EQ(errors_, std::vector<EncoderError>{EncoderError::kSyntheticError});
}

}  // namespace
}  // namespace streamcore
