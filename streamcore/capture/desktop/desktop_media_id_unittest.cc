// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/desktop_media_id.h"

#include "gtest/gtest.h"

namespace streamcore {
namespace {

TEST(DesktopMediaIDTest, ParsesItsTextFormAndRefusesEverythingElse) {
  struct Case {
    const char* text;
    DesktopMediaID expected;
  } cases[] = {
      {"window:42:0", {DesktopMediaID::TYPE_WINDOW, 42, 0}},
      {" window : 42 : 0 ", {DesktopMediaID::TYPE_WINDOW, 42, 0}},
      {"screen:-1:7", {DesktopMediaID::TYPE_SCREEN, -1, 7}},
      {"screen:7", {}},
      {"tab:1:2", {}},
      {"screen:x:0", {}},
      {"screen::0", {}},
      {"screen:1:2:3", {}},
      {"screen:99999999999999999999:0", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DesktopMediaID::Parse(c.text), c.expected) << c.text;
  }
}

TEST(DesktopMediaIDTest, TextFormRoundTripsAndOrderCountsWindowId) {
  const DesktopMediaID screen(DesktopMediaID::TYPE_SCREEN, 3);
  EXPECT_EQ(screen.ToString(), "screen:3:0");
  EXPECT_EQ(DesktopMediaID::Parse(screen.ToString()), screen);

  const DesktopMediaID a(DesktopMediaID::TYPE_WINDOW, 5, 1);
  const DesktopMediaID b(DesktopMediaID::TYPE_WINDOW, 5, 2);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a < b);
  EXPECT_FALSE(b < a);
  EXPECT_TRUE(screen < a);
  EXPECT_TRUE(DesktopMediaID().is_null());
}

}  // namespace
}  // namespace streamcore
