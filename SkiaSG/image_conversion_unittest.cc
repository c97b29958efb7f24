// Copyright Orvo Studio authors.
#include "SkiaSG/image_conversion.h"

#include <gtest/gtest.h>
#include <QtGui/QColorSpace>

#include "SkiaSG/texture.h"
#include "include/core/SkColorSpace.h"
#include "include/core/SkPixmap.h"

namespace SkiaSG {
namespace {

TEST(ImageConversionTest, NullImageGivesNoSkImage) {
  EXPECT_FALSE(toSkImage(QImage()));
}

TEST(ImageConversionTest, PremultipliedArgbSharesThePixels) {
  QImage image(16, 8, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);

  sk_sp<SkImage> sk_image = toSkImage(image);

  ASSERT_TRUE(sk_image);
  SkPixmap pixmap;
  ASSERT_TRUE(sk_image->peekPixels(&pixmap));
  EXPECT_EQ(pixmap.addr(), static_cast<const void*>(image.constBits()));
  EXPECT_EQ(pixmap.rowBytes(), static_cast<size_t>(image.bytesPerLine()));
}

TEST(ImageConversionTest, SkImageKeepsItsPixelsWhenTheQImageIsPaintedAfterwards) {
  QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  sk_sp<SkImage> sk_image = toSkImage(image);

  image.fill(Qt::blue);

  SkPixmap pixmap;
  ASSERT_TRUE(sk_image->peekPixels(&pixmap));
  EXPECT_EQ(pixmap.getColor(1, 1), SK_ColorRED);
}

struct FormatCase {
  QImage::Format format;
  SkColorType color_type;
  SkAlphaType alpha_type;
};

class ImageFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(ImageFormatTest, DescribesTheImageByItsRealFormat) {
  QImage image(5, 3, GetParam().format);
  image.fill(QColor(10, 200, 30));

  sk_sp<SkImage> sk_image = toSkImage(image);

  ASSERT_TRUE(sk_image);
  EXPECT_EQ(sk_image->imageInfo().colorType(), GetParam().color_type);
  EXPECT_EQ(sk_image->alphaType(), GetParam().alpha_type);
  SkPixmap pixmap;
  ASSERT_TRUE(sk_image->peekPixels(&pixmap));
  EXPECT_EQ(pixmap.getColor(4, 2), image.pixel(4, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Formats,
    ImageFormatTest,
    testing::Values(
        FormatCase{QImage::Format_RGB32, kBGRA_8888_SkColorType, kOpaque_SkAlphaType},
        FormatCase{QImage::Format_ARGB32, kBGRA_8888_SkColorType, kUnpremul_SkAlphaType},
        FormatCase{QImage::Format_RGBX8888, kRGBA_8888_SkColorType, kOpaque_SkAlphaType},
        FormatCase{QImage::Format_RGBA8888, kRGBA_8888_SkColorType, kUnpremul_SkAlphaType},
        FormatCase{QImage::Format_Grayscale8, kGray_8_SkColorType, kOpaque_SkAlphaType},
        // No Skia twin: converted to premultiplied ARGB first.
        FormatCase{QImage::Format_RGB888, kBGRA_8888_SkColorType, kPremul_SkAlphaType}));

TEST(ImageConversionTest, ColorSpaceFollowsTheImage) {
  QImage image(2, 2, QImage::Format_RGB32);
  EXPECT_FALSE(toSkImage(image)->imageInfo().colorSpace());

  image.setColorSpace(QColorSpace::SRgb);
  EXPECT_TRUE(toSkImage(image)->imageInfo().colorSpace()->isSRGB());

  image.setColorSpace(QColorSpace::DisplayP3);
  sk_sp<SkColorSpace> p3 = toSkImage(image)->imageInfo().refColorSpace();
  ASSERT_TRUE(p3);
  EXPECT_FALSE(p3->isSRGB());
}

TEST(ImageConversionTest, ToQtKeepsNarrowRowsAligned) {
  QImage gray(3, 2, QImage::Format_Grayscale8);
  gray.fill(0);
  gray.setPixel(2, 1, qRgb(200, 200, 200));

  const QImage back = toQt(toSkImage(gray), nullptr);

  ASSERT_EQ(back.format(), QImage::Format_Grayscale8);
  EXPECT_EQ(qGray(back.pixel(2, 1)), 200);
  EXPECT_EQ(qGray(back.pixel(0, 1)), 0);
}

TEST(ImageConversionTest, ToQtOfAColourTypeWithoutTwinIsNull) {
  QImage image(4, 4, QImage::Format_RGB16);
  image.fill(Qt::green);
  EXPECT_TRUE(toQt(toSkImage(image), nullptr).isNull());
}

TEST(TextureTest, CountsLiveTexturesAndTheirBytes) {
  QImage image(100, 50, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  const int64_t count = Texture::GetTextureCount();
  const int64_t bytes = Texture::GetTotalMemoryBytes();

  auto texture = std::make_unique<Texture>(toSkImage(image));
  EXPECT_EQ(Texture::GetTextureCount(), count + 1);
  EXPECT_EQ(Texture::GetTotalMemoryBytes(), bytes + 20000);
  EXPECT_EQ(texture->textureSize(), QSize(100, 50));
  EXPECT_TRUE(texture->hasAlphaChannel());

  texture.reset();
  EXPECT_EQ(Texture::GetTextureCount(), count);
  EXPECT_EQ(Texture::GetTotalMemoryBytes(), bytes);
}

TEST(TextureDeathTest, TextureWithoutAnImageStops) {
  EXPECT_DEATH(Texture(nullptr), "sk_image_");
}

}  // namespace
}  // namespace SkiaSG
