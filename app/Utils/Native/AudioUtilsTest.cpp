// Copyright Orvo Studio authors.
#include "AudioUtils.h"

#include <limits>

#include <gtest/gtest.h>

namespace Orvo {
namespace {

TEST(AudioUtilsTest, ConvertsWithAFloorOfMinusSixtyDecibels)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    AudioUtils utils;
    struct Case
    {
        double in;
        double expected;
    };
    for (const Case& c : { Case { -60, 0 }, Case { -80, 0 }, Case { nan, 0 }, Case { 0, 1 },
             Case { -6, 0.501187 }, Case { 6, 1.995262 } })
        EXPECT_NEAR(utils.decibelsToGain(c.in), c.expected, 1e-6) << c.in;
    for (const Case& c : { Case { 0, -60 }, Case { -1, -60 }, Case { nan, -60 }, Case { 1, 0 },
             Case { 0.0001, -60 }, Case { 0.5, -6.0206 }, Case { 2, 6.0206 } })
        EXPECT_NEAR(utils.gainToDecibels(c.in), c.expected, 1e-4) << c.in;
}

} // namespace
} // namespace Orvo
