// Copyright Orvo Studio authors.
#include "SkiaSG/raster_surface.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <QtGui/QBackingStore>
#include <QtGui/QImage>

#include "SkiaSG/backing_store_presenter.h"
#include "SkiaSG/test/fake_backing_store_access.h"
#include "include/core/SkCanvas.h"

namespace SkiaSG {
namespace {

TEST(RasterSurfaceTest, PixelSizeRoundsUpAndRefusesBadInput) {
  EXPECT_EQ(RasterPixelSizeFor(QSize(101, 51), 1.5), QSize(152, 77));
  EXPECT_FALSE(RasterPixelSizeFor(QSize(0, 10), 2));
  EXPECT_FALSE(RasterPixelSizeFor(QSize(10, 10), 0));
  EXPECT_FALSE(RasterPixelSizeFor(QSize(10, 10), std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(RasterPixelSizeFor(QSize(10, 10), std::nan("")));
  EXPECT_FALSE(RasterPixelSizeFor(QSize(1 << 30, 10), 2));
}

TEST(RasterSurfaceTest, EnsureMakesOnceThenKeepsThePixels) {
  RasterSurface surface;
  EXPECT_TRUE(surface.ensure(QSize(20, 10), 2.0));
  const uchar* pixels = surface.image().constBits();
  EXPECT_EQ(surface.pixelSize(), QSize(40, 20));
  EXPECT_EQ(surface.image().devicePixelRatio(), 2.0);

  EXPECT_FALSE(surface.ensure(QSize(20, 10), 2.0));
  EXPECT_EQ(surface.image().constBits(), pixels);
  EXPECT_TRUE(surface.canvas());
}

TEST(RasterSurfaceTest, UnpremultipliedAlphaReleasesTheSurface) {
  RasterSurface surface;
  ASSERT_TRUE(surface.ensure(QSize(20, 10), 1.0));

  EXPECT_FALSE(surface.ensure(QSize(20, 10), 1.0, QSize(20, 10), kUnpremul_SkAlphaType));

  EXPECT_FALSE(surface.canvas());
  EXPECT_EQ(surface.pixelSize(), QSize(-1, -1));
}

TEST(RasterSurfaceTest, RegionConversionsRoundOutwards) {
  RasterSurface surface;
  ASSERT_TRUE(surface.ensure(QSize(10, 10), 1.5));

  const SkRegion device = surface.toDeviceRegion(QRegion(1, 1, 1, 1));
  EXPECT_EQ(device.getBounds(), SkIRect::MakeLTRB(1, 1, 3, 3));

  SkRegion small(SkIRect::MakeLTRB(1, 1, 2, 2));
  EXPECT_EQ(surface.toLogicalRegion(small), QRegion(0, 0, 2, 2));
}

using FakeAccess = test::FakeBackingStoreAccess;

class BackingStorePresenterTest : public testing::Test {
 protected:
  QWindow window_;
  QBackingStore store_{&window_};
  BackingStorePresenter presenter_;
};

TEST_F(BackingStorePresenterTest, EmptySizeBeginsNothing) {
  FakeAccess access(QImage::Format_RGB32);
  presenter_.setAccessForTesting(&access);

  EXPECT_FALSE(presenter_.beginFrame(store_, QSize(0, 10)));
  EXPECT_EQ(access.begins, 0);
}

TEST_F(BackingStorePresenterTest, DrawsStraightIntoA32BitStoreImage) {
  FakeAccess access(QImage::Format_ARGB32_Premultiplied);
  presenter_.setAccessForTesting(&access);

  SkCanvas* canvas = presenter_.beginFrame(store_, QSize(20, 10));
  ASSERT_TRUE(canvas);
  EXPECT_FALSE(presenter_.usesRasterSurface());
  canvas->clear(SK_ColorRED);

  EXPECT_TRUE(presenter_.endFrame());
  EXPECT_EQ(access.image.pixel(5, 5), qRgb(255, 0, 0));
  EXPECT_EQ(access.ends, 1);
  EXPECT_FALSE(presenter_.isActive());
}

TEST_F(BackingStorePresenterTest, OtherFormatsGoThroughTheRasterSurfaceAndAreCopied) {
  FakeAccess access(QImage::Format_RGB888);
  presenter_.setAccessForTesting(&access);

  SkCanvas* canvas = presenter_.beginFrame(store_, QSize(20, 10));
  ASSERT_TRUE(canvas);
  EXPECT_TRUE(presenter_.usesRasterSurface());
  canvas->clear(SK_ColorBLUE);

  EXPECT_TRUE(presenter_.endFrame());
  EXPECT_EQ(access.image.pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(access.ends, 1);
}

TEST_F(BackingStorePresenterTest, CloseFrameEndsPaintOnce) {
  FakeAccess access(QImage::Format_RGB32);
  presenter_.setAccessForTesting(&access);
  ASSERT_TRUE(presenter_.beginFrame(store_, QSize(20, 10)));

  presenter_.closeFrame();
  presenter_.closeFrame();

  EXPECT_EQ(access.ends, 1);
  EXPECT_FALSE(presenter_.isActive());
  EXPECT_FALSE(presenter_.endFrame());
}

}  // namespace
}  // namespace SkiaSG
