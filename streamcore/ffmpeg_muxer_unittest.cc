// Copyright Orvo Studio authors.
#include "streamcore/ffmpeg_muxer.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include <gtest/gtest.h>

#include "base/check_op.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/test/scoped_log_capture.h"
#include "base/test/task_environment.h"
#include "streamcore/capture/shutdown_source.h"
#include "streamcore/test/encoded_media.h"
#include "streamcore/test/nginx_rtmp_server.h"

extern "C" {
#include <libavutil/dict.h>
}

namespace streamcore {
namespace {

using ErrorType = StreamStats::ErrorType;

// Made once, on the first test's task environment.
const test::EncodedMedia& Media() {
  static const test::EncodedMedia* media = new test::EncodedMedia(test::MakeEncodedMedia(3));
  return *media;
}

// A loopback TCP socket bound to a free port, closed again unless `keep`.
std::pair<int, int> BoundLoopbackSocket(bool keep = false) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  CHECK_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
  CHECK_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
  if (!keep) {
    close(fd);
    fd = -1;
  }
  return {fd, ntohs(address.sin_port)};
}

class FFmpegMuxerTest : public testing::Test {
 protected:
  void SetUp() override {
    Media();
    ASSERT_TRUE(dir_.CreateUniqueTempDir());
  }

  std::unique_ptr<FFmpegMuxer> Make(VideoFormat format, const std::string& url) {
    return std::make_unique<FFmpegMuxer>(
        format, std::vector<Muxer::VideoTrackSettings>{{"Video"}},
        std::vector<Muxer::AudioTrackSettings>{{"Audio"}}, url,
        base::BindRepeating(&FFmpegMuxerTest::OnStats, base::Unretained(this)),
        shutdown_.GetOracle());
  }

  void OnStats(const StreamStats& stats) {
    if (states_.empty() || states_.back() != stats.state || stats.state == StreamState::kError)
      states_.push_back(stats.state);
    last_ = stats;
  }

  std::string Path(const std::string& name) { return dir_.GetPath().Append(name).value(); }

  base::test::TaskEnvironment environment_;
  base::ScopedTempDir dir_;
  ShutdownSource shutdown_;
  std::vector<StreamState> states_;
  StreamStats last_;
};

struct ContainerCase {
  VideoFormat format;
  const char* file;
  const char* format_name;  // As ffprobe names the demuxer.
  bool strictly_increasing_dts;
};

class FFmpegMuxerContainerTest : public FFmpegMuxerTest,
                                 public testing::WithParamInterface<ContainerCase> {};

TEST_P(FFmpegMuxerContainerTest, WritesH264AndAacStartingAtZeroInDecodeOrder) {
  const ContainerCase& c = GetParam();
  const std::string path = Path(c.file);
  auto muxer = Make(c.format, path);
  EXPECT_EQ((std::vector<StreamState>{StreamState::kInitializing, StreamState::kOpened}), states_);
  test::FeedEncodedMedia(Media(), *muxer);
  muxer->Flush(std::nullopt);
  muxer.reset();
  EXPECT_EQ(states_.back(), StreamState::kStopped);
  EXPECT_NE(std::find(states_.begin(), states_.end(), StreamState::kStreaming), states_.end());

  const test::ProbeResult probe = test::Probe(path);
  ASSERT_TRUE(probe.ok);
  EXPECT_NE(probe.format_name.find(c.format_name), std::string::npos) << probe.format_name;
  const test::ProbedStream* video = probe.Find("video");
  const test::ProbedStream* audio = probe.Find("audio");
  ASSERT_TRUE(video && audio);
  EXPECT_EQ(video->codec_name, "h264");
  EXPECT_EQ(video->width, 320);
  EXPECT_EQ(video->height, 180);
  EXPECT_EQ(audio->codec_name, "aac");
  EXPECT_EQ(audio->sample_rate, 48000);
  EXPECT_EQ(audio->channels, 2);
  ASSERT_GT(video->pts.size(), 80u);
  ASSERT_GT(audio->pts.size(), 120u);
  EXPECT_EQ(video->pts_seconds.front(), 0.0);
  for (const test::ProbedStream* stream : {video, audio}) {
    for (size_t i = 1; i < stream->dts.size(); ++i) {
      if (c.strictly_increasing_dts)
        EXPECT_GT(stream->dts[i], stream->dts[i - 1]) << stream->codec_type << " " << i;
      else
        EXPECT_GE(stream->dts[i], stream->dts[i - 1]) << stream->codec_type << " " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Containers,
    FFmpegMuxerContainerTest,
    testing::Values(ContainerCase{VideoFormat::kMatroska, "a.mkv", "matroska", false},
                    ContainerCase{VideoFormat::kMP4, "a.mp4", "mp4", true},
                    ContainerCase{VideoFormat::kMOV, "a.mov", "mov", true},
                    ContainerCase{VideoFormat::kFLV, "a.flv", "flv", false}));

TEST_F(FFmpegMuxerTest, ADestinationWithoutAProtocolIsAnInvalidProtocolError) {
  auto muxer = Make(VideoFormat::kFLV, "nosuchprotocol://host/app");
  EXPECT_EQ((std::vector<StreamState>{StreamState::kInitializing, StreamState::kError}), states_);
  EXPECT_EQ(last_.error_type, ErrorType::kInvalidProtocol);
  test::FeedEncodedMedia(Media(), *muxer, 1, 1, 20);
  muxer.reset();
  EXPECT_EQ(states_.back(), StreamState::kStopped);
}

TEST_F(FFmpegMuxerTest, AFileInAMissingFolderFailsToOpenAndWritesNothing) {
  const std::string path = Path("missing/a.mkv");
  auto muxer = Make(VideoFormat::kMatroska, path);
  EXPECT_EQ((std::vector<StreamState>{StreamState::kInitializing, StreamState::kError}), states_);
  EXPECT_EQ(last_.error_type, ErrorType::kOpenFailed);
  test::FeedEncodedMedia(Media(), *muxer, 1, 1, 20);
  muxer.reset();
  EXPECT_EQ(states_.back(), StreamState::kStopped);
  EXPECT_FALSE(base::PathExists(base::FilePath(path)));
}

TEST_F(FFmpegMuxerTest, ARefusedServerFailsToOpenAndNoLogLineHoldsTheKey) {
  // A port nobody listens on: bound and closed again.
  const int port = BoundLoopbackSocket().second;
  const std::string url = "rtmp://127.0.0.1:" + std::to_string(port) + "/live/SECRET123";

  base::test::ScopedLogCapture log;
  auto muxer = Make(VideoFormat::kFLV, url);
  muxer.reset();
  EXPECT_EQ(last_.state, StreamState::kStopped);
  EXPECT_NE(std::find(states_.begin(), states_.end(), StreamState::kError), states_.end());
  EXPECT_TRUE(log.Contains("Failed to open rtmp://127.0.0.1:"));
  for (const std::string& line : log.lines())
    EXPECT_EQ(line.find("SECRET123"), std::string::npos) << line;
}

TEST_F(FFmpegMuxerTest, AnRtmpsServerNoSystemAuthorityVouchesForIsRefused) {
  base::ScopedTempDir nginx_dir;
  ASSERT_TRUE(nginx_dir.CreateUniqueTempDir());
  test::NginxRtmpServer nginx(nginx_dir.GetPath().value());
  nginx.EnableTls();
  ASSERT_TRUE(nginx.Start()) << nginx.ErrorLog();
  const std::string server = "rtmps://127.0.0.1:" + std::to_string(nginx.tls_port()) + "/live/";
  // A client that does not verify gets through: the TLS front works.
  const std::string control = "ffmpeg -v error -f lavfi -i testsrc=size=160x90:rate=10 -t 1 "
                              "-c:v flv -f flv " + server + "control >/dev/null 2>&1";
  ASSERT_EQ(system(control.c_str()), 0);
  auto muxer = Make(VideoFormat::kFLV, server + "ours");
  EXPECT_EQ(last_.error_type, ErrorType::kOpenFailed);
  muxer.reset();
  nginx.Stop();
  EXPECT_NE(nginx.ErrorLog().find("publish: name='control'"), std::string::npos);
  EXPECT_EQ(nginx.ErrorLog().find("publish: name='ours'"), std::string::npos);
}

TEST_F(FFmpegMuxerTest, ShutdownAbandonsAConnectionThatNeverAnswers) {
  // The kernel completes the TCP connect from the backlog; the RTMP
  // handshake then waits for an answer that never comes.
  const auto [fd, port] = BoundLoopbackSocket(/*keep=*/true);
  ASSERT_EQ(listen(fd, 4), 0);
  const std::string url = "rtmp://127.0.0.1:" + std::to_string(port) + "/live/key";

  std::thread stopper([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    shutdown_.Shutdown();
  });
  // Without the shutdown this would block for the 30 s read-write time-out.
  auto muxer = Make(VideoFormat::kFLV, url);
  stopper.join();
  EXPECT_EQ(last_.error_type, ErrorType::kOpenFailed);
  muxer.reset();
  close(fd);
}

TEST_F(FFmpegMuxerTest, PacketsAfterShutdownAreCountedAndNotWritten) {
  auto muxer = Make(VideoFormat::kMatroska, Path("a.mkv"));
  shutdown_.Shutdown();
  base::test::ScopedLogCapture log;
  test::FeedEncodedMedia(Media(), *muxer, 1, 1, 10);
  muxer.reset();
  EXPECT_NE(std::find(states_.begin(), states_.end(), StreamState::kOpened), states_.end());
  EXPECT_EQ(std::find(states_.begin(), states_.end(), StreamState::kStreaming), states_.end());
  bool reported = false;
  for (const std::string& line : log.lines())
    reported |= line.find("frames due to shutdown interrupt.") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(FFmpegMuxerTest, AnMp4RecordingCutShortByKillStaysReadable) {
  const std::string path = Path("killed.mp4");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The muxer is never destroyed: no trailer, as when the process dies.
    auto* muxer = new FFmpegMuxer(VideoFormat::kMP4, {{"Video"}}, {{"Audio"}}, path, {},
                                  shutdown_.GetOracle());
    test::FeedEncodedMedia(Media(), *muxer);
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  const test::ProbeResult probe = test::Probe(path);
  ASSERT_TRUE(probe.ok);
  const test::ProbedStream* video = probe.Find("video");
  ASSERT_TRUE(video);
  EXPECT_EQ(video->codec_name, "h264");
  // Fragments end at key frames (one a second): at least the first two.
  EXPECT_GE(video->pts.size(), 60u);
}

TEST_F(FFmpegMuxerTest, WriteCoalescingIsAskedOnlyForRtmpAddresses) {
  AVDictionary* options = nullptr;
  internal::SetFFmpegRTMPWriteCoalescingOption(&options, "/tmp/a.flv", true);
  internal::SetFFmpegRTMPWriteCoalescingOption(&options, "rtmp://host/app/key", false);
  EXPECT_EQ(av_dict_count(options), 0);
  internal::SetFFmpegRTMPWriteCoalescingOption(&options, "rtmp://host/app/key", true);
  EXPECT_STREQ(av_dict_get(options, "rtmp_coalesce_writes", nullptr, 0)->value, "1");
  av_dict_free(&options);
}

}  // namespace
}  // namespace streamcore
