// Copyright Orvo Studio authors.
#include "streamcore/video_encoder_frame_sink.h"

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/run_loop.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/test/recording_muxer.h"
#include "streamcore/test/synthetic_canvas.h"
#include "streamcore/vt_video_encode_accelerator.h"

namespace streamcore {
namespace {

using EncoderError = VideoEncoderFrameSink::EncoderError;

const FrameSourceID kMain(base::Token(1, 0));
constexpr gfx::Size kSize(160, 90);
constexpr base::TimeDelta kInterval = base::Microseconds(33333);

class VideoEncoderFrameSinkTest : public testing::Test {
 protected:
  VideoEncoderFrameSink::Options MakeOptions(
      VideoEncoder::EncoderType type = VideoEncoder::EncoderType::kX264) {
    VideoEncoderFrameSink::Options options;
    options.frame_sink = frame_sink_;
    options.frame_source_id = kMain;
    options.video_encoder_options.source_encoder_id = 4;
    options.video_encoder_options.bitrate = media::Bitrate::ConstantBitrate(300000);
    options.video_encoder_options.frame_interval = kInterval;
    options.video_encoder_options.frame_size = kSize;
    options.video_encoder_options.quality_preset = VideoEncoder::QualityPreset::kP1;
    options.encoder_type = type;
    options.muxer = &muxer_;
    options.muxer_id = IdType<Muxer>::FromUnsafeValue(4);
    options.on_initialized = base::BindOnce([](bool* flag) { *flag = true; }, &initialized_);
    options.on_error = base::BindOnce(
        [](std::vector<EncoderError>* errors, EncoderError error) { errors->push_back(error); },
        &errors_);
    options.shutdown_interrupt = base::MakeRefCounted<base::RefCountedData<base::AtomicFlag>>();
    shutdown_ = options.shutdown_interrupt;
    return options;
  }

  std::unique_ptr<VideoEncoderFrameSink> Start(VideoEncoderFrameSink::Options options) {
    auto sink = std::make_unique<VideoEncoderFrameSink>(std::move(options));
    sink->Initialize(base::SequencedTaskRunner::GetCurrentDefault());
    environment_.RunUntilIdle();
    return sink;
  }

  void Finish(VideoEncoderFrameSink& sink) {
    shutdown_->data.Set();
    base::RunLoop loop;
    sink.FlushAndFinalize(loop.QuitClosure());
    loop.Run();
  }

  base::test::TaskEnvironment environment_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
  scoped_refptr<CapturableFrameSink> frame_sink_ = CapturableFrameSink::Create();
  test::RecordingMuxer muxer_;
  bool initialized_ = false;
  std::vector<EncoderError> errors_;
  scoped_refptr<base::RefCountedData<base::AtomicFlag>> shutdown_;
};

class VideoEncoderFrameSinkPacingTest : public VideoEncoderFrameSinkTest,
                                        public testing::WithParamInterface<int /*render fps*/> {};

TEST_P(VideoEncoderFrameSinkPacingTest, EncodesAtTheEncoderRateWhateverTheRenderRate) {
  auto sink = Start(MakeOptions());
  ASSERT_TRUE(initialized_);
  test::SyntheticCanvas canvas(frame_sink_, kMain, base::Seconds(1) / GetParam());
  canvas.Start();
  environment_.FastForwardBy(base::Seconds(3));
  canvas.Stop();
  const auto video = muxer_.video();
  // One encode per driver tick from the first frame (rendered at once) to
  // the end: 3 s at 30 a second.
  EXPECT_NEAR(static_cast<double>(video.size()), 90, 1);
  ASSERT_FALSE(video.empty());
  EXPECT_TRUE(video.front().data->key_frame);
  for (size_t i = 1; i < video.size(); ++i) {
    EXPECT_EQ(video[i].data->presentation_timestamp - video[i - 1].data->presentation_timestamp,
              kInterval);
    EXPECT_EQ(video[i].id, IdType<Muxer>::FromUnsafeValue(4));
  }
  if (GetParam() > 30)
    EXPECT_GT(sink->skipped_frames(), 0u);
  else
    EXPECT_EQ(sink->skipped_frames(), 0u) << GetParam();
  Finish(*sink);
  EXPECT_EQ(muxer_.flushes().back(), IdType<Muxer>::FromUnsafeValue(4));
  EXPECT_TRUE(errors_.empty());
}

INSTANTIATE_TEST_SUITE_P(RenderRates, VideoEncoderFrameSinkPacingTest, testing::Values(60, 30, 10));

TEST_F(VideoEncoderFrameSinkTest, TheFirstFrameIsStampedFromItsArrivalToTheFirstTick) {
  auto sink = Start(MakeOptions());
  test::SyntheticCanvas canvas(frame_sink_, kMain, kInterval);
  // Arrives 10 ms into an interval; the driver ticks at three quarters of
  // the interval (25 ms) after the grid.
  environment_.AdvanceClock(base::Microseconds(33333 * 30 + 10000) -
                            (base::TimeTicks::Now() - base::TimeTicks()) % kInterval);
  canvas.RenderOnce(base::TimeTicks::Now());
  environment_.FastForwardBy(kInterval);
  const auto video = muxer_.video();
  ASSERT_FALSE(video.empty());
  EXPECT_EQ(video[0].data->presentation_timestamp, base::Microseconds(24999 - 10000));
  EXPECT_TRUE(video[0].data->key_frame);
  Finish(*sink);
}

TEST_F(VideoEncoderFrameSinkTest, AFrameReplacedBeforeItWasEncodedCountsAsSkipped) {
  base::test::ScopedLogCapture log;
  auto sink = Start(MakeOptions());
  test::SyntheticCanvas canvas(frame_sink_, kMain, kInterval);
  // Two frames before the first tick: the first is never encoded.
  canvas.RenderOnce(base::TimeTicks::Now());
  canvas.RenderOnce(base::TimeTicks::Now() + base::Milliseconds(1));
  environment_.RunUntilIdle();
  EXPECT_EQ(sink->skipped_frames(), 1u);
  EXPECT_TRUE(log.Contains("Frame skipped before first encode."));
  // Once encoded, a frame that is replaced is no skip.
  environment_.FastForwardBy(kInterval);
  ASSERT_EQ(muxer_.video().size(), 1u);
  canvas.RenderOnce(base::TimeTicks::Now());
  environment_.RunUntilIdle();
  EXPECT_EQ(sink->skipped_frames(), 1u);
  frame_sink_->DetachCaptureClient(sink.get());
}

TEST_F(VideoEncoderFrameSinkTest, NewOptionsReachTheEncoderButTheDriverKeepsItsPeriod) {
  auto sink = Start(MakeOptions());
  test::SyntheticCanvas canvas(frame_sink_, kMain, base::Seconds(1) / 60);
  canvas.Start();
  environment_.FastForwardBy(base::Seconds(1));
  VideoEncoder::Options faster = MakeOptions().video_encoder_options;
  faster.frame_interval = base::Seconds(1) / 60;
  faster.bitrate = media::Bitrate::ConstantBitrate(600000);
  sink->ChangeVideoOptions(faster);
  const size_t before = muxer_.video().size();
  environment_.FastForwardBy(base::Seconds(1));
  canvas.Stop();
  const auto video = muxer_.video();
  EXPECT_NEAR(static_cast<double>(video.size() - before), 30, 1);
  EXPECT_EQ(video.back().data->bitrate.target_bps(), 600000u);
  EXPECT_EQ(video.back().data->presentation_timestamp -
                video[video.size() - 2].data->presentation_timestamp,
            kInterval);
  Finish(*sink);
}

TEST_F(VideoEncoderFrameSinkTest, FramesOfTheWrongSizeAreNeverEncoded) {
  base::test::ScopedLogCapture log;
  auto sink = Start(MakeOptions());
  // A client that wants 320x180 makes the canvas render that size too; the
  // sink still only takes frames of its own size.
  auto wrong = MakeOptions();
  wrong.video_encoder_options.frame_size = gfx::Size(320, 180);
  frame_sink_->DetachCaptureClient(sink.get());
  frame_sink_->AttachCaptureClient(sink.get(), kMain, CapturableFrameSink::MemoryPreference::kCPU,
                                   gfx::Size(320, 180), std::nullopt, false);
  test::SyntheticCanvas canvas(frame_sink_, kMain, kInterval);
  canvas.Start();
  environment_.FastForwardBy(base::Milliseconds(200));
  canvas.Stop();
  EXPECT_TRUE(muxer_.video().empty());
  EXPECT_TRUE(log.Contains("Skipping video frame with incorrect size: 320x180"));
  frame_sink_->DetachCaptureClient(sink.get());
}

struct FailureCase {
  const char* name;
  VideoEncoder::EncoderType type;
  media::VideoCodec codec;
  bool drop_keyframe_interval;
  bool without_frame_sink;
  EncoderError expected;
  bool runs_on_initialized;
  // A sink whose encoder exists flushes it and the muxer; without one, or
  // after a failed initialisation, it only completes.
  bool flushes_muxer;
};

class VideoEncoderFrameSinkFailureTest : public VideoEncoderFrameSinkTest,
                                         public testing::WithParamInterface<FailureCase> {};

TEST_P(VideoEncoderFrameSinkFailureTest, ReportsOnceAndFlushesWithoutTheEncoder) {
  const FailureCase& c = GetParam();
  if (c.type == VideoEncoder::EncoderType::kVideoToolbox &&
      VTVideoEncodeAccelerator::IsCodecSupported(media::VideoCodec::kH264)) {
    GTEST_SKIP() << "this machine has an encoding device";
  }
  auto options = MakeOptions(c.type);
  options.video_encoder_options.codec = c.codec;
  options.video_codec = c.codec;
  if (c.drop_keyframe_interval)
    options.video_encoder_options.keyframe_interval = std::nullopt;
  if (c.without_frame_sink)
    options.frame_sink = nullptr;
  auto sink = Start(std::move(options));
  EXPECT_EQ(errors_, std::vector<EncoderError>{c.expected});
  EXPECT_EQ(initialized_, c.runs_on_initialized);
  sink->TriggerSyntheticError();
  EXPECT_EQ(errors_.size(), 1u);
  test::SyntheticCanvas canvas(frame_sink_, kMain, kInterval);
  canvas.Start();
  environment_.FastForwardBy(base::Milliseconds(300));
  canvas.Stop();
  EXPECT_TRUE(muxer_.video().empty());
  bool done = false;
  sink->FlushAndFinalize(base::BindOnce([](bool* done) { *done = true; }, &done));
  environment_.RunUntilIdle();
  EXPECT_TRUE(done);
  EXPECT_EQ(muxer_.flushes().size(), c.flushes_muxer ? 1u : 0u);
  frame_sink_->DetachCaptureClient(sink.get());
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    VideoEncoderFrameSinkFailureTest,
    testing::Values(FailureCase{"NoEncoderForTheKind", VideoEncoder::EncoderType::kNVENCHardware,
                                media::VideoCodec::kH264, false, false,
                                EncoderError::kInitializationFailed, false, false},
                    FailureCase{"HardwareWithoutADevice", VideoEncoder::EncoderType::kVideoToolbox,
                                media::VideoCodec::kH264, false, false,
                                EncoderError::kInitializationFailed, false, false},
                    FailureCase{"X264AskedForHevc", VideoEncoder::EncoderType::kX264,
                                media::VideoCodec::kHEVC, false, false,
                                EncoderError::kUnsupportedCodec, true, false},
                    FailureCase{"OpenH264WithoutKeyFrameInterval",
                                VideoEncoder::EncoderType::kOpenH264, media::VideoCodec::kH264,
                                true, false, EncoderError::kInitializationFailed, true, false},
                    FailureCase{"NoFrameSink", VideoEncoder::EncoderType::kX264,
                                media::VideoCodec::kH264, false, true,
                                EncoderError::kInitializationFailed, false, true}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(VideoEncoderFrameSinkTest, AfterTheStopIsSetNothingReachesTheMuxerButTheFlush) {
  auto sink = Start(MakeOptions());
  test::SyntheticCanvas canvas(frame_sink_, kMain, kInterval);
  canvas.Start();
  environment_.FastForwardBy(base::Milliseconds(500));
  const size_t before = muxer_.video().size();
  ASSERT_GT(before, 10u);
  shutdown_->data.Set();
  environment_.FastForwardBy(base::Milliseconds(500));
  canvas.Stop();
  EXPECT_EQ(muxer_.video().size(), before);
  Finish(*sink);
  EXPECT_EQ(muxer_.flushes().size(), 1u);
}

TEST_F(VideoEncoderFrameSinkTest, ASynchronisedSinkWhoseSynchroniserIsShutDownReportsIt) {
  auto synchronizer = VideoEncoderSynchronizer::Create(base::Seconds(2), true);
  synchronizer->Shutdown();
  auto options = MakeOptions();
  options.synchronizer = synchronizer;
  options.video_encoder_options.keyframe_interval = std::nullopt;
  auto sink = Start(std::move(options));
  EXPECT_EQ(errors_, std::vector<EncoderError>{EncoderError::kSynchronizerShutDown});
}

TEST_F(VideoEncoderFrameSinkTest, ASynchronisedSinkStopsWaitingOnceItsStopIsSet) {
  auto synchronizer = VideoEncoderSynchronizer::Create(base::Seconds(2), true);
  auto options = MakeOptions();
  options.synchronizer = synchronizer;
  options.video_encoder_options.keyframe_interval = std::nullopt;
  auto sink = std::make_unique<VideoEncoderFrameSink>(std::move(options));
  sink->Initialize(base::SequencedTaskRunner::GetCurrentDefault());
  // Runs after the registration and the first (empty) wait: no frame ever
  // comes, and the owner stops the encoder.
  bool was_registered = false;
  base::SequencedTaskRunner::GetCurrentDefault()->PostTask(
      FROM_HERE,
      base::BindOnce(
          [](VideoEncoderSynchronizer* synchronizer, base::AtomicFlag* stop, bool* was_registered) {
            *was_registered = synchronizer->HasRegisteredEncoderClient(4);
            stop->Set();
          },
          synchronizer.get(), &shutdown_->data, &was_registered));
  environment_.RunUntilIdle();
  EXPECT_TRUE(was_registered);
  EXPECT_FALSE(synchronizer->HasRegisteredEncoderClient(4));
  bool done = false;
  sink->FlushAndFinalize(base::BindOnce([](bool* done) { *done = true; }, &done));
  environment_.RunUntilIdle();
  EXPECT_TRUE(done);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace streamcore
