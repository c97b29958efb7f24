// Copyright Orvo Studio authors.
// Runs under its own Xvfb (tests/tools/with-display).
#include "ui/display/randr_display_source.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "gtest/gtest.h"

namespace display {
namespace {

TEST(RandrDisplaySourceTest, XvfbScreenIsOnePrimaryDisplayWithAStableId) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const gfx::Rect screen_bounds(0, 0, screen->width_in_pixels, screen->height_in_pixels);
  xcb_disconnect(connection);

  auto displays = RandrDisplaySource::ReadDisplay(std::string());
  ASSERT_TRUE(displays.has_value()) << RandrDisplayErrorToString(displays.error());
  ASSERT_EQ(displays->size(), 1u);
  const Display& display = displays->front();
  EXPECT_EQ(display.bounds(), screen_bounds);
  EXPECT_TRUE(display.is_primary());
  EXPECT_FALSE(display.label().empty());
  EXPECT_TRUE(std::regex_match(display.unique_id(),
                               std::regex("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")))
      << display.unique_id();

  auto again = RandrDisplaySource::ReadDisplay(std::string());
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->front().unique_id(), display.unique_id());
  EXPECT_EQ(again->front().id(), display.id());
}

TEST(RandrDisplaySourceTest, MonitorWithoutOutputIsListedUnderItsNameAndOneIsPrimary) {
  ASSERT_EQ(system("xrandr --setmonitor orvo-side 640/160x480/120+1920+0 none"), 0);
  auto displays = RandrDisplaySource::ReadDisplay(std::string());
  ASSERT_EQ(system("xrandr --delmonitor orvo-side"), 0);
  ASSERT_TRUE(displays.has_value());
  ASSERT_EQ(displays->size(), 2u);
  EXPECT_TRUE(displays->front().is_primary());
  EXPECT_FALSE(displays->back().is_primary());
  const auto side = std::find_if(displays->begin(), displays->end(),
                                 [](const Display& d) { return d.label() == "orvo-side"; });
  ASSERT_NE(side, displays->end());
  EXPECT_EQ(side->bounds(), gfx::Rect(1920, 0, 640, 480));
  EXPECT_NE(displays->front().unique_id(), displays->back().unique_id());
}

TEST(RandrDisplaySourceTest, UnreachableDisplayIsAnError) {
  auto displays = RandrDisplaySource::ReadDisplay(":9999");
  ASSERT_FALSE(displays.has_value());
  EXPECT_EQ(displays.error(), RandrDisplayError::kNoConnection);
}

}  // namespace
}  // namespace display
