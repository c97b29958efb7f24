// Copyright Orvo Studio authors.
#include "streamcore/video_encode_accelerator_adapter.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/run_loop.h"
#include "base/test/scoped_feature_list.h"
#include "base/test/task_environment.h"
#include "media/video/avc_decoder_configuration_record.h"
#include "streamcore/test/encoder_test_util.h"

namespace streamcore {
namespace {

using Codes = media::EncoderStatus::Codes;
using test::EncoderDriver;
using test::MakeMovingFrame;
using test::Track;

constexpr gfx::Size kSize(320, 180);

// The hardware encoder's code path over libavcodec's software H.264 encoder.
VTVideoEncodeAccelerator::Backend SoftwareBackend() {
  return VTVideoEncodeAccelerator::Backend{
      "libx264",
      "libx265",
      /*needs_vaapi_device=*/false,
      {{"preset", "veryfast"}, {"tune", "zerolatency"}, {"x264-params", "scenecut=0"},
       {"forced-idr", "1"}}};
}

VideoEncoder::Options Options() {
  VideoEncoder::Options options = test::OptionsFor(kSize, /*source_encoder_id=*/5, 800000);
  options.keyframe_interval = base::Microseconds(33333 * 15);
  return options;
}

scoped_refptr<TrackedVideoFrame> Nv12Frame(int index, gfx::Size size = kSize) {
  return Track(MakeMovingFrame(size, index, media::PIXEL_FORMAT_NV12), {});
}

base::TimeDelta TimeOf(int index) {
  return base::Microseconds(33333LL * index);
}

// The outputs of an AVC stream back in Annex B form, as a raw .h264 file.
std::vector<uint8_t> ToAnnexB(const std::vector<test::RecordedOutput>& outputs) {
  static constexpr uint8_t kStartCode[] = {0, 0, 0, 1};
  std::vector<uint8_t> stream;
  media::AVCDecoderConfigurationRecord record;
  for (const test::RecordedOutput& recorded : outputs) {
    const VideoEncoderOutput& output = *recorded.output;
    if (output.extra_data) {
      EXPECT_TRUE(record.Parse(output.extra_data->as_span()));
      for (const auto* list : {&record.sps_list, &record.pps_list}) {
        for (const auto& unit : *list) {
          stream.insert(stream.end(), std::begin(kStartCode), std::end(kStartCode));
          stream.insert(stream.end(), unit.begin(), unit.end());
        }
      }
    }
    if (!output.data)
      continue;
    const std::vector<uint8_t>& sample = output.data->as_vector();
    size_t pos = 0;
    while (pos + record.length_size <= sample.size()) {
      size_t length = 0;
      for (size_t i = 0; i < record.length_size; ++i)
        length = (length << 8) | sample[pos + i];
      pos += record.length_size;
      EXPECT_LE(pos + length, sample.size());
      stream.insert(stream.end(), std::begin(kStartCode), std::end(kStartCode));
      stream.insert(stream.end(), sample.begin() + pos, sample.begin() + pos + length);
      pos += length;
    }
    EXPECT_EQ(pos, sample.size()) << "length fields do not tile the sample";
  }
  return stream;
}

std::string Ffprobe(const std::filesystem::path& file) {
  const std::string command =
      "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
      "stream=codec_name,width,height,nb_read_frames -of csv=p=0 '" +
      file.string() + "'";
  std::string result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe)
    return result;
  char buffer[256];
  while (fgets(buffer, sizeof(buffer), pipe))
    result += buffer;
  pclose(pipe);
  return result;
}

class VideoEncodeAcceleratorAdapterTest : public testing::Test {
 protected:
  // Starts `count` operations without waiting, then runs until each has
  // completed; a completion that ran twice would fail the check in Once.
  std::vector<media::EncoderStatus> RunAll(
      std::vector<base::OnceCallback<void(VideoEncoder::DoneCallback)>> starts) {
    std::vector<std::optional<media::EncoderStatus>> results(starts.size());
    size_t remaining = starts.size();
    base::RunLoop loop;
    for (size_t i = 0; i < starts.size(); ++i) {
      std::move(starts[i]).Run(base::BindOnce(
          [](std::optional<media::EncoderStatus>* slot, size_t* remaining, base::RunLoop* loop,
             media::EncoderStatus status) {
            EXPECT_FALSE(slot->has_value());
            *slot = std::move(status);
            if (--*remaining == 0)
              loop->Quit();
          },
          &results[i], &remaining, &loop));
    }
    loop.Run();
    std::vector<media::EncoderStatus> statuses;
    for (auto& result : results)
      statuses.push_back(*result);
    return statuses;
  }

  base::OnceCallback<void(VideoEncoder::DoneCallback)> EncodeOf(
      scoped_refptr<TrackedVideoFrame> frame,
      base::TimeDelta timestamp) {
    return base::BindOnce(
        [](VideoEncoder* encoder, VideoEncoder::EncodeRequest request,
           VideoEncoder::DoneCallback done) { encoder->Encode(std::move(request), std::move(done)); },
        &adapter_, VideoEncoder::EncodeRequest{std::move(frame), timestamp, false});
  }

  base::test::TaskEnvironment environment_;
  VideoEncodeAcceleratorAdapter adapter_{base::SequencedTaskRunner::GetCurrentDefault(),
                                         SoftwareBackend()};
  EncoderDriver driver_{adapter_};
};

TEST_F(VideoEncodeAcceleratorAdapterTest, EncodesAStreamThatFfprobeReadsWithKeyFramesOnInterval) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  constexpr int kFrames = 40;
  for (int i = 0; i < kFrames; ++i) {
    // A forced key frame off the interval is honoured too.
    ASSERT_TRUE(driver_.Encode(Nv12Frame(i), TimeOf(i), /*key_frame=*/i == 7).is_ok()) << i;
  }
  ASSERT_TRUE(driver_.Flush().is_ok());
  const auto& outputs = driver_.outputs();
  ASSERT_EQ(outputs.size(), size_t{kFrames});
  // Key frames where forced, and never further apart than the interval.
  int last_key = 0;
  for (int i = 0; i < kFrames; ++i) {
    const VideoEncoderOutput& output = *outputs[i].output;
    const bool expect_key = i == 0 || i == 7 || i - last_key == 15;
    EXPECT_EQ(output.key_frame, expect_key) << i;
    if (expect_key)
      last_key = i;
    EXPECT_EQ(outputs[i].status, VideoEncoderOutputStatus::kOk);
    EXPECT_EQ(output.presentation_timestamp, TimeOf(i));
    EXPECT_EQ(output.decode_timestamp, TimeOf(i));
    EXPECT_EQ(output.source_encoder_id, 5);
    EXPECT_EQ(output.frame_size, kSize);
    EXPECT_EQ(output.color_space, gfx::ColorSpace::CreateREC709());
    EXPECT_TRUE(outputs[i].tracker);
  }
  ASSERT_TRUE(outputs[0].output->extra_data);
  media::AVCDecoderConfigurationRecord record;
  ASSERT_TRUE(record.Parse(outputs[0].output->extra_data->as_span()));
  EXPECT_EQ(record.profile_indication, 100);

  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("vea_adapter_" + std::to_string(getpid()) + ".h264");
  {
    const std::vector<uint8_t> stream = ToAnnexB(outputs);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(stream.data()), static_cast<std::streamsize>(stream.size()));
  }
  EXPECT_EQ(Ffprobe(file), "h264,320,180,40\n");
  std::filesystem::remove(file);
}

TEST_F(VideoEncodeAcceleratorAdapterTest, EncodesBeforeTheFirstFrameInitialisedWaitAndRunInOrder) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_MAIN, Options()).is_ok());
  std::vector<base::OnceCallback<void(VideoEncoder::DoneCallback)>> starts;
  for (int i = 0; i < 3; ++i)
    starts.push_back(EncodeOf(Nv12Frame(i), TimeOf(i)));
  for (const media::EncoderStatus& status : RunAll(std::move(starts)))
    EXPECT_TRUE(status.is_ok()) << status.ToString();
  ASSERT_EQ(driver_.outputs().size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(driver_.outputs()[i].output->presentation_timestamp, TimeOf(i));
}

TEST_F(VideoEncodeAcceleratorAdapterTest, AFirstFrameInI420FailsAndLeavesTheAdapterUninitialised) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  const media::EncoderStatus first = driver_.Encode(Track(MakeMovingFrame(kSize, 0), {}), TimeOf(0));
  EXPECT_EQ(first.code(), Codes::kUnsupportedFrameFormat);
  EXPECT_EQ(first.message(), "Unexpected frame format.");
  EXPECT_NE(first.data().Find("frame"), nullptr);
  const media::EncoderStatus later = driver_.Encode(Nv12Frame(1), TimeOf(1));
  EXPECT_EQ(later.code(), Codes::kEncoderFailedEncode);
  EXPECT_EQ(later.message(), "Encoder can't encode now.");
  const media::EncoderStatus flush = driver_.Flush();
  EXPECT_EQ(flush.code(), Codes::kEncoderFailedFlush);
  EXPECT_EQ(flush.message(), "Encoder can't flush now");
  EXPECT_TRUE(driver_.outputs().empty());
}

TEST_F(VideoEncodeAcceleratorAdapterTest, AcceleratorErrorsFailEachActiveRequestOnce) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  ASSERT_TRUE(driver_.Encode(Nv12Frame(0), TimeOf(0)).is_ok());
  // Frames the accelerator cannot take, sent back to back: the second meets
  // either the accelerator (and fails with the first's error) or an adapter
  // that already failed, depending on when the first error comes back; each
  // completion runs once either way.
  std::vector<base::OnceCallback<void(VideoEncoder::DoneCallback)>> starts;
  starts.push_back(EncodeOf(Nv12Frame(1, gfx::Size(160, 90)), TimeOf(1)));
  starts.push_back(EncodeOf(Nv12Frame(2, gfx::Size(160, 90)), TimeOf(2)));
  const std::vector<media::EncoderStatus> statuses = RunAll(std::move(starts));
  EXPECT_EQ(statuses[0].message(), "VideoEncodeAccelerator encountered an error");
  const base::Value* code = statuses[0].data().Find("VideoEncodeAccelerator status code");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->GetInt(), static_cast<int>(Codes::kEncoderFailedEncode));
  EXPECT_THAT(statuses[1].message(), testing::AnyOf("VideoEncodeAccelerator encountered an error",
                                                     "Encoder can't encode now."));
  for (const media::EncoderStatus& status : statuses)
    EXPECT_EQ(status.code(), Codes::kEncoderFailedEncode);
  EXPECT_EQ(driver_.Encode(Nv12Frame(3), TimeOf(3)).message(), "Encoder can't encode now.");
  EXPECT_EQ(driver_.outputs().size(), 1u);
}

TEST_F(VideoEncodeAcceleratorAdapterTest, FlushCompletesAtOnceWithNothingInFlight) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  EXPECT_TRUE(driver_.Flush().is_ok());  // Waiting for the first frame.
  ASSERT_TRUE(driver_.Encode(Nv12Frame(0), TimeOf(0)).is_ok());
  EXPECT_TRUE(driver_.Flush().is_ok());  // Ready, nothing active.
  // Encoding goes on after a flush.
  ASSERT_TRUE(driver_.Encode(Nv12Frame(1), TimeOf(1)).is_ok());
  EXPECT_EQ(driver_.outputs().size(), 2u);
}

TEST(VideoEncodeAcceleratorAdapterLifetimeTest, DestroyingWithWorkInFlightRunsNoCompletion) {
  base::test::TaskEnvironment environment;
  int completions = 0;
  int outputs = 0;
  {
    VideoEncodeAcceleratorAdapter adapter(base::SequencedTaskRunner::GetCurrentDefault(),
                                          SoftwareBackend());
    adapter.Initialize(
        media::H264PROFILE_HIGH, Options(),
        base::BindRepeating([](int* outputs, VideoEncoderOutputStatus,
                               scoped_refptr<const VideoEncoderOutput>,
                               scoped_refptr<FrameTracker>) { ++*outputs; },
                            &outputs),
        base::BindOnce([](int* completions, media::EncoderStatus) { ++*completions; },
                       &completions));
    for (int i = 0; i < 5; ++i) {
      adapter.Encode({Nv12Frame(i), TimeOf(i), false},
                     base::BindOnce([](int* completions, media::EncoderStatus) { ++*completions; },
                                    &completions));
    }
  }
  // Whatever the accelerator thread finished before it stopped was posted
  // here; nothing runs twice and nothing arrives after this point.
  base::RunLoop().RunUntilIdle();
  EXPECT_LE(completions, 6);
  EXPECT_LE(outputs, 5);
  EXPECT_LE(outputs, completions);
}

TEST_F(VideoEncodeAcceleratorAdapterTest, OptionsChangedBeforeTheFirstFrameConfigureTheEncoder) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  VideoEncoder::Options options = Options();
  options.bitrate = media::Bitrate::ConstantBitrate(400000);
  ASSERT_TRUE(driver_.ChangeOptions(options).is_ok());
  ASSERT_TRUE(driver_.Encode(Nv12Frame(0), TimeOf(0)).is_ok());
  ASSERT_EQ(driver_.outputs().size(), 1u);
  EXPECT_EQ(driver_.outputs()[0].output->bitrate.target_bps(), 400000u);
}

TEST_F(VideoEncodeAcceleratorAdapterTest, InitializeRefusals) {
  EXPECT_EQ(driver_.Initialize(media::VP8PROFILE_ANY, Options()).code(),
            Codes::kEncoderUnsupportedCodec);
  const media::EncoderStatus twice = driver_.Initialize(media::H264PROFILE_HIGH, Options());
  EXPECT_EQ(twice.code(), Codes::kEncoderInitializeTwice);
  EXPECT_EQ(twice.message(), "Encoder has already been initialized.");
}

TEST_F(VideoEncodeAcceleratorAdapterTest, ChangeOptions) {
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, Options()).is_ok());
  ASSERT_TRUE(driver_.Encode(Nv12Frame(0), TimeOf(0)).is_ok());
  struct Case {
    const char* name;
    void (*change)(VideoEncoder::Options&);
    const char* message;  // Null when the change is accepted.
  };
  const Case kCases[] = {
      {"frame size", [](VideoEncoder::Options& o) { o.frame_size = gfx::Size(640, 360); },
       "Resolution change is not supported."},
      {"bitrate mode",
       [](VideoEncoder::Options& o) { o.bitrate = media::Bitrate::VariableBitrate(800000, 900000); },
       "Bitrate mode change is not supported."},
      {"frame interval", [](VideoEncoder::Options& o) { o.frame_interval = base::Seconds(2); },
       "Frame interval out of range."},
      {"target bitrate",
       [](VideoEncoder::Options& o) { o.bitrate = media::Bitrate::ConstantBitrate(300000); },
       nullptr},
  };
  int index = 1;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    VideoEncoder::Options options = Options();
    c.change(options);
    const media::EncoderStatus status = driver_.ChangeOptions(options);
    if (c.message) {
      EXPECT_EQ(status.code(), Codes::kEncoderInitializationError);
      EXPECT_EQ(status.message(), c.message);
    } else {
      EXPECT_TRUE(status.is_ok()) << status.ToString();
    }
    ASSERT_TRUE(driver_.Encode(Nv12Frame(index), TimeOf(index)).is_ok());
    EXPECT_EQ(driver_.outputs().back().output->bitrate.target_bps(),
              c.message ? 800000u : 300000u);
    ++index;
  }
}

TEST_F(VideoEncodeAcceleratorAdapterTest, FillingPadsH264FramesToTheirShareOfTheBitrate) {
  base::test::ScopedFeatureList features;
  features.InitAndEnableFeature(kVtEncFillBytestream);
  VideoEncoder::Options options = Options();
  options.bitrate = media::Bitrate::ConstantBitrate(6000000);
  ASSERT_TRUE(driver_.Initialize(media::H264PROFILE_HIGH, options).is_ok());
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(driver_.Encode(Nv12Frame(i), TimeOf(i)).is_ok());
  for (const test::RecordedOutput& recorded : driver_.outputs())
    EXPECT_GE(recorded.output->data->size(), 24999u);  // 6 Mbit/s at 30.0003 frames a second.
}

TEST(FillH264AvcTest, PadsWithFillerUnits) {
  struct Case {
    size_t target;
    uint8_t length_size;
    size_t size;
    size_t expected_size;
  };
  const Case kCases[] = {
      {25000, 4, 10000, 25000},  // One unit of 15000 bytes.
      {25000, 4, 24998, 25004},  // A shortfall of 2 still needs a whole unit.
      {25000, 4, 25000, 25000},  // Long enough already.
      {25000, 4, 30000, 30000},
      {1000, 1, 10, 1000},  // Several units where one length byte cannot say it.
      {70000, 2, 10, 70000},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.target << "/" << int{c.length_size} << "/" << c.size);
    const std::vector<uint8_t> data(c.size, 0x42);
    const std::vector<uint8_t> filled = FillH264Avc(c.target, c.length_size, data);
    ASSERT_EQ(filled.size(), c.expected_size);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), filled.begin()));
    // The padding is a run of whole filler units.
    size_t pos = c.size;
    while (pos < filled.size()) {
      size_t length = 0;
      for (size_t i = 0; i < c.length_size; ++i)
        length = (length << 8) | filled[pos + i];
      pos += c.length_size;
      ASSERT_GE(length, 2u);
      ASSERT_LE(pos + length, filled.size());
      EXPECT_EQ(filled[pos], 0x0C);
      EXPECT_EQ(filled[pos + length - 1], 0x80);
      EXPECT_EQ(std::count(filled.begin() + pos + 1, filled.begin() + pos + length - 1, 0xFF),
                static_cast<long>(length - 2));
      pos += length;
    }
    EXPECT_EQ(pos, filled.size());
  }
  const std::vector<uint8_t> first = FillH264Avc(25000, 4, std::vector<uint8_t>(10000, 0x42));
  EXPECT_EQ((std::vector<uint8_t>(first.begin() + 10000, first.begin() + 10005)),
            (std::vector<uint8_t>{0x00, 0x00, 0x3A, 0x94, 0x0C}));  // 14996
}

TEST(VTVideoEncodeAcceleratorTest, NoCodecIsSupportedWithoutARenderNode) {
  EXPECT_FALSE(VTVideoEncodeAccelerator::IsCodecSupported(media::VideoCodec::kAV1));
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD"))
      GTEST_SKIP() << "this machine has a render node";
  }
  base::test::TaskEnvironment environment;
  EXPECT_FALSE(VTVideoEncodeAccelerator::IsCodecSupported(media::VideoCodec::kH264));
  EXPECT_FALSE(VTVideoEncodeAccelerator::IsCodecSupported(media::VideoCodec::kHEVC));
  EXPECT_EQ(VideoEncoder::Create(VideoEncoder::EncoderType::kVideoToolbox,
                                 base::SequencedTaskRunner::GetCurrentDefault()),
            nullptr);
}

}  // namespace
}  // namespace streamcore
