// Copyright Orvo Studio authors.
#include "Model/ExperimentalFeatures.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

namespace Orvo {
namespace {

TEST(ExperimentalFeaturesTest, FreshFlagsAreStoredOffWithVersionOneAndNoSwitcher)
{
    ExperimentalFeatures features;
    features.setRadialSceneSwitcher(true);
    const base::Value::Dict stored = features.toDict();
    EXPECT_EQ(stored.FindInt("version"), 1);
    for (const char* key :
        { "displayCaptureCursorZoom", "improvedRTMP", "orvo2Orvo", "vst3Support", "useLiveAF" })
        EXPECT_EQ(stored.FindBool(key), false) << key;
    EXPECT_EQ(stored.size(), 6u);
}

TEST(ExperimentalFeaturesTest, SettersSignalOnlyChangesTheirOwnSignalFirst)
{
    ExperimentalFeatures features;
    std::vector<std::string> order;
    QObject::connect(
        &features, &ExperimentalFeatures::vst3SupportChanged, [&] { order.push_back("vst3"); });
    QObject::connect(
        &features, &ExperimentalFeatures::optionsChanged, [&] { order.push_back("options"); });
    features.setVst3Support(false);
    EXPECT_TRUE(order.empty());
    features.setVst3Support(true);
    EXPECT_EQ(order, (std::vector<std::string> { "vst3", "options" }));
}

TEST(ExperimentalFeaturesTest, StoredFlagsAreReadButNeverTheSwitcher)
{
    ExperimentalFeatures features;
    QSignalSpy options(&features, &ExperimentalFeatures::optionsChanged);
    base::Value::Dict stored;
    stored.Set("radialSceneSwitcher", true);
    stored.Set("improvedRTMP", true);
    // Not a boolean: converted as a property write converts it.
    stored.Set("useLiveAF", 1);
    stored.Set("somethingElse", true);
    features.fromDict(stored);
    EXPECT_FALSE(features.radialSceneSwitcher());
    EXPECT_TRUE(features.improvedRTMP());
    EXPECT_TRUE(features.useLiveAF());
    EXPECT_FALSE(features.vst3Support());
    EXPECT_EQ(options.count(), 2);
}

} // namespace
} // namespace Orvo
