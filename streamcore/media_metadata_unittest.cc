// Copyright Orvo Studio authors.
#include "streamcore/media_metadata.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "base/check.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/json_reader.h"
#include "base/process/launch.h"
#include "base/values.h"

extern "C" {
#include <libavutil/log.h>
}

namespace streamcore {
namespace {

using Size = MediaMetadata::Size;

constexpr char kInvalidData[] = "Invalid data found when processing input";
constexpr char kNoSuchFile[] = "No such file or directory";

// The media files the tests read, made by the ffmpeg tool on first use in a
// temporary directory, so they are real containers written by a real muxer.
// Small pictures keep each one well under a second to make.
struct FixtureRecipe {
  const char* name;
  std::vector<std::string> ffmpeg_arguments;  // Between the inputs and the output.
};

const std::vector<FixtureRecipe>& Recipes() {
  static const std::vector<FixtureRecipe> recipes = {
      // 300 frames of 1/30 s: a stored frame count and exactly 10 s.
      {"video.mp4",
       {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=30", "-t", "10", "-c:v", "libx264",
        "-preset", "ultrafast", "-pix_fmt", "yuv420p"}},
      {"audio.m4a",
       {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000", "-ac", "2", "-t", "1", "-c:a",
        "aac"}},
      {"both.mp4", {"-f",      "lavfi",     "-i",       "testsrc2=size=96x64:rate=30000/1001",
                    "-f",      "lavfi",     "-i",       "sine=sample_rate=44100",
                    "-t",      "2",         "-c:v",     "libx264",
                    "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                    "-c:a",    "aac",       "-ac",      "1"}},
      // One second at 30 fps, then 15 fps: the average rate differs from
      // the base rate.
      {"vfr.mp4",
       {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=30", "-t", "3", "-vf",
        "setpts='if(lt(N,30),N/30/TB,(N-15)/15/TB)'", "-fps_mode", "vfr", "-c:v", "libx264",
        "-preset", "ultrafast"}},
      // Matroska stores neither a stream duration nor a frame count.
      {"vfr.mkv",
       {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=30", "-t", "2", "-vf",
        "setpts='if(lt(N,30),N/30/TB,(N-15)/15/TB)'", "-fps_mode", "vfr", "-c:v", "libx264",
        "-preset", "ultrafast"}},
      {"still.png", {"-f", "lavfi", "-i", "testsrc2=size=40x30", "-frames:v", "1"}},
      // The same video with its index at the front, so a cut keeps the index.
      {"faststart.mp4",
       {"-f", "lavfi", "-i", "testsrc2=size=64x48:rate=30", "-t", "2", "-c:v", "libx264", "-preset",
        "ultrafast", "-pix_fmt", "yuv420p", "-movflags", "+faststart"}},
  };
  return recipes;
}

class MediaMetadataTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_dir_ = new base::ScopedTempDir();
    ASSERT_TRUE(temp_dir_->CreateUniqueTempDir());
  }
  static void TearDownTestSuite() {
    delete temp_dir_;
    temp_dir_ = nullptr;
  }

  static base::FilePath Dir() { return temp_dir_->GetPath(); }

  // The fixture `name`, made now unless an earlier test of this process made it.
  static base::FilePath Fixture(const std::string& name) {
    const base::FilePath path = Dir().AppendASCII(name);
    if (base::PathExists(path))
      return path;
    for (const FixtureRecipe& recipe : Recipes()) {
      if (name != recipe.name)
        continue;
      std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-v", "error", "-y"};
      argv.insert(argv.end(), recipe.ffmpeg_arguments.begin(), recipe.ffmpeg_arguments.end());
      argv.push_back(path.value());
      std::string output;
      EXPECT_TRUE(base::GetAppOutputAndError(argv, &output))
          << "ffmpeg could not make " << name << ": " << output;
      return path;
    }
    ADD_FAILURE() << "No recipe for " << name;
    return path;
  }

  // A file holding `contents`, for inputs that are not media at all.
  static base::FilePath WriteFile(const std::string& name, std::string_view contents) {
    const base::FilePath path = Dir().AppendASCII(name);
    EXPECT_TRUE(base::WriteFile(path, contents));
    return path;
  }

  // The first `length` bytes of `source`, as a file of its own.
  static base::FilePath Truncated(const base::FilePath& source, size_t length) {
    std::string contents;
    EXPECT_TRUE(base::ReadFileToString(source, &contents));
    contents.resize(std::min(length, contents.size()));
    return WriteFile("cut-" + std::to_string(length) + "-" + source.BaseName().value(), contents);
  }

  static base::ScopedTempDir* temp_dir_;
};

base::ScopedTempDir* MediaMetadataTest::temp_dir_ = nullptr;

// FFmpeg reports every damaged unit it meets on standard error; the damage
// tests meet hundreds on purpose.
class ScopedQuietFFmpegLog {
 public:
  ScopedQuietFFmpegLog() : previous_(av_log_get_level()) { av_log_set_level(AV_LOG_QUIET); }
  ~ScopedQuietFFmpegLog() { av_log_set_level(previous_); }

 private:
  const int previous_;
};

MediaMetadata OpenOrDie(const base::FilePath& path) {
  auto metadata = MediaMetadata::Open(path);
  EXPECT_TRUE(metadata.has_value()) << path << ": " << metadata.error();
  CHECK(metadata.has_value());
  return std::move(metadata).value();
}

size_t OpenDescriptorCount() {
  size_t count = 0;
  DIR* dir = opendir("/proc/self/fd");
  CHECK(dir);
  while (readdir(dir))
    ++count;
  closedir(dir);
  return count;
}

// ffprobe's own reading of a file: the streams and the container.
struct Probe {
  base::Value::List streams;
  base::Value::Dict format;
};

Probe RunFfprobe(const base::FilePath& path) {
  std::string output;
  EXPECT_TRUE(base::GetAppOutput(
      {"ffprobe", "-v", "error", "-of", "json", "-show_entries",
       "stream=index,codec_type,codec_name,width,height,pix_fmt,avg_frame_rate,r_frame_rate,"
       "duration,nb_frames,sample_rate,channels,channel_layout:format=duration",
       path.value()},
      &output))
      << output;
  std::optional<base::Value::Dict> json = base::JSONReader::ReadDict(output);
  Probe probe;
  if (!json) {
    ADD_FAILURE() << "ffprobe printed no JSON: " << output;
    return probe;
  }
  if (auto* streams = json->FindList("streams"))
    probe.streams = streams->Clone();
  if (auto* format = json->FindDict("format"))
    probe.format = format->Clone();
  return probe;
}

std::string StringOf(const base::Value::Dict& dict, std::string_view key) {
  const std::string* value = dict.FindString(key);
  return value ? *value : std::string();
}

// "num/den" with both at least 1, as the frame rate it means.
std::optional<double> ParseRate(const std::string& text) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos)
    return std::nullopt;
  const long num = std::stol(text.substr(0, slash));
  const long den = std::stol(text.substr(slash + 1));
  if (num < 1 || den < 1)
    return std::nullopt;
  return static_cast<double>(num) / static_cast<double>(den);
}

// ffprobe prints durations as seconds with six decimals, or "N/A".
std::optional<double> ParseSeconds(const std::string& text) {
  if (text.empty() || text == "N/A")
    return std::nullopt;
  return std::stod(text);
}

class MediaMetadataProbeTest : public MediaMetadataTest,
                               public testing::WithParamInterface<const char*> {};

TEST_P(MediaMetadataProbeTest, TracksAgreeWithFfprobe) {
  const base::FilePath path = Fixture(GetParam());
  MediaMetadata metadata = OpenOrDie(path);
  const Probe probe = RunFfprobe(path);
  const std::optional<double> container_seconds = ParseSeconds(StringOf(probe.format, "duration"));

  size_t video = 0;
  size_t audio = 0;
  for (const base::Value& value : probe.streams) {
    const base::Value::Dict& stream = value.GetDict();
    const std::string type = StringOf(stream, "codec_type");
    SCOPED_TRACE(testing::Message() << GetParam() << " stream " << *stream.FindInt("index"));
    if (type == "video") {
      ASSERT_LT(video, metadata.video_tracks().size());
      const MediaMetadata::VideoTrack& track = metadata.video_tracks()[video++];
      EXPECT_EQ(track.index, *stream.FindInt("index"));
      EXPECT_EQ(track.encoding, StringOf(stream, "codec_name"));
      EXPECT_EQ(track.size, (Size{*stream.FindInt("width"), *stream.FindInt("height")}));
      EXPECT_EQ(track.pixel_format, StringOf(stream, "pix_fmt"));

      std::optional<double> rate = ParseRate(StringOf(stream, "avg_frame_rate"));
      if (!rate)
        rate = ParseRate(StringOf(stream, "r_frame_rate"));
      ASSERT_EQ(track.frame_rate.has_value(), rate.has_value());
      if (rate) {
        EXPECT_DOUBLE_EQ(*track.frame_rate, *rate);
      }

      std::optional<double> seconds = ParseSeconds(StringOf(stream, "duration"));
      if (!seconds)
        seconds = container_seconds;
      ASSERT_EQ(track.duration.has_value(), seconds.has_value());
      // ffprobe rounds to whole microseconds through a double.
      if (seconds) {
        EXPECT_NEAR(track.duration->InMicrosecondsF(), *seconds * 1e6, 1.0);
      }

      const std::string stored = StringOf(stream, "nb_frames");
      if (!stored.empty() && stored != "N/A") {
        EXPECT_EQ(track.frames, std::stoull(stored));
      } else if (rate && seconds) {
        EXPECT_EQ(track.frames, static_cast<uint64_t>(std::llround(*rate * *seconds)));
      } else {
        EXPECT_EQ(track.frames, 0u);
      }
    } else if (type == "audio") {
      ASSERT_LT(audio, metadata.audio_tracks().size());
      const MediaMetadata::AudioTrack& track = metadata.audio_tracks()[audio++];
      EXPECT_EQ(track.index, *stream.FindInt("index"));
      EXPECT_EQ(track.encoding, StringOf(stream, "codec_name"));
      EXPECT_EQ(track.sample_rate, std::stoi(StringOf(stream, "sample_rate")));
      EXPECT_EQ(track.channels, stream.FindInt("channels"));
      EXPECT_EQ(track.channel_layout, StringOf(stream, "channel_layout"));
    }
  }
  EXPECT_EQ(metadata.video_tracks().size(), video);
  EXPECT_EQ(metadata.audio_tracks().size(), audio);
  EXPECT_EQ(metadata.video_track_count(), static_cast<int>(video));
  EXPECT_EQ(metadata.audio_track_count(), static_cast<int>(audio));
}

INSTANTIATE_TEST_SUITE_P(
    Files,
    MediaMetadataProbeTest,
    testing::Values("video.mp4", "audio.m4a", "both.mp4", "vfr.mp4", "vfr.mkv", "still.png"),
    [](const testing::TestParamInfo<const char*>& info) {
      std::string name = info.param;
      for (char& c : name) {
        if (c == '.')
          c = '_';
      }
      return name;
    });

TEST_F(MediaMetadataTest, VideoAndAudioFileListsEachKindInItsOwnOrder) {
  MediaMetadata metadata = OpenOrDie(Fixture("both.mp4"));
  ASSERT_EQ(metadata.video_track_count(), 1);
  ASSERT_EQ(metadata.audio_track_count(), 1);
  EXPECT_EQ(metadata.video_tracks()[0].index, 0);
  EXPECT_EQ(metadata.audio_tracks()[0].index, 1);
  EXPECT_EQ(metadata.size(0), (Size{96, 64}));
  EXPECT_EQ(metadata.encoding(0), "h264");
  EXPECT_EQ(metadata.pixel_format(0), "yuv420p");
  EXPECT_DOUBLE_EQ(*metadata.frame_rate(0), 30000.0 / 1001.0);
  EXPECT_EQ(metadata.audio_encoding(0), "aac");
  EXPECT_EQ(metadata.sample_rate(0), 44100);
  EXPECT_EQ(metadata.channels(0), 1);
  EXPECT_EQ(metadata.channel_layout(0), "mono");
}

TEST_F(MediaMetadataTest, AudioOnlyFileHasNoVideoTrack) {
  MediaMetadata metadata = OpenOrDie(Fixture("audio.m4a"));
  EXPECT_EQ(metadata.video_track_count(), 0);
  ASSERT_EQ(metadata.audio_track_count(), 1);
  EXPECT_EQ(metadata.audio_tracks()[0].index, 0);
  EXPECT_EQ(metadata.sample_rate(0), 48000);
  EXPECT_EQ(metadata.channels(0), 2);
  EXPECT_EQ(metadata.channel_layout(0), "stereo");
  EXPECT_EQ(metadata.size(0), (Size{0, 0}));
  EXPECT_EQ(metadata.frames(0), 0u);
}

TEST_F(MediaMetadataTest, StreamWithoutDurationOrCountTakesTheContainersAndEstimates) {
  // Matroska leaves both out: 30 fps over the container's 1.966 s.
  MediaMetadata metadata = OpenOrDie(Fixture("vfr.mkv"));
  ASSERT_EQ(metadata.video_track_count(), 1);
  EXPECT_EQ(metadata.duration(0), base::Milliseconds(1966));
  EXPECT_DOUBLE_EQ(*metadata.frame_rate(0), 30.0);
  EXPECT_EQ(metadata.frames(0), 59u);
}

TEST_F(MediaMetadataTest, VariableRateTakesTheAverageRateOverTheBaseRate) {
  // 30 frames at 30 fps, then 30 at 15 fps: ffprobe's average is 1800/89.
  MediaMetadata metadata = OpenOrDie(Fixture("vfr.mp4"));
  ASSERT_EQ(metadata.video_track_count(), 1);
  EXPECT_DOUBLE_EQ(*metadata.frame_rate(0), 1800.0 / 89.0);
  EXPECT_EQ(metadata.frames(0), 60u);
}

TEST_F(MediaMetadataTest, StillImageHasNoDurationNoFramesAndNoFramePosition) {
  MediaMetadata metadata = OpenOrDie(Fixture("still.png"));
  ASSERT_EQ(metadata.video_track_count(), 1);
  EXPECT_EQ(metadata.size(0), (Size{40, 30}));
  EXPECT_EQ(metadata.encoding(0), "png");
  EXPECT_EQ(metadata.duration(0), std::nullopt);
  EXPECT_EQ(metadata.frames(0), 0u);
  EXPECT_EQ(metadata.pts_for_frame(0, 0), std::nullopt);
  EXPECT_EQ(metadata.nearest_frame_for_pts(0, base::Seconds(0)), std::nullopt);
}

TEST_F(MediaMetadataTest, FileWithoutVideoOrAudioGivesEmptyLists) {
  const base::FilePath subtitles =
      WriteFile("subtitles.srt", "1\n00:00:00,000 --> 00:00:01,000\nHello\n");
  MediaMetadata metadata = OpenOrDie(subtitles);
  EXPECT_EQ(metadata.video_track_count(), 0);
  EXPECT_EQ(metadata.audio_track_count(), 0);
}

TEST_F(MediaMetadataTest, MissingTracksAnswerEmptyValues) {
  MediaMetadata metadata = OpenOrDie(Fixture("both.mp4"));
  for (int i : {-1, 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(metadata.size(i), (Size{0, 0}));
    EXPECT_EQ(metadata.duration(i), std::nullopt);
    EXPECT_EQ(metadata.frame_rate(i), std::nullopt);
    EXPECT_EQ(metadata.pixel_format(i), "");
    EXPECT_EQ(metadata.encoding(i), "");
    EXPECT_EQ(metadata.frames(i), 0u);
    EXPECT_EQ(metadata.audio_encoding(i), "");
    EXPECT_EQ(metadata.sample_rate(i), std::nullopt);
    EXPECT_EQ(metadata.channel_layout(i), "");
    EXPECT_EQ(metadata.channels(i), std::nullopt);
    EXPECT_EQ(metadata.pts_for_frame(i, 0), std::nullopt);
    EXPECT_EQ(metadata.nearest_frame_for_pts(i, base::Seconds(1)), std::nullopt);
  }
}

TEST_F(MediaMetadataTest, FramesMapToTimesAcrossTheTrack) {
  // 300 frames over exactly 10 s.
  MediaMetadata metadata = OpenOrDie(Fixture("video.mp4"));
  ASSERT_EQ(metadata.frames(0), 300u);
  ASSERT_EQ(metadata.duration(0), base::Seconds(10));

  const std::vector<std::pair<uint64_t, std::optional<base::TimeDelta>>> cases = {
      {0, base::TimeDelta()},
      {150, base::Seconds(5)},
      {299, base::Microseconds(9'966'666)},  // 9 966 666.67 truncated.
      {300, std::nullopt},                   // One past the last frame.
      {std::numeric_limits<uint64_t>::max(), std::nullopt},
  };
  for (const auto& [frame, pts] : cases) {
    EXPECT_EQ(metadata.pts_for_frame(0, frame), pts) << "frame " << frame;
  }
}

TEST_F(MediaMetadataTest, TimesMapToTheNearestFrameWithHalvesRoundingDown) {
  MediaMetadata metadata = OpenOrDie(Fixture("video.mp4"));
  ASSERT_EQ(metadata.frames(0), 300u);
  ASSERT_EQ(metadata.duration(0), base::Seconds(10));

  const std::vector<std::pair<base::TimeDelta, uint64_t>> cases = {
      {base::Seconds(0), 0},
      {base::Milliseconds(5050), 151},  // 151.5, halfway between frames: the earlier.
      {base::Seconds(5), 150},          // 150 - 0.5 rounds up to 150.
      {base::Microseconds(5'051), 0},
      {base::Seconds(-1), 0},    // Before the start.
      {base::Seconds(20), 299},  // After the end.
      {base::TimeDelta::Max(), 299},
      {base::TimeDelta::Min(), 0},
  };
  for (const auto& [time, frame] : cases) {
    EXPECT_EQ(metadata.nearest_frame_for_pts(0, time), frame) << time;
  }
}

TEST(MediaMetadataCountFramesTest, StoredCountElseRateTimesDuration) {
  struct Case {
    int64_t stored;
    std::optional<base::TimeDelta> duration;
    std::optional<double> rate;
    uint64_t frames;
  };
  const Case cases[] = {
      {120, std::nullopt, std::nullopt, 120},
      {-5, base::Seconds(10), 30.0, 300},             // A negative count is no count.
      {0, base::Seconds(10), 30000.0 / 1001.0, 300},  // 299.7 rounds up.
      {0, base::Seconds(1), 29.5, 30},                // A half rounds away from zero.
      {0, base::Microseconds(1), 30.0, 1},            // Never below one frame.
      {0, std::nullopt, 30.0, 0},
      {0, base::Seconds(10), std::nullopt, 0},
      {0, base::Seconds(10), 0.0, 0},
      {0, base::Seconds(-10), 30.0, 0},
      {0, base::TimeDelta::Max(), 30.0, 0},  // Unbounded.
      {0, base::Seconds(10), std::numeric_limits<double>::quiet_NaN(), 0},
      // Values a damaged file can carry: beyond 2^64 frames.
      {0, base::TimeDelta::FiniteMax(), 2e9, std::numeric_limits<uint64_t>::max()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MediaMetadata::CountFrames(c.stored, c.duration, c.rate), c.frames)
        << "stored " << c.stored << ", rate " << c.rate.value_or(-1);
  }
}

TEST_F(MediaMetadataTest, UnreadableFilesGiveFfmpegsErrorText) {
  const base::FilePath directory = Dir().AppendASCII("folder.mp4");
  ASSERT_TRUE(base::CreateDirectory(directory));
  const std::vector<std::pair<base::FilePath, std::string>> cases = {
      {Dir().AppendASCII("missing.mp4"), kNoSuchFile},
      {WriteFile("text.mp4", "This is a text file, not a movie.\n"), kInvalidData},
      {WriteFile("empty.mp4", ""), kInvalidData},
      // The index of this file sits at its end.
      {Truncated(Fixture("video.mp4"), 10000), kInvalidData},
      {directory, "Is a directory"},
  };
  for (const auto& [path, error] : cases) {
    auto metadata = MediaMetadata::Open(path);
    ASSERT_FALSE(metadata.has_value()) << path;
    EXPECT_EQ(metadata.error(), error) << path;
  }
}

TEST_F(MediaMetadataTest, ErrorTextsAreWhatFfprobeReports) {
  for (const base::FilePath& path :
       {Dir().AppendASCII("absent.mp4"), WriteFile("words.mp4", "not a movie"),
        Truncated(Fixture("video.mp4"), 5000)}) {
    auto metadata = MediaMetadata::Open(path);
    ASSERT_FALSE(metadata.has_value()) << path;
    std::string output;
    // Fails: ffprobe cannot read the file either.
    EXPECT_FALSE(base::GetAppOutputAndError({"ffprobe", "-v", "error", path.value()}, &output));
    EXPECT_NE(output.find(path.value() + ": " + metadata.error()), std::string::npos)
        << "ffprobe said: " << output;
  }
}

TEST_F(MediaMetadataTest, FifoIsRefusedWithoutWaitingForAWriter) {
  // FFmpeg itself would block in open() until someone writes.
  const base::FilePath fifo = Dir().AppendASCII("pipe.mp4");
  ASSERT_EQ(mkfifo(fifo.value().c_str(), 0600), 0);
  auto metadata = MediaMetadata::Open(fifo);
  ASSERT_FALSE(metadata.has_value());
  EXPECT_EQ(metadata.error(), "Not a regular file");
}

TEST_F(MediaMetadataTest, PathsAreNeverReadAsFfmpegUrls) {
  // Each names a real file through a protocol; none may be reached.
  const std::string video = Fixture("video.mp4").value();
  for (const std::string& path :
       {"concat:" + video + "|" + video, "subfile:,start,0,end,0,:" + video, "file:" + video,
        std::string("http://127.0.0.1:9/video.mp4")}) {
    auto metadata = MediaMetadata::Open(base::FilePath(path));
    ASSERT_FALSE(metadata.has_value()) << path;
    EXPECT_EQ(metadata.error(), kNoSuchFile) << path;
  }
}

TEST_F(MediaMetadataTest, FileNamedLikeAUrlIsReadAsTheLocalFile) {
  // A relative name whose first part looks like a protocol: FFmpeg on its own
  // would go to the network for it instead of reading the file.
  ASSERT_TRUE(base::CopyFile(Fixture("video.mp4"), Dir().AppendASCII("http:clip.mp4")));
  base::FilePath previous;
  ASSERT_TRUE(base::GetCurrentDirectory(&previous));
  ASSERT_TRUE(base::SetCurrentDirectory(Dir()));
  auto metadata = MediaMetadata::Open(base::FilePath("http:clip.mp4"));
  ASSERT_TRUE(base::SetCurrentDirectory(previous));
  ASSERT_TRUE(metadata.has_value()) << metadata.error();
  EXPECT_EQ(metadata->frames(0), 300u);
}

TEST_F(MediaMetadataTest, NothingStaysOpenAfterAFailureOrOnceDestroyed) {
  const base::FilePath good = Fixture("both.mp4");
  const base::FilePath cut = Truncated(Fixture("video.mp4"), 20000);
  const base::FilePath text = WriteFile("notes.mp4", "just some notes");
  const size_t before = OpenDescriptorCount();
  {
    MediaMetadata metadata = OpenOrDie(good);
    // Kept open for the life of the object.
    EXPECT_GT(OpenDescriptorCount(), before);
    MediaMetadata moved = std::move(metadata);
    EXPECT_EQ(moved.video_track_count(), 1);
  }
  EXPECT_FALSE(MediaMetadata::Open(cut).has_value());
  EXPECT_FALSE(MediaMetadata::Open(text).has_value());
  EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(MediaMetadataTest, CutFilesNeverCrash) {
  ScopedQuietFFmpegLog quiet;
  // Cuts at every stage of the container: inside the header, the index and
  // the media data. Each gives an error or whatever its index still says.
  for (const char* name : {"faststart.mp4", "both.mp4", "vfr.mkv", "still.png"}) {
    const base::FilePath source = Fixture(name);
    const int64_t size = base::GetFileSize(source).value_or(0);
    ASSERT_GT(size, 0);
    for (int64_t length :
         {int64_t{1}, int64_t{8}, int64_t{64}, int64_t{700}, size / 3, size / 2, size - 1}) {
      SCOPED_TRACE(testing::Message() << name << " cut at " << length);
      auto metadata = MediaMetadata::Open(Truncated(source, static_cast<size_t>(length)));
      if (!metadata.has_value()) {
        EXPECT_FALSE(metadata.error().empty());
        continue;
      }
      for (int i = 0; i < metadata->video_track_count(); ++i) {
        metadata->pts_for_frame(i, 0);
        metadata->nearest_frame_for_pts(i, base::Seconds(1));
      }
    }
  }
}

TEST_F(MediaMetadataTest, DamagedIndexNeverCrashes) {
  ScopedQuietFFmpegLog quiet;
  // Overwrites bytes of the index (at the front of this file) with values
  // that are extreme as sizes, counts and durations, one position at a time.
  const base::FilePath source = Fixture("faststart.mp4");
  std::string original;
  ASSERT_TRUE(base::ReadFileToString(source, &original));
  const size_t index_end = std::min<size_t>(original.size(), 1500);
  int opened = 0;
  for (size_t position = 8; position + 4 <= index_end; position += 23) {
    for (const char* pattern : {"\xff\xff\xff\xff", "\x7f\xff\xff\xff", "\x00\x00\x00\x00"}) {
      std::string damaged = original;
      damaged.replace(position, 4, pattern, 4);
      const base::FilePath path = WriteFile("damaged.mp4", damaged);
      auto metadata = MediaMetadata::Open(path);
      if (!metadata.has_value())
        continue;
      ++opened;
      for (int i = 0; i < metadata->video_track_count(); ++i) {
        const MediaMetadata::Size size = metadata->size(i);
        EXPECT_GE(size.width, 0);
        EXPECT_GE(size.height, 0);
        metadata->pts_for_frame(i, metadata->frames(i) / 2);
        metadata->nearest_frame_for_pts(i, base::TimeDelta::Max());
        metadata->nearest_frame_for_pts(i, base::TimeDelta::Min());
      }
    }
  }
  // Most bytes of an index do not matter to a probe; the file stays readable.
  EXPECT_GT(opened, 0);
}

TEST_F(MediaMetadataTest, MovedFromMetadataMustNotBeUsed) {
  MediaMetadata metadata = OpenOrDie(Fixture("audio.m4a"));
  MediaMetadata other = std::move(metadata);
  EXPECT_EQ(other.audio_track_count(), 1);
  // NOLINTNEXTLINE(bugprone-use-after-move): the point of the test.
  EXPECT_DEATH(metadata.audio_track_count(), "moved from");
}

}  // namespace
}  // namespace streamcore
