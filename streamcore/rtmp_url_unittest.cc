// Copyright Orvo Studio authors.
#include "streamcore/rtmp_url.h"

#include <gtest/gtest.h>

#include "base/test/scoped_log_capture.h"

namespace streamcore {
namespace {

struct ParseCase {
  const char* input;
  const char* rtmp_string;  // Null: the parse fails with `error`.
  const char* error;
};

TEST(RTMPUrlTest, ParsesAndRebuildsDestinations) {
  const ParseCase cases[] = {
      {"", nullptr, "Empty URL"},
      {"live.example.com/app", nullptr, "Invalid URL"},
      {"ftp://host/app", nullptr, "scheme must be rtmp or rtmps, got 'ftp'"},
      {"HTTP://host/app", nullptr, "scheme must be rtmp or rtmps, got 'http'"},
      {"rtmp://host:70000/app", nullptr, "Invalid URL"},
      {"RTMP://Host.Example/live", "rtmp://host.example:1935/live", nullptr},
      {"  rtmp://host/live/key \n", "rtmp://host:1935/live/key", nullptr},
      {"rtmps://host/live", "rtmps://host:443/live", nullptr},
      {"rtmp://host:0/live", "rtmp://host:1935/live", nullptr},
      {"rtmp://host:19350/live", "rtmp://host:19350/live", nullptr},
      {"rtmp://host//APP//", "rtmp://host:1935/APP", nullptr},
      {"rtmp://host/app/key/lost", "rtmp://host:1935/app/key", nullptr},
      {"rtmp://user:pass@host/app/key", "rtmp://host:1935/app/key", nullptr},
      {"rtmp://host/app?a=1/key", "rtmp://host:1935/app?a=1%2Fkey", nullptr},
      {"rtmp://host/app/key?x=1", "rtmp://host:1935/app?x=1/key", nullptr},
      {"rtmp://[::1]:1936/app", "rtmp://[::1]:1936/app", nullptr},
  };
  for (const ParseCase& c : cases) {
    auto url = RTMPUrl::ParseRTMPUrl(c.input);
    if (!c.rtmp_string) {
      ASSERT_FALSE(url.has_value()) << c.input;
      EXPECT_EQ(url.error(), c.error) << c.input;
      continue;
    }
    ASSERT_TRUE(url.has_value()) << c.input << ": " << url.error();
    EXPECT_EQ(url->GetRTMPString(), c.rtmp_string) << c.input;
  }
}

TEST(RTMPUrlTest, AMissingAppIsWarnedAboutAndDefaulted) {
  for (const char* input : {"rtmp://host", "rtmp://host/"}) {
    base::test::ScopedLogCapture log;
    auto url = RTMPUrl::ParseRTMPUrl(input);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->app(), "app");
    EXPECT_EQ(url->GetRTMPString(), "rtmp://host:1935/app");
    EXPECT_TRUE(log.Contains("rtmp url is missing app name, defaulting to `app`"));
  }
}

TEST(RTMPUrlTest, TheKeyIsReplacedRemovedAndFiltered) {
  auto url = RTMPUrl::ParseRTMPUrl("rtmp://host/live/old?q=1");
  ASSERT_TRUE(url.has_value());
  url->SetStreamKey("new");
  EXPECT_EQ(url->GetRTMPString(), "rtmp://host:1935/live?q=1/new");
  EXPECT_EQ(url->GetFilteredString(), "rtmp://host:1935/live/[FILTERED]");
  url->SetStreamKey("");
  EXPECT_EQ(url->GetRTMPString(), "rtmp://host:1935/live?q=1");
  EXPECT_EQ(url->GetFilteredString(), "rtmp://host:1935/live");
}

TEST(RTMPUrlTest, AKeyWithColonsHashesAndQueriesReachesTheServerAsTyped) {
  auto url = RTMPUrl::ParseRTMPUrl("rtmp://host/live");
  ASSERT_TRUE(url.has_value());
  for (const char* key : {"a:b", "sec#ret", "k?auth=1/x", "name.flv"}) {
    url->SetStreamKey(key);
    const std::string text = url->GetRTMPString();
    EXPECT_EQ(text, std::string("rtmp://host:1935/live/") + key);
    const RTMPUrl::KeySplit split = RTMPUrl::SplitRTMPString(text);
    EXPECT_EQ(split.base, "rtmp://host:1935/live");
    EXPECT_EQ(split.stream_key, key);
    EXPECT_EQ(url->GetFilteredString().find(key), std::string::npos);
  }
}

TEST(RTMPUrlTest, OnlyRtmpStringsHaveAKeyToSplit) {
  EXPECT_EQ(RTMPUrl::SplitRTMPString("/videos/a.flv").stream_key, "");
  EXPECT_EQ(RTMPUrl::SplitRTMPString("rtmp://host:1935/live").stream_key, "");
  EXPECT_EQ(RTMPUrl::SplitRTMPString("RTMPS://host:443/live?x=1/k").stream_key, "k");
}

}  // namespace
}  // namespace streamcore
