// Copyright Orvo Studio authors.
#include "include/core/SkColorSpace.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColorSpace>

#include "include/core/SkData.h"
#include "include/core/SkImage.h"
#include "include/core/SkPixmap.h"
#include "modules/skcms/skcms.h"

namespace {

sk_sp<SkColorSpace> FromQt(const QColorSpace& space) {
  QByteArray icc = space.iccProfile();
  skcms_ICCProfile profile;
  if (!skcms_Parse(icc.constData(), static_cast<size_t>(icc.size()), &profile))
    return nullptr;
  return SkColorSpace::Make(profile);
}

// One pixel converted from `from` to `to` through SkPixmap::readPixels.
SkColor4f Convert(SkColor4f color, sk_sp<SkColorSpace> from, sk_sp<SkColorSpace> to) {
  float src[4] = {color.fR, color.fG, color.fB, color.fA};
  float dst[4] = {};
  SkPixmap pixmap(
      SkImageInfo::Make(1, 1, kRGBA_F32_SkColorType, kUnpremul_SkAlphaType, std::move(from)), src,
      16);
  EXPECT_TRUE(pixmap.readPixels(
      SkImageInfo::Make(1, 1, kRGBA_F32_SkColorType, kUnpremul_SkAlphaType, std::move(to)), dst, 16,
      0, 0));
  return {dst[0], dst[1], dst[2], dst[3]};
}

TEST(SkColorSpaceTest, ProfilesFromQtMatchTheNamedSpaces) {
  struct Case {
    QColorSpace qt;
    sk_sp<SkColorSpace> expected;
  };
  const Case cases[] = {
      {QColorSpace(QColorSpace::SRgb), SkColorSpace::MakeSRGB()},
      {QColorSpace(QColorSpace::SRgbLinear), SkColorSpace::MakeSRGBLinear()},
      {QColorSpace(QColorSpace::DisplayP3),
       SkColorSpace::MakeRGB(SkNamedTransferFn::kSRGB, SkNamedGamut::kDisplayP3)},
  };
  for (const Case& c : cases) {
    sk_sp<SkColorSpace> parsed = FromQt(c.qt);
    ASSERT_TRUE(parsed) << c.qt.description().toStdString();
    skcms_Matrix3x3 got, want;
    parsed->toXYZD50(&got);
    c.expected->toXYZD50(&want);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(got.vals[i][j], want.vals[i][j], 2e-3) << i << "," << j;
    }
    for (float v : {0.0f, 0.02f, 0.5f, 1.0f}) {
      SkColor4f a = Convert({v, v, v, 1}, parsed, SkColorSpace::MakeSRGBLinear());
      SkColor4f b = Convert({v, v, v, 1}, c.expected, SkColorSpace::MakeSRGBLinear());
      EXPECT_NEAR(a.fG, b.fG, 2e-3) << v;
    }
  }
  const char junk[] = "not a profile";
  skcms_ICCProfile profile;
  EXPECT_FALSE(skcms_Parse(junk, sizeof(junk), &profile));
}

TEST(SkColorSpaceTest, ConversionsFollowTransferAndGamut) {
  sk_sp<SkColorSpace> srgb = SkColorSpace::MakeSRGB(), linear = SkColorSpace::MakeSRGBLinear();
  sk_sp<SkColorSpace> p3 =
      SkColorSpace::MakeRGB(SkNamedTransferFn::kSRGB, SkNamedGamut::kDisplayP3);
  // sRGB mid grey is 0.214 in linear light.
  EXPECT_NEAR(Convert({0.5f, 0.5f, 0.5f, 1}, srgb, linear).fR, 0.2140f, 1e-3);
  EXPECT_NEAR(Convert({0.2140f, 0.2140f, 0.2140f, 1}, linear, srgb).fR, 0.5f, 1e-3);
  // Pure sRGB red lies inside P3: (0.9175, 0.2003, 0.1387).
  SkColor4f red = Convert({1, 0, 0, 1}, srgb, p3);
  EXPECT_NEAR(red.fR, 0.9175f, 2e-3);
  EXPECT_NEAR(red.fG, 0.2003f, 2e-3);
  EXPECT_NEAR(red.fB, 0.1387f, 2e-3);
  // And back again.
  SkColor4f back = Convert(red, p3, srgb);
  EXPECT_NEAR(back.fR, 1, 2e-3);
  EXPECT_NEAR(back.fG, 0, 2e-3);
  // Null means sRGB; equal spaces compare equal and survive serialisation.
  EXPECT_NEAR(Convert({0.5f, 0.5f, 0.5f, 1}, nullptr, linear).fR, 0.2140f, 1e-3);
  EXPECT_TRUE(SkColorSpace::Equals(
      srgb.get(), SkColorSpace::MakeRGB(SkNamedTransferFn::kSRGB, SkNamedGamut::kSRGB).get()));
  EXPECT_FALSE(SkColorSpace::Equals(srgb.get(), p3.get()));
  sk_sp<SkData> data = p3->serialize();
  ASSERT_TRUE(data);
  EXPECT_TRUE(
      SkColorSpace::Equals(SkColorSpace::Deserialize(data->data(), data->size()).get(), p3.get()));
  EXPECT_FALSE(SkColorSpace::Deserialize(data->data(), data->size() - 1));
}

}  // namespace
