// Copyright Orvo Studio authors.
#include "ObsItemPlacement.h"

#include <gtest/gtest.h>

#include "base/json/json_reader.h"

namespace Orvo {
namespace {

base::Value::Dict Dict(const char* json)
{
    std::optional<base::Value::Dict> dict = base::JSONReader::ReadDict(json);
    EXPECT_TRUE(dict) << json;
    return dict ? std::move(*dict) : base::Value::Dict();
}

TEST(ObsItemPlacementTest, PlacesLayersAsOBSPlacesItsSources)
{
    struct Case
    {
        const char* what;
        const char* item;
        ObsItemPlacement::Input input;
        QPointF position;
        QSizeF size;
        std::optional<double> scaleX;
    };
    ObsItemPlacement::Input natural;
    natural.implicitSize = QSizeF(200, 100);
    ObsItemPlacement::Input doubled = natural;
    ObsItemPlacement::Input rescaled = natural;
    rescaled.canvas = QSizeF(1280, 720);
    rescaled.baseWidth = 1920;
    rescaled.baseHeight = 1080;
    ObsItemPlacement::Input sourceSized;
    sourceSized.useSourceSize = true;
    sourceSized.relativeSize = false;
    sourceSized.reference = QSizeF(200, 100);
    ObsItemPlacement::Input unknownNatural;
    unknownNatural.useSourceSize = true;
    unknownNatural.reference = QSizeF(300, 150);
    const Case cases[] = {
        { "no align is top-left", R"({"pos": {"x": 100, "y": 100}})", natural, { 100, 100 },
            { 200, 100 }, std::nullopt },
        { "centre", R"({"pos": {"x": 960, "y": 540}, "align": 0})", natural, { 860, 490 },
            { 200, 100 }, std::nullopt },
        { "turned by 90 degrees", R"({"pos": {"x": 100, "y": 100}, "rot": 90})", natural,
            { -50, 150 }, { 200, 100 }, std::nullopt },
        { "mirrored moves the anchor", R"({"scale": {"x": -1, "y": 1}})", natural, { -200, 0 },
            { 200, 100 }, -1 },
        { "mirrored source-sized keeps its scale", R"({"scale": {"x": -1, "y": 1}})", sourceSized,
            { -200, 0 }, { 200, 100 }, std::nullopt },
        { "crop of 10 at factor 2",
            R"({"scale": {"x": 2, "y": 2}, "crop_left": 10, "crop_right": 10, "crop_top": 10,
                "crop_bottom": 10})",
            doubled, { 0, 0 }, { 360, 160 }, 2 },
        { "base canvas rescales positions", R"({"pos": {"x": 960, "y": 540}})", rescaled,
            { 640, 360 }, { 200, 100 }, std::nullopt },
        { "bounds stretch the reference", R"({"bounds": {"x": 400, "y": 200}, "bounds_type": 1})",
            sourceSized, { 0, 0 }, { 400, 200 }, std::nullopt },
        { "other bounds types are ignored", R"({"bounds": {"x": 400, "y": 200}, "bounds_type": 2})",
            sourceSized, { 0, 0 }, { 200, 100 }, std::nullopt },
        { "relative scale without a reference", R"({"scale_rel": {"x": 2, "y": 1}})", natural,
            { 0, 0 }, { 400, 100 }, 2 },
        { "no natural size keeps the reference", R"({})", unknownNatural, { 0, 0 }, { 300, 150 },
            std::nullopt },
    };
    for (const Case& testCase : cases) {
        const ObsItemPlacement::Result result
            = ObsItemPlacement::Compute(testCase.input, base::Value::Dict(), Dict(testCase.item));
        EXPECT_NEAR(result.position.x(), testCase.position.x(), 1e-9) << testCase.what;
        EXPECT_NEAR(result.position.y(), testCase.position.y(), 1e-9) << testCase.what;
        EXPECT_EQ(result.size, testCase.size) << testCase.what;
        EXPECT_EQ(result.scaleX, testCase.scaleX) << testCase.what;
    }
}

TEST(ObsItemPlacementTest, CropMarginsOfALayerThatCannotBeCroppedAreRefused)
{
    ObsItemPlacement::Input input;
    input.implicitSize = QSizeF(200, 100);
    input.croppable = false;
    const ObsItemPlacement::Result result = ObsItemPlacement::Compute(
        input, base::Value::Dict(), Dict(R"({"crop_left": 5})"));
    EXPECT_TRUE(result.cropRefused);
    EXPECT_FALSE(result.cropOffset);
    EXPECT_EQ(result.size, QSizeF(200, 100));
}

TEST(ObsItemPlacementTest, AMirroredLayerSwapsItsCropMargins)
{
    ObsItemPlacement::Input input;
    input.implicitSize = QSizeF(200, 100);
    const ObsItemPlacement::Result result = ObsItemPlacement::Compute(
        input, base::Value::Dict(), Dict(R"({"scale": {"x": -1, "y": 1}, "crop_left": 20})"));
    ASSERT_TRUE(result.cropOffset);
    // The left margin of the source is the right one of the mirrored layer.
    EXPECT_EQ(result.cropOffset->x(), 10);
    EXPECT_EQ(result.size, QSizeF(180, 100));
}

} // namespace
} // namespace Orvo
