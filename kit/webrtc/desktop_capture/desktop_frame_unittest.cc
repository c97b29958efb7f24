// Copyright Orvo Studio authors.
#include <vector>

#include "gtest/gtest.h"
#include "modules/desktop_capture/basic_desktop_frame.h"
#include "modules/desktop_capture/mouse_cursor.h"

namespace webrtc {
namespace {

// A frame over caller-owned memory with padding after each row, as X and
// other producers hand out.
class PaddedFrame final : public DesktopFrame {
 public:
  PaddedFrame(DesktopSize size, int stride, std::vector<uint8_t>* pixels)
      : DesktopFrame(size, stride, pixels->data()) {}
};

TEST(DesktopFrameTest, CopyFromPaddedRowsPacksThemAndKeepsPlacement) {
  const DesktopSize size(3, 2);
  const int stride = 3 * 4 + 8;
  std::vector<uint8_t> pixels(stride * 2, 0xee);
  for (int y = 0; y < 2; ++y) {
    for (int i = 0; i < 12; ++i) {
      pixels[y * stride + i] = static_cast<uint8_t>(y * 16 + i);
    }
  }
  PaddedFrame source(size, stride, &pixels);
  source.set_top_left(DesktopVector(-40, 7));
  source.set_capture_time_ms(12);

  std::unique_ptr<DesktopFrame> copy = BasicDesktopFrame::CopyOf(source);
  ASSERT_EQ(copy->stride(), 12);
  for (int y = 0; y < 2; ++y) {
    for (int i = 0; i < 12; ++i) {
      EXPECT_EQ(copy->data()[y * 12 + i], y * 16 + i) << "row " << y << " byte " << i;
    }
  }
  EXPECT_EQ(copy->top_left(), DesktopVector(-40, 7));
  EXPECT_EQ(copy->capture_time_ms(), 12);
  EXPECT_EQ(copy->GetFrameDataAtPos(DesktopVector(2, 1)), copy->data() + 12 + 8);
}

TEST(DesktopFrameTest, FrameWithOneEmptySideHasNoPixelsAndCopies) {
  BasicDesktopFrame empty(DesktopSize(0, 600));
  EXPECT_TRUE(empty.size().is_empty());
  EXPECT_EQ(BasicDesktopFrame::CopyOf(empty)->size(), DesktopSize(0, 600));
}

TEST(MouseCursorTest, HotspotIsKeptInsideTheImage) {
  struct Case {
    DesktopVector given;
    DesktopVector kept;
  } cases[] = {
      {{3, 4}, {3, 4}},
      {{-2, 5}, {0, 5}},
      {{40, 40}, {15, 23}},
  };
  for (const Case& c : cases) {
    MouseCursor cursor(std::make_unique<BasicDesktopFrame>(DesktopSize(16, 24)), c.given);
    EXPECT_EQ(cursor.hotspot(), c.kept) << c.given.x() << "," << c.given.y();
    EXPECT_EQ(MouseCursor::CopyOf(cursor)->hotspot(), c.kept);
  }
}

}  // namespace
}  // namespace webrtc
