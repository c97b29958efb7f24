// Copyright Orvo Studio authors.
#include "base/strings/redact_for_logging.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace base {
namespace {

struct Case {
  std::string input;
  std::string expected;
};

TEST(RedactForLoggingTest, UrlsLoseCredentialsQueriesAndStreamKeys) {
  const Case cases[] = {
      {"https://api.example.com/v1/me?token=abc", "https://api.example.com/v1/me"},
      {"https://u:p@api.example.com:8443/v1#section", "https://api.example.com:8443/v1"},
      {"https://0123abcd@o1.ingest.example.com/42", "https://o1.ingest.example.com/42"},
      {"http://127.0.0.1:9000/overlay?key=k&x=1", "http://127.0.0.1:9000/overlay"},
      {"wss://host/socket?", "wss://host/socket"},
      {"file:///home/a/b.mov", "file:///home/a/b.mov"},
      {"srt://host:9000?streamid=abc", "srt://host:9000"},
      // RTMP(S): the last path segment is the stream key whatever its shape.
      {"rtmp://live.example.com/app/live_123_abc", "rtmp://live.example.com/app/[FILTERED]"},
      {"RTMPS://user:secret@host/app/key?x=1", "RTMPS://host/app/[FILTERED]"},
      {"rtmp://host", "rtmp://[FILTERED]"},
      {"rtmp://host/app?auth=abc/def", "rtmp://host/[FILTERED]"},
      // Relative references keep their path.
      {"overlay.html?token=abc", "overlay.html"},
      {"/tmp/a#b", "/tmp/a"},
      {"orvo:join?room=1&token=abc", "orvo:join"},
      {"mailto:someone@example.com?subject=x", "mailto:someone@example.com"},
      {"rtmp:/host/app/key?x", "rtmp:/host/app/key"},
      {"https://h/a b?c", "https://h/a"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RedactUrlForLogging(c.input), c.expected) << c.input;
}

TEST(RedactForLoggingTest, TextKeepsEverythingButTheRedactedPartsOfItsUrls) {
  const Case cases[] = {
      {"Loading https://h.example/p?token=abc failed: 404",
       "Loading https://h.example/p failed: 404"},
      {"qrc:/Orvo/Shell/Main.qml:12: TypeError", "qrc:/Orvo/Shell/Main.qml:12: TypeError"},
      {"a \"https://x/a#f\" and 'rtmp://y/app/key' and <wss://u@z/?q>",
       "a \"https://x/a\" and 'rtmp://y/app/[FILTERED]' and <wss://z/>"},
      {"two:https://a/?1 https://b/?2", "two:https://a/ https://b/"},
      // No scheme, or not at a word start: left alone.
      {"://a/?q and 9x://b/?q", "://a/?q and 9x://b/?q"},
      {"no urls here", "no urls here"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RedactUrlsInText(c.input), c.expected) << c.input;
}

TEST(RedactForLoggingTest, CommandLinesLoseCredentialSwitchValuesAndUrlParts) {
  struct CommandLineCase {
    std::vector<std::string> argv;
    std::string expected;
  };
  const CommandLineCase cases[] = {
      {{"orvo-studio", "--crash-report-dsn=https://0123abcd@ingest.example.com/7"},
       "orvo-studio --crash-report-dsn=[FILTERED]"},
      {{"orvo-studio", "--api-endpoint=https://u:p@api.example.com/v1?sig=x", "--v=1"},
       "orvo-studio --api-endpoint=https://api.example.com/v1 --v=1"},
      {{"orvo-studio", "--Auth-Token=abc", "--streamKey=k", "--keyframe-interval=2"},
       "orvo-studio --Auth-Token=[FILTERED] --streamKey=[FILTERED] --keyframe-interval=2"},
      {{"orvo-studio", "orvo://open?token=abc", "plain"}, "orvo-studio orvo://open plain"},
      {{"/opt/a=b/orvo-studio"}, "/opt/a=b/orvo-studio"},
      {{}, ""},
  };
  for (const CommandLineCase& c : cases)
    EXPECT_EQ(RedactCommandLineForLogging(c.argv), c.expected) << c.expected;
}

}  // namespace
}  // namespace base
