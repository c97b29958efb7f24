// Copyright Orvo Studio authors.
#include "base/vlog.h"

#include <gtest/gtest.h>

namespace logging {
namespace {

struct VmoduleCase {
  const char* vmodule;
  const char* file;
  std::optional<int> level;  // nullopt: no pattern matches, --v applies.
};

TEST(VlogInfoTest, VmodulePatternsChooseTheLevelOfEachFile) {
  const VmoduleCase kCases[] = {
      // Without a slash the pattern is matched against the module name.
      {"foo=3", "/src/a/b/foo.cc", 3},
      {"foo=3", "foo.cc", 3},
      {"foo=3", "/src/a/foo_bar.cc", std::nullopt},
      {"foo=3", "/src/foo/bar.cc", std::nullopt},  // Directories are not modules.
      {"foo=3", "/src/a/foo-inl.h", 3},
      {"foo.cc=3", "/src/a/foo.cc", std::nullopt},
      {"fo?=2", "/src/foo.cc", 2},
      {"fo?=2", "/src/fooo.cc", std::nullopt},
      {"f*=1", "/src/foo_bar.mm", 1},
      {"*host=4", "/src/browser_window_host.cc", 4},
      // With a slash it is matched against the path, with or without extension.
      {"*/mojo/*=0", "/src/mojo/core/channel.cc", 0},
      {"*/mojo/*=0", "/src/mojom/channel.cc", std::nullopt},
      {"*/net/http/http_stream_parser=0", "/x/net/http/http_stream_parser.cc", 0},
      {"*/net/http/http_stream_parser=0", "/x/net/http/http_stream_parser_x.cc", std::nullopt},
      {"*/a/foo.cc=5", "/src/a/foo.cc", 5},
      {"a/foo=5", "/src/a/foo.cc", std::nullopt},  // The whole path must match.
      // Either slash in the pattern matches either slash in the path.
      {"*\\media\\*=1", "/src/media/audio.cc", 1},
      {"*/media/*=1", "C:\\src\\media\\audio.cc", 1},
      // The first matching pattern wins.
      {"foo=1,foo=2", "/src/foo.cc", 1},
      {"*/media/*=0,decoder=4", "/src/media/decoder.cc", 0},
      {"decoder=4,*/media/*=0", "/src/media/decoder.cc", 4},
      {"bar=1, foo = 2 ", "/src/foo.cc", 2},  // Blanks around entries are ignored.
      {"", "/src/foo.cc", std::nullopt},
  };
  for (const VmoduleCase& c : kCases) {
    VlogInfo info("", c.vmodule);
    EXPECT_EQ(info.GetVmoduleLevel(c.file), c.level) << c.vmodule << " for " << c.file;
    EXPECT_TRUE(info.errors().empty()) << c.vmodule;
  }
}

TEST(VlogInfoTest, VSwitchGivesTheDefaultLevel) {
  EXPECT_EQ(VlogInfo("2", "").max_vlog_level(), 2);
  EXPECT_EQ(VlogInfo("0", "").max_vlog_level(), 0);
  EXPECT_EQ(VlogInfo("", "foo=1").max_vlog_level(), std::nullopt);
}

TEST(VlogInfoTest, InvalidEntriesAreSkippedAndReported) {
  VlogInfo info("two", "foo,=3,bar=x,baz=2,qux=1.5");
  EXPECT_EQ(info.max_vlog_level(), std::nullopt);
  ASSERT_EQ(info.errors().size(), 5u);
  EXPECT_EQ(info.errors()[0], "Could not parse --v=\"two\"");
  EXPECT_EQ(info.errors()[1], "Invalid --vmodule entry \"foo\"");
  EXPECT_EQ(info.errors()[3], "Invalid --vmodule entry \"bar=x\"");
  ASSERT_EQ(info.vmodule_levels().size(), 1u);
  EXPECT_EQ(info.GetVmoduleLevel("/src/baz.cc"), 2);
}

TEST(VlogInfoTest, AddedSwitchesComeAfterTheExistingOnes) {
  VlogInfo user("1", "decoder=3");
  std::unique_ptr<VlogInfo> combined = user.WithSwitches("*/media/*=0");
  EXPECT_EQ(combined->max_vlog_level(), 1);
  EXPECT_EQ(combined->GetVmoduleLevel("/src/media/decoder.cc"), 3);
  EXPECT_EQ(combined->GetVmoduleLevel("/src/media/encoder.cc"), 0);
  EXPECT_EQ(user.GetVmoduleLevel("/src/media/encoder.cc"), std::nullopt);
}

TEST(VlogInfoTest, MatchVlogPatternIsAWholeStringGlob) {
  EXPECT_TRUE(MatchVlogPattern("", ""));
  EXPECT_TRUE(MatchVlogPattern("", "*"));
  EXPECT_FALSE(MatchVlogPattern("", "?"));
  EXPECT_TRUE(MatchVlogPattern("foo", "f?o"));
  EXPECT_FALSE(MatchVlogPattern("fo", "f?o"));
  EXPECT_TRUE(MatchVlogPattern("a/b\\c", "a\\b/c"));
  EXPECT_TRUE(MatchVlogPattern("abcabcd", "*abcd"));
  EXPECT_FALSE(MatchVlogPattern("abcabc", "*abcd"));
}

}  // namespace
}  // namespace logging
