// Copyright Orvo Studio authors.
// Runs under its own Xvfb (tests/tools/with-display).
#include "streamcore/capture/desktop/desktop_display_info_loader.h"

#include <xcb/xcb.h>

#include <regex>

#include "base/strings/utf_string_conversions.h"
#include "gtest/gtest.h"

namespace streamcore {
namespace {

TEST(DesktopDisplayInfoLoaderTest, ListsTheScreenAsOnePrimaryDisplay) {
  xcb_connection_t* probe = xcb_connect(nullptr, nullptr);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(probe)).data;
  const int width = screen->width_in_pixels;
  const int height = screen->height_in_pixels;
  xcb_disconnect(probe);

  const DesktopDisplayInfo info = DesktopDisplayInfoLoader::Create()->GetCurrentDisplayInfo();
  ASSERT_EQ(info.displays().size(), 1u);
  const DisplayGeometry& d = info.displays().front();
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.y, 0);
  EXPECT_EQ(d.width, width);
  EXPECT_EQ(d.height, height);
  EXPECT_EQ(d.dpi, 96);
  EXPECT_EQ(d.bpp, 24);
  EXPECT_TRUE(d.is_primary);
  EXPECT_TRUE(std::regex_match(base::UTF16ToUTF8(d.unique_id),
                               std::regex("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")));
}

TEST(DesktopDisplayInfoLoaderTest, UniqueIdComesFromTheDisplayOrIsNone) {
  display::Display known(5, gfx::Rect(0, 0, 10, 10));
  known.set_unique_id("0F8A3C52-1D2E-5B44-9A00-1234567890AB");
  EXPECT_EQ(GetUniqueDisplayID(known, 0), u"0F8A3C52-1D2E-5B44-9A00-1234567890AB");
  EXPECT_FALSE(GetUniqueDisplayID(display::Display(6, gfx::Rect()), 1));
}

}  // namespace
}  // namespace streamcore
