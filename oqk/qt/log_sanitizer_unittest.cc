// Copyright Orvo Studio authors.
#include "oqk/qt/log_sanitizer.h"

#include <string>

#include <gtest/gtest.h>

namespace oqk {
namespace {

struct Case {
  std::string input;
  std::string expected;
};

TEST(SanitizeUriTest, RemovesTheKeyAndCredentialsOfRtmpUrlsOnly) {
  const Case cases[] = {
      {"rtmp://live.example.com/app/live_123_abc", "rtmp://live.example.com/app/[FILTERED]"},
      {"rtmps://a.rtmp.example.com/live2/abcd-efgh-ijkl-mnop",
       "rtmps://a.rtmp.example.com/live2/[FILTERED]"},
      {"rtmp://host", "rtmp://[FILTERED]"},
      {"rtmp://host/", "rtmp://host/[FILTERED]"},
      // Schemes in any case.
      {"RTMP://Host/app/key", "RTMP://Host/app/[FILTERED]"},
      {"Rtmps://host/app/key", "Rtmps://host/app/[FILTERED]"},
      // User information, queries and fragments go too.
      {"rtmp://user:secret@host/app/key", "rtmp://host/app/[FILTERED]"},
      {"rtmp://user:secret@host", "rtmp://[FILTERED]"},
      {"rtmp://host/app/key?token=abc", "rtmp://host/app/[FILTERED]"},
      {"rtmp://host/app?auth=abc/def", "rtmp://host/[FILTERED]"},
      {"rtmps://host/app/key#frag", "rtmps://host/app/[FILTERED]"},
      // Other texts are returned as they are.
      {"https://example.com/a/live_1_2", "https://example.com/a/live_1_2"},
      {"srt://host:9000?streamid=abc", "srt://host:9000?streamid=abc"},
      {"xrtmp://host/app/key", "xrtmp://host/app/key"},
      {"rtmp:/host/app/key", "rtmp:/host/app/key"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sanitize_uri(c.input), c.expected) << c.input;
}

TEST(SanitizeStringTest, RemovesKeysAndKeepsEverythingElse) {
  const Case cases[] = {
      {"Streaming to live_12345_AbCdEf and sk_us-west-2_abc_DEF9 now.",
       "Streaming to [FILTERED] and [FILTERED] now."},
      {"live_only and sk_a_b stay", "live_only and sk_a_b stay"},
      {"connect rtmp://h.example/app/secretkey123 failed",
       "connect rtmp://h.example/app/[FILTERED] failed"},
      {"url='RTMPS://u:p@h/app/k?x=1' next", "url='RTMPS://h/app/[FILTERED]' next"},
      {"{\"streamKey\": \"abcd-1234\", \"bitrate\": 6000}",
       "{\"streamKey\": \"[FILTERED]\", \"bitrate\": 6000}"},
      {"stream_key=xyz&server=a", "stream_key=[FILTERED]&server=a"},
      {"Cannot open: https://u:p@cdn.example.com/overlay?token=abc#x",
       "Cannot open: https://cdn.example.com/overlay"},
      {"password: hunter2", "password: [FILTERED]"},
      {"Authorization: Bearer eyJhbGciOi.x.y done", "Authorization: [FILTERED] done"},
      {"access_token=t0k3n;", "access_token=[FILTERED];"},
      {"Scene 2 loaded in 15 ms (key frame interval 2 s)",
       "Scene 2 loaded in 15 ms (key frame interval 2 s)"},
      {"keyframe=2", "keyframe=2"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sanitize_string(c.input), c.expected) << c.input;
}

TEST(SanitizeStringTest, HandlesVeryLongRunsWithoutRecursion) {
  const std::string key = "sk_" + std::string(1 << 20, 'a') + "_b_c";
  EXPECT_EQ(sanitize_string("x " + key + " y"), "x [FILTERED] y");
  const std::string url = "rtmp://host/app/" + std::string(1 << 20, 'k');
  EXPECT_EQ(sanitize_string(url), "rtmp://host/app/[FILTERED]");
}

}  // namespace
}  // namespace oqk
