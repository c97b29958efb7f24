// Copyright Orvo Studio authors.
#include "Model/OutputDescriptionsModel.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <gtest/gtest.h>

#include "base/functional/callback_helpers.h"
#include "base/json/json_reader.h"
#include "Model/ModelTestSupport.h"

namespace Orvo {
namespace {

class OutputDescriptionsModelTest : public testing::Test
{
protected:
    static std::vector<std::string> Names(const OutputDescriptionsModel& model)
    {
        std::vector<std::string> names;
        for (const auto& description : model.items())
            names.push_back(description->name().toStdString());
        return names;
    }

    test::ScopedHomeAndMockKey m_environment;
    OutputDescriptionsModel m_model { base::DoNothing() };
};

TEST_F(OutputDescriptionsModelTest, DefaultsAreTheSixStandardOutputsInOrder)
{
    m_model.fromDict(OutputDescriptionsModel::GetDefaultDict());
    EXPECT_EQ(Names(m_model),
        (std::vector<std::string> { "Horizontal Preset", "Vertical Preset",
            "Horizontal Preset (Twitch enhanced broadcast)",
            "Vertical Preset (Twitch enhanced broadcast)", "Clipping Output", "Recording Output" }));
    const auto items = m_model.items();
    EXPECT_EQ(items[4]->sync_source_id(), items[0]->id());
    EXPECT_EQ(items[0]->audio_track_descriptions()->data.size(), 2u);
    EXPECT_EQ(items[0]->audio_track_descriptions()->data[1]->Name(), QStringLiteral("VOD Track"));
    EXPECT_EQ(items[5]->video_format(), Output::VideoFormat::MP4);
    EXPECT_TRUE(QDir(m_environment.home() + QStringLiteral("/Videos")).exists());
    EXPECT_EQ(items[5]->uri(), QUrl::fromLocalFile(m_environment.home() + QStringLiteral("/Videos")).toString());

    const base::Value::Dict stored = m_model.toDict();
    EXPECT_EQ(stored.FindInt("version"), 1);
    EXPECT_EQ(stored.FindList("outputs")->size(), 6u);
    EXPECT_EQ(stored.size(), 4u); // version, outputs and the two limits
}

TEST_F(OutputDescriptionsModelTest, EmptyOrPartialListsGetTheMissingStandardOutputsAppended)
{
    m_model.fromDict(base::Value::Dict());
    EXPECT_EQ(Names(m_model),
        (std::vector<std::string> { "Horizontal Preset", "Vertical Preset",
            "Horizontal Preset (Twitch enhanced broadcast)",
            "Vertical Preset (Twitch enhanced broadcast)", "Recording Output", "Clipping Output" }));
    EXPECT_EQ(m_model.items()[5]->sync_source_id(), m_model.items()[0]->id());

    m_model.fromDict(test::ParseDict(R"({"version": 1, "outputs": [7, {"name": "Mine", "outputType": "Stream"}]})"));
    EXPECT_EQ(m_model.count(), 7);
    EXPECT_EQ(Names(m_model)[0], "Mine");
}

TEST_F(OutputDescriptionsModelTest, DamagedValuesAreRepairedNotFatal)
{
    m_model.fromDict(test::ParseDict(R"({"version": 1, "outputs": [],
        "twitchEnhancedBroadcastOutputId": "0123456789ABCDEF0123456789ABCDEF",
        "twitchEnhancedBroadcastOutputMaximumVideoTracks": -3,
        "twitchEnhancedBroadcastOutputMaximumStreamingBitrate": -3,
        "snapshot": [{}]})"));
    EXPECT_FALSE(m_model.getTwitchEnhancedBroadcastOutputID());
    EXPECT_EQ(m_model.getTEBOutputMaximumVideoTracks(), 0);
    EXPECT_EQ(m_model.getTEBOutputMaximumStreamingBitrate(), -3);
    EXPECT_FALSE(m_model.hasSnapshot());
    EXPECT_EQ(m_model.count(), 6);

    m_model.fromDict(test::ParseDict(R"({"version": 1, "twitchEnhancedBroadcastOutputId": "nonsense"})"));
    EXPECT_FALSE(m_model.getTwitchEnhancedBroadcastOutputID());
}

TEST_F(OutputDescriptionsModelTest, VersionZeroRecordingsFollowTheCanvasSize)
{
    const std::string outputs = R"("outputs": [
        {"outputType": "Recording", "videoTracks": [{"scaledWidth": 1280, "scaledHeight": 720}]},
        {"outputType": "Recording", "videoTracks": [{"scaledWidth": 1280, "scaledHeight": 720}]}])";
    m_model.fromDict(test::ParseDict("{" + outputs + "}"));
    EXPECT_EQ(m_model.items()[0]->video_track_descriptions()->data[0]->ScaledWidth(), -1);
    EXPECT_EQ(m_model.items()[1]->video_track_descriptions()->data[0]->ScaledWidth(), 1280);

    m_model.fromDict(test::ParseDict(R"({"version": 1, )" + outputs + "}"));
    EXPECT_EQ(m_model.items()[0]->video_track_descriptions()->data[0]->ScaledHeight(), 720);
}

TEST_F(OutputDescriptionsModelTest, SnapshotIsIndependentOfLaterChanges)
{
    m_model.fromDict(OutputDescriptionsModel::GetDefaultDict());
    auto live = m_model.items()[5];
    live->set_stream_key(QStringLiteral("k"));
    m_model.storeSnapshot();
    live->set_name(QStringLiteral("Renamed"));
    OutputDescription* copy = m_model.getOutputSnapshot(live->id());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), QStringLiteral("Recording Output"));
    EXPECT_EQ(copy->stream_key(), QStringLiteral("k"));
}

} // namespace
} // namespace Orvo
