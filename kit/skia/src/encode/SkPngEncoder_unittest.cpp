// Copyright Orvo Studio authors.
#include "include/encode/SkPngEncoder.h"

#include <gtest/gtest.h>

#include <QColorSpace>
#include <QImage>
#include <cstring>
#include <vector>

#include "include/core/SkCanvas.h"
#include "include/core/SkImage.h"
#include "include/core/SkStream.h"
#include "include/core/SkSurface.h"
#include "include/gpu/GrDirectContext.h"
#include "include/gpu/ganesh/SkSurfaceGanesh.h"

namespace {

QImage Decode(const SkData* data) {
  return QImage::fromData(data->bytes(), static_cast<int>(data->size()), "PNG");
}

// A stream that takes nothing.
class RefusingStream final : public SkWStream {
 public:
  bool write(const void*, size_t) override { return false; }
  size_t bytesWritten() const override { return 0; }
};

sk_sp<SkData> EncodePixmap(const SkPixmap& pixmap, const SkPngEncoder::Options& options = {}) {
  SkDynamicMemoryWStream stream;
  if (!SkPngEncoder::Encode(&stream, pixmap, options))
    return nullptr;
  return stream.detachAsData();
}

bool HasChunk(const SkData* png, const char type[4]) {
  const uint8_t* bytes = png->bytes();
  for (size_t i = 8; i + 8 <= png->size();) {
    uint32_t length = (uint32_t{bytes[i]} << 24) | (uint32_t{bytes[i + 1]} << 16) |
                      (uint32_t{bytes[i + 2]} << 8) | bytes[i + 3];
    if (std::memcmp(bytes + i + 4, type, 4) == 0)
      return true;
    i += 12 + length;
  }
  return false;
}

TEST(SkPngEncoderTest, PixelsComeBackUnpremultipliedInTheRightLayout) {
  // One translucent and one opaque pixel per case, written through
  // SkPixmap::erase so every colour type holds its own representation.
  struct Case {
    SkColorType colorType;
    SkAlphaType alphaType;
    int pngColorType;  // IHDR: 0 grey, 2 RGB, 6 RGBA
    int bitDepth;
    bool translucent;
  };
  const Case cases[] = {
      {kN32_SkColorType, kPremul_SkAlphaType, 6, 8, true},
      {kRGBA_8888_SkColorType, kUnpremul_SkAlphaType, 6, 8, true},
      {kRGBA_8888_SkColorType, kOpaque_SkAlphaType, 2, 8, false},
      {kRGB_888x_SkColorType, kOpaque_SkAlphaType, 2, 8, false},
      {kGray_8_SkColorType, kOpaque_SkAlphaType, 0, 8, false},
      {kRGBA_F16_SkColorType, kPremul_SkAlphaType, 6, 16, true},
      {kR16G16B16A16_unorm_SkColorType, kOpaque_SkAlphaType, 2, 16, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "colour type " << c.colorType << ", alpha type " << c.alphaType);
    SkImageInfo info = SkImageInfo::Make(2, 1, c.colorType, c.alphaType, SkColorSpace::MakeSRGB());
    std::vector<uint8_t> storage(info.computeMinByteSize());
    SkPixmap pixmap(info, storage.data(), info.minRowBytes());
    const SkColor first =
        c.colorType == kGray_8_SkColorType ? 0xFF404040 : (c.translucent ? 0x80FF8000 : 0xFF336699);
    ASSERT_TRUE(pixmap.erase(first, SkIRect::MakeXYWH(0, 0, 1, 1)));
    ASSERT_TRUE(pixmap.erase(0xFFFFFFFF, SkIRect::MakeXYWH(1, 0, 1, 1)));
    sk_sp<SkData> png = EncodePixmap(pixmap);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->bytes()[24], c.bitDepth);
    EXPECT_EQ(png->bytes()[25], c.pngColorType);
    QImage decoded = Decode(png.get()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(decoded.size(), QSize(2, 1));
    QRgb got = decoded.pixel(0, 0);
    // Premultiplied 8-bit storage of a half alpha loses up to one step.
    EXPECT_NEAR(qAlpha(got), SkColorGetA(first), 1);
    EXPECT_NEAR(qRed(got), SkColorGetR(first), 2);
    EXPECT_NEAR(qGreen(got), SkColorGetG(first), 2);
    EXPECT_NEAR(qBlue(got), SkColorGetB(first), 2);
    EXPECT_EQ(decoded.pixel(1, 0), 0xFFFFFFFFu);
  }
}

TEST(SkPngEncoderTest, EveryFilterAndLevelDecodesToTheSamePixels) {
  // A gradient with noise-free structure compresses well, so the levels
  // differ in size.
  SkImageInfo info = SkImageInfo::MakeN32(64, 64, kOpaque_SkAlphaType);
  std::vector<uint32_t> pixels(64 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x)
      pixels[y * 64 + x] = SkColorSetARGB(255, x * 4, y * 4, (x * y) & 0xFF);
  }
  SkPixmap pixmap(info, pixels.data(), 64 * 4);
  QImage reference;
  size_t stored = 0;
  size_t smallest = 0;
  using F = SkPngEncoder::FilterFlag;
  for (F flags : {F::kNone, F::kSub, F::kUp, F::kAvg, F::kPaeth, F::kSub | F::kPaeth, F::kAll}) {
    for (int level = 0; level <= 9; ++level) {
      SCOPED_TRACE(::testing::Message()
                   << "filters " << static_cast<int>(flags) << ", level " << level);
      sk_sp<SkData> png = EncodePixmap(pixmap, {flags, level});
      ASSERT_TRUE(png);
      QImage decoded = Decode(png.get()).convertToFormat(QImage::Format_ARGB32);
      if (reference.isNull())
        reference = decoded;
      EXPECT_EQ(decoded, reference);
      if (flags == F::kAll && level == 0)
        stored = png->size();
      if (flags == F::kAll && level == 9)
        smallest = png->size();
    }
  }
  EXPECT_EQ(reference.pixel(10, 20), SkColorSetARGB(255, 40, 80, 200));
  EXPECT_LT(smallest * 4, stored) << "level 9 compresses, level 0 only stores";
}

TEST(SkPngEncoderTest, RefusesBadOptionsInputsAndStreams) {
  uint32_t pixel = 0xFF00FF00;
  SkPixmap pixmap(SkImageInfo::MakeN32Premul(1, 1), &pixel, 4);
  struct Case {
    SkPngEncoder::Options options;
    const char* why;
  };
  const Case cases[] = {
      {{SkPngEncoder::FilterFlag::kAll, -1}, "level below 0"},
      {{SkPngEncoder::FilterFlag::kAll, 10}, "level above 9"},
      {{static_cast<SkPngEncoder::FilterFlag>(0x07), 6}, "unknown filter bits"},
      {{static_cast<SkPngEncoder::FilterFlag>(0x1F8), 6}, "unknown filter bits"},
  };
  for (const Case& c : cases) {
    SkDynamicMemoryWStream stream;
    EXPECT_FALSE(SkPngEncoder::Encode(&stream, pixmap, c.options)) << c.why;
    EXPECT_EQ(stream.bytesWritten(), 0u) << c.why;
  }
  SkDynamicMemoryWStream stream;
  EXPECT_FALSE(SkPngEncoder::Encode(&stream, SkPixmap(), {})) << "empty pixmap";
  RefusingStream refusing;
  EXPECT_FALSE(SkPngEncoder::Encode(&refusing, pixmap, {}));
  EXPECT_FALSE(SkPngEncoder::Encode(nullptr, static_cast<const SkImage*>(nullptr), {}));
}

TEST(SkPngEncoderTest, MarksSRGBAndNothingElse) {
  uint32_t pixel = 0xFF00FF00;
  const struct {
    sk_sp<SkColorSpace> space;
    bool srgbChunk;
  } cases[] = {
      {nullptr, false}, {SkColorSpace::MakeSRGB(), true}, {SkColorSpace::MakeSRGBLinear(), false}};
  for (const auto& c : cases) {
    SkPixmap pixmap(SkImageInfo::MakeN32Premul(1, 1, c.space), &pixel, 4);
    sk_sp<SkData> png = EncodePixmap(pixmap);
    ASSERT_TRUE(png);
    EXPECT_EQ(HasChunk(png.get(), "sRGB"), c.srgbChunk);
    EXPECT_FALSE(HasChunk(png.get(), "iCCP"));
    EXPECT_FALSE(HasChunk(png.get(), "tEXt"));
  }
}

TEST(SkPngEncoderTest, ImagesAreReadThroughTheirContext) {
  sk_sp<GrDirectContext> context = GrDirectContexts::MakeEmulated();
  sk_sp<SkSurface> surface = SkSurfaces::RenderTarget(context.get(), skgpu::Budgeted::kNo,
                                                      SkImageInfo::MakeN32Premul(3, 2));
  ASSERT_TRUE(surface);
  surface->getCanvas()->clear(SK_ColorBLUE);
  sk_sp<SkImage> image = surface->makeImageSnapshot();
  EXPECT_FALSE(SkPngEncoder::Encode(nullptr, image.get(), {})) << "a texture needs its context";
  sk_sp<SkData> png = SkPngEncoder::Encode(context.get(), image.get(), {});
  ASSERT_TRUE(png);
  QImage decoded = Decode(png.get());
  ASSERT_EQ(decoded.size(), QSize(3, 2));
  EXPECT_EQ(decoded.pixel(2, 1), 0xFF0000FFu);

  // Encoded bytes decode back into an image with the same pixels.
  sk_sp<SkImage> back = SkImages::DeferredFromEncodedData(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->dimensions(), SkISize::Make(3, 2));
  uint32_t pixel = 0;
  ASSERT_TRUE(back->readPixels(SkImageInfo::MakeN32Premul(1, 1), &pixel, 4, 1, 1));
  EXPECT_EQ(pixel, 0xFF0000FFu);
  const char garbage[] = "not an image";
  EXPECT_FALSE(SkImages::DeferredFromEncodedData(SkData::MakeWithCopy(garbage, sizeof(garbage))));
}

}  // namespace
