// Copyright Orvo Studio authors.
#include "Model/CornerRadii.h"

#include <cmath>

#include <gtest/gtest.h>

#include "base/json/json_reader.h"

namespace Orvo {
namespace {

TEST(CornerRadiiTest, ComparesExactlyOrWithinATolerance)
{
    EXPECT_EQ(CornerRadii(5), CornerRadii(5, 5, 5, 5));
    EXPECT_TRUE(CornerRadii(5, 5.0005, 5, 5).isUniform());
    EXPECT_FALSE(CornerRadii(5, 5.002, 5, 5).isUniform());
    EXPECT_FALSE(CornerRadii(0, 0, 0, 1e-9).isZero());
    EXPECT_TRUE(CornerRadii(0, 0, 0, 1e-9).isZero(0.001));
    EXPECT_TRUE(CornerRadii(1).isApproxEqual(CornerRadii(1.001, 1, 1, 1), 0.001));
    EXPECT_FALSE(CornerRadii(1).isApproxEqual(CornerRadii(1.0011, 1, 1, 1), 0.001));
}

TEST(CornerRadiiTest, StoredFormTakesOnlyNumbers)
{
    struct Case
    {
        const char* json;
        CornerRadii radii;
    };
    const Case cases[] = {
        { R"({"topLeft": 4})", CornerRadii(4, 0, 0, 0) },
        { R"({"topLeft": "4", "topRight": 2.5, "bottomLeft": null, "bottomRight": 1})",
            CornerRadii(0, 2.5, 0, 1) },
        { R"({"bottomLeft": 1e308})", CornerRadii(0, 0, 1e308, 0) },
    };
    for (const Case& c : cases) {
        std::optional<base::Value> value = base::JSONReader::Read(c.json);
        ASSERT_TRUE(value);
        EXPECT_EQ(CornerRadii::FromDict(value->GetDict()), c.radii) << c.json;
    }
    const CornerRadii radii(1, 2, 3, 4);
    EXPECT_EQ(CornerRadii::FromDict(CornerRadii::ToDict(radii)), radii);
}

TEST(CornerRadiiTest, WritesStoreOnlyChangesAndNaNAlwaysStores)
{
    CornerRadii radii;
    radii.setTopRight(std::nan(""));
    EXPECT_TRUE(std::isnan(radii.topRight()));
    radii.setTopRight(3);
    EXPECT_EQ(radii.topRight(), 3);
}

TEST(CornerRadiiTest, FittingToARectangleScalesOverlappingCorners)
{
    struct Case
    {
        CornerRadii radii;
        QRectF rect;
        // Skia's order: top-left, top-right, bottom-right, bottom-left.
        float expected[4];
    };
    const Case cases[] = {
        { CornerRadii(60), { 0, 0, 100, 100 }, { 50, 50, 50, 50 } },
        { CornerRadii(10, 0, 0, 0), { 0, 0, 5, 5 }, { 5, 0, 0, 0 } },
        { CornerRadii(10, 20, 30, 40), { 0, 0, 1000, 1000 }, { 10, 20, 40, 30 } },
        { CornerRadii(-5, 5, 5, 5), { 0, 0, 100, 100 }, { 0, 5, 5, 5 } },
    };
    for (const Case& c : cases) {
        const std::array<SkVector, 4> fitted = CornerRadii::GetSkScaledToRectRadii(c.radii, c.rect);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(fitted[i].fX, c.expected[i]) << i;
            EXPECT_FLOAT_EQ(fitted[i].fY, c.expected[i]) << i;
        }
    }
}

TEST(CornerRadiiTest, FittedSidesNeverExceedTheirLength)
{
    const QRectF rect(0, 0, 33.3, 7.7);
    const std::array<SkVector, 4> fitted
        = CornerRadii::GetSkScaledToRectRadii(CornerRadii(17.1, 91.3, 4.4, 50.5), rect);
    EXPECT_LE(double(fitted[0].fX + fitted[1].fX), rect.width());
    EXPECT_LE(double(fitted[3].fX + fitted[2].fX), rect.width());
    EXPECT_LE(double(fitted[0].fY + fitted[3].fY), rect.height());
    EXPECT_LE(double(fitted[1].fY + fitted[2].fY), rect.height());
}

} // namespace
} // namespace Orvo
