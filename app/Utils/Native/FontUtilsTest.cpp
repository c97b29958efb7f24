// Copyright Orvo Studio authors.
#include "FontUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(FontUtilsTest, WeightsCountAsTheNextMultipleOfAHundred)
{
    struct Case
    {
        QList<int> styles;
        QList<int> expected;
    } cases[] = {
        { { 300, 400, 400, 700 }, { 300, 400, 700 } },
        { { 300, 400, 400, 700, 350 }, { 300, 400, 700 } },
        { { 700, 950 }, { 700 } },
        { { -1, 50, 100, 101, 200, 801, 900 }, { 100, 200, 900 } },
        { {}, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FontUtils::SupportedWeights(c.styles), c.expected);
}

TEST(FontUtilsTest, InstalledFamilyReportsItsWeights)
{
    FontUtils utils;
    const QList<int> weights = utils.getSupportedFontWeights("DejaVu Sans");
    EXPECT_TRUE(weights.contains(400));
    EXPECT_TRUE(weights.contains(700));
    EXPECT_TRUE(std::is_sorted(weights.begin(), weights.end()));
    EXPECT_TRUE(utils.getSupportedFontWeights("No Such Family 1f3a").isEmpty());
}

} // namespace
