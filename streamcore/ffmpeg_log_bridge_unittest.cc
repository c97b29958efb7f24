// Copyright Orvo Studio authors.
#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"
#include "streamcore/ffmpeg_common.h"

extern "C" {
#include <libavutil/log.h>
}

namespace streamcore {
namespace {

class FFmpegLogBridgeTest : public testing::Test {
 protected:
  void SetUp() override { InstallFFmpegLogBridge(); }
  void TearDown() override { av_log_set_callback(&av_log_default_callback); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> found;
    for (const std::string& line : log_.lines()) {
      if (line.find("[ffmpeg] ") != std::string::npos)
        found.push_back(line);
    }
    return found;
  }

  base::test::ScopedLogCapture log_{base::test::ScopedLogCapture::Part::kMessageTrimmed};
};

TEST_F(FFmpegLogBridgeTest, PiecesOfALineBecomeOneMessageAtTheLastPiecesLevel) {
  av_log(nullptr, AV_LOG_WARNING, "one ");
  av_log(nullptr, AV_LOG_WARNING, "two ");
  av_log(nullptr, AV_LOG_ERROR, "three\n");
  av_log(nullptr, AV_LOG_INFO, "dropped at the default verbosity\n");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[ffmpeg] one two three");
  ASSERT_FALSE(log_.entries().empty());
}

TEST_F(FFmpegLogBridgeTest, ARegisteredKeyIsMaskedAsWrittenEscapedAndAcrossPieces) {
  const base::UnguessableToken token =
      GetFFmpegLogContext().RegisterRedactedSubString("SEC:RET#1");
  av_log(nullptr, AV_LOG_WARNING, "url rtmp://h/live/SEC:RET#1?x\n");
  av_log(nullptr, AV_LOG_WARNING, "escaped SEC%%3ARET%%231 and SEC%%3aRET%%231\n");
  av_log(nullptr, AV_LOG_WARNING, "split SEC:");
  av_log(nullptr, AV_LOG_WARNING, "RET#1 end\n");
  GetFFmpegLogContext().UnregisterRedactedSubString(token);
  av_log(nullptr, AV_LOG_WARNING, "after SEC:RET#1\n");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "[ffmpeg] url rtmp://h/live/*********?x");
  EXPECT_EQ(lines[1].find("SEC"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2], "[ffmpeg] split ********* end");
  EXPECT_EQ(lines[3], "[ffmpeg] after SEC:RET#1");
}

TEST_F(FFmpegLogBridgeTest, APieceLongerThanTheLineBufferIsCutAndEndsTheLine) {
  const std::string long_text(3 * FFmpegLogContext::kLineBufferSize, 'x');
  av_log(nullptr, AV_LOG_WARNING, "%s", long_text.c_str());
  av_log(nullptr, AV_LOG_WARNING, "next\n");
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_LT(lines[0].size(), FFmpegLogContext::kLineBufferSize + 16);
  EXPECT_EQ(lines[1], "[ffmpeg] next");
}

}  // namespace
}  // namespace streamcore
