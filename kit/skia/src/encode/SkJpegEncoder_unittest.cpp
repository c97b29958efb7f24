// Copyright Orvo Studio authors.
#include "include/encode/SkJpegEncoder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>
#include <optional>
#include <vector>

#include "include/core/SkImage.h"
#include "include/core/SkStream.h"

namespace {

sk_sp<SkData> EncodePixmap(const SkPixmap& pixmap, const SkJpegEncoder::Options& options = {}) {
  SkDynamicMemoryWStream stream;
  if (!SkJpegEncoder::Encode(&stream, pixmap, options))
    return nullptr;
  return stream.detachAsData();
}

QImage Decode(const SkData* data) {
  return QImage::fromData(data->bytes(), static_cast<int>(data->size()), "JPG");
}

// The components of the baseline frame header: (id, sampling byte) pairs.
std::vector<std::pair<int, int>> FrameComponents(const SkData* jpeg) {
  const uint8_t* b = jpeg->bytes();
  for (size_t i = 2; i + 4 <= jpeg->size();) {
    if (b[i] != 0xFF)
      return {};
    int marker = b[i + 1];
    size_t length = (size_t{b[i + 2]} << 8) | b[i + 3];
    if (marker == 0xC0) {
      std::vector<std::pair<int, int>> out;
      int count = b[i + 9];
      for (int c = 0; c < count; ++c)
        out.emplace_back(b[i + 10 + 3 * c], b[i + 11 + 3 * c]);
      return out;
    }
    i += 2 + length;
  }
  return {};
}

std::vector<uint32_t> Fill(int width, int height, uint32_t pixel) {
  return std::vector<uint32_t>(static_cast<size_t>(width) * height, pixel);
}

TEST(SkJpegEncoderTest, ChromaSubsamplingIsWrittenAsAsked) {
  std::vector<uint32_t> pixels = Fill(16, 16, 0xFF336699);
  SkPixmap pixmap(SkImageInfo::MakeN32Premul(16, 16), pixels.data(), 16 * 4);
  struct Case {
    SkJpegEncoder::Downsample downsample;
    int lumaSampling;  // high nibble horizontal, low nibble vertical
  };
  for (Case c :
       {Case{SkJpegEncoder::Downsample::k420, 0x22}, Case{SkJpegEncoder::Downsample::k422, 0x21},
        Case{SkJpegEncoder::Downsample::k444, 0x11}}) {
    SkJpegEncoder::Options options;
    options.fDownsample = c.downsample;
    sk_sp<SkData> jpeg = EncodePixmap(pixmap, options);
    ASSERT_TRUE(jpeg);
    auto components = FrameComponents(jpeg.get());
    ASSERT_EQ(components.size(), 3u);
    EXPECT_EQ(components[0].second, c.lumaSampling);
    EXPECT_EQ(components[1].second, 0x11);
    EXPECT_EQ(components[2].second, 0x11);
    QImage decoded = Decode(jpeg.get());
    ASSERT_EQ(decoded.size(), QSize(16, 16));
    QRgb got = decoded.pixel(7, 9);
    EXPECT_NEAR(qRed(got), 0x33, 2);
    EXPECT_NEAR(qGreen(got), 0x66, 2);
    EXPECT_NEAR(qBlue(got), 0x99, 2);
  }
  // Grey pixmaps are one grey component.
  std::vector<uint8_t> grey(16 * 16, 0x80);
  sk_sp<SkData> jpeg = EncodePixmap(SkPixmap(
      SkImageInfo::Make(16, 16, kGray_8_SkColorType, kOpaque_SkAlphaType), grey.data(), 16));
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(FrameComponents(jpeg.get()).size(), 1u);
  EXPECT_NEAR(qGray(Decode(jpeg.get()).pixel(3, 3)), 0x80, 1);
}

TEST(SkJpegEncoderTest, AlphaIsIgnoredOrBlendedOnBlack) {
  struct Case {
    SkAlphaType alphaType;
    SkJpegEncoder::AlphaOption option;
    int expectedRed;
  };
  const Case cases[] = {
      {kUnpremul_SkAlphaType, SkJpegEncoder::AlphaOption::kIgnore, 255},
      {kUnpremul_SkAlphaType, SkJpegEncoder::AlphaOption::kBlendOnBlack, 128},
      {kPremul_SkAlphaType, SkJpegEncoder::AlphaOption::kIgnore, 128},
      {kPremul_SkAlphaType, SkJpegEncoder::AlphaOption::kBlendOnBlack, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "alpha type " << c.alphaType << ", option " << static_cast<int>(c.option));
    // Half-transparent red as each alpha type stores it.
    uint8_t red = c.alphaType == kPremul_SkAlphaType ? 128 : 255;
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 8 * 8; ++i)
      pixels.insert(pixels.end(), {red, 0, 0, 128});
    SkPixmap pixmap(SkImageInfo::Make(8, 8, kRGBA_8888_SkColorType, c.alphaType), pixels.data(),
                    8 * 4);
    SkJpegEncoder::Options options;
    options.fAlphaOption = c.option;
    sk_sp<SkData> jpeg = EncodePixmap(pixmap, options);
    ASSERT_TRUE(jpeg);
    QRgb got = Decode(jpeg.get()).pixel(4, 4);
    EXPECT_NEAR(qRed(got), c.expectedRed, 3);
    EXPECT_NEAR(qGreen(got), 0, 3);
    EXPECT_EQ(qAlpha(got), 255);
  }
}

TEST(SkJpegEncoderTest, QualityTradesSizeAndRangeIsChecked) {
  // Noise-like content, where quality decides the size.
  std::vector<uint32_t> pixels(64 * 64);
  uint32_t state = 12345;
  for (uint32_t& p : pixels) {
    state = state * 1664525u + 1013904223u;
    p = 0xFF000000u | (state >> 8);
  }
  SkPixmap pixmap(SkImageInfo::MakeN32(64, 64, kOpaque_SkAlphaType), pixels.data(), 64 * 4);
  size_t previous = 0;
  for (int quality : {0, 20, 50, 80, 100}) {
    SkJpegEncoder::Options options;
    options.fQuality = quality;
    sk_sp<SkData> jpeg = EncodePixmap(pixmap, options);
    ASSERT_TRUE(jpeg) << quality;
    EXPECT_GT(jpeg->size(), previous) << quality;
    previous = jpeg->size();
    EXPECT_EQ(Decode(jpeg.get()).size(), QSize(64, 64));
  }
  for (int quality : {-1, 101}) {
    SkJpegEncoder::Options options;
    options.fQuality = quality;
    SkDynamicMemoryWStream stream;
    EXPECT_FALSE(SkJpegEncoder::Encode(&stream, pixmap, options)) << quality;
    EXPECT_EQ(stream.bytesWritten(), 0u);
  }
  SkDynamicMemoryWStream stream;
  EXPECT_FALSE(SkJpegEncoder::Encode(&stream, SkPixmap(), {}));
}

TEST(SkJpegEncoderTest, MetadataOnlyWhenGiven) {
  std::vector<uint32_t> pixels = Fill(8, 8, 0xFFFFFFFF);
  SkPixmap pixmap(SkImageInfo::MakeN32Premul(8, 8), pixels.data(), 8 * 4);
  auto contains = [](const SkData* data, const char* text) {
    std::string_view bytes(reinterpret_cast<const char*>(data->bytes()), data->size());
    return bytes.find(text) != std::string_view::npos;
  };
  sk_sp<SkData> plain = EncodePixmap(pixmap);
  ASSERT_TRUE(plain);
  EXPECT_FALSE(contains(plain.get(), "http://ns.adobe.com/xap/1.0/"));
  sk_sp<SkData> xmp = SkData::MakeWithCString("<x:xmpmeta>orvo</x:xmpmeta>");
  SkJpegEncoder::Options options;
  options.xmpMetadata = xmp.get();
  sk_sp<SkData> tagged = EncodePixmap(pixmap, options);
  ASSERT_TRUE(tagged);
  EXPECT_TRUE(contains(tagged.get(), "http://ns.adobe.com/xap/1.0/"));
  EXPECT_TRUE(contains(tagged.get(), "<x:xmpmeta>orvo</x:xmpmeta>"));

  // The whole image through the image entry point decodes as well.
  sk_sp<SkImage> image = SkImages::RasterFromPixmapCopy(pixmap);
  sk_sp<SkData> fromImage = SkJpegEncoder::Encode(nullptr, image.get(), {});
  ASSERT_TRUE(fromImage);
  sk_sp<SkImage> back = SkImages::DeferredFromEncodedData(fromImage);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->isOpaque());
  EXPECT_EQ(back->dimensions(), SkISize::Make(8, 8));
}

}  // namespace
