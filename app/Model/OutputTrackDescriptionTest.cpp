// Copyright Orvo Studio authors.
#include "Model/EncoderOptions.h"
#include "Model/OutputAudioTrackDescription.h"
#include "Model/OutputVideoTrackDescription.h"

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "Model/ModelTestSupport.h"

namespace Orvo {
namespace {

using VideoTrack = OutputVideoTrackDescription;

base::RepeatingClosure Counter(int* runs)
{
    return base::BindRepeating([](int* count) { ++*count; }, runs);
}

TEST(OutputTrackDescriptionTest, VideoRoundTripKeepsFieldsAndIdentifierOnlyWhenAsked)
{
    auto track = VideoTrack::Create(base::UnguessableToken::Create(), base::DoNothing());
    track->SetName(QStringLiteral("Vertical 720p"));
    track->SetSource(VideoTrack::VideoSource::VERTICAL);
    track->SetScaledWidth(720);
    track->SetScaledHeight(1280);
    track->SetOverrideFrameRate(29.97);
    track->SetKeyFrameIntervalSeconds(0.5);
    track->SetPeakBitrate(6000000);
    track->SetEncoder(VideoTrack::VideoEncoder::VideoToolbox);
    track->SetQualityPreset(VideoTrack::EncoderPreset::P6);
    track->SetTuningInfo(VideoTrack::TuningInfo::HighQuality);

    for (bool withId : { true, false }) {
        auto copy = VideoTrack::CreateFromDict(track->toDict(withId), base::DoNothing());
        EXPECT_EQ(copy->toDict(false), track->toDict(false));
        EXPECT_EQ(copy->Id() == track->Id(), withId);
    }
    EXPECT_EQ(*track->toDict(true).FindInt("version"), 1);
}

TEST(OutputTrackDescriptionTest, EmptyVideoDictionaryGivesDefaultsWithoutCallback)
{
    int runs = 0;
    auto track = VideoTrack::CreateFromDict(base::Value::Dict(), Counter(&runs));
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(track->Id().is_empty());
    EXPECT_EQ(track->ScaledWidth(), -1);
    EXPECT_EQ(track->TargetBitrate(), 4000000);
    EXPECT_EQ(track->KeyFrameIntervalSeconds(), 2.0);
    EXPECT_EQ(track->QualityPreset(), VideoTrack::EncoderPreset::P3);
    EXPECT_EQ(track->GetTuningInfo(), VideoTrack::TuningInfo::UltraLowLatency);
}

TEST(OutputTrackDescriptionTest, CallbackRunsOncePerAppliedValueButNotForTheName)
{
    int runs = 0;
    VideoTrack::CreateFromDict(
        test::ParseDict(R"({"source": "VERTICAL", "targetBitrate": 1, "codec": "H265", "name": "x"})"),
        Counter(&runs));
    EXPECT_EQ(runs, 3);
}

TEST(OutputTrackDescriptionTest, DamagedOrLegacyVideoValuesReadAsTheRulesSay)
{
    struct Case {
        const char* json;
        std::function<bool(const VideoTrack&)> check;
    } cases[] = {
        { R"({"encoder": "OpenH264"})", [](auto& t) { return t.Encoder() == VideoTrack::VideoEncoder::X264; } },
        { R"({"encoder": "NVENCHardwareEncoder"})", [](auto& t) { return t.Encoder() == VideoTrack::VideoEncoder::X264; } },
        { R"({"encoder": "VideoToolbox"})", [](auto& t) { return t.Encoder() == VideoTrack::VideoEncoder::VideoToolbox; } },
        { R"({"encoder": "Quantum"})", [](auto& t) { return t.Encoder() == VideoTrack::VideoEncoder::X264; } },
        { R"({"useBFrames": true, "consecutiveBFrames": 3})", [](auto& t) { return t.ConsecutiveBFrames() == 1; } },
        { R"({"useBFrames": false})", [](auto& t) { return t.ConsecutiveBFrames() == 0; } },
        { R"({"consecutiveBFrames": 3})", [](auto& t) { return t.ConsecutiveBFrames() == 3; } },
        { R"({"scaledWidth": 1280.0})", [](auto& t) { return t.ScaledWidth() == -1; } },
        { R"({"keyFrameIntervalSeconds": 4})", [](auto& t) { return t.KeyFrameIntervalSeconds() == 4.0; } },
        { R"({"qualityPreset": "P8"})", [](auto& t) { return t.QualityPreset() == VideoTrack::EncoderPreset::P3; } },
        { R"({"codec": "h264"})", [](auto& t) { return t.Codec() == VideoTrack::VideoCodec::H264; } },
        { R"({"targetBitrate": "4000"})", [](auto& t) { return t.TargetBitrate() == 4000000; } },
    };
    for (const Case& c : cases) {
        auto track = VideoTrack::CreateFromDict(test::ParseDict(c.json), base::DoNothing());
        EXPECT_TRUE(c.check(*track)) << c.json;
    }
}

TEST(OutputTrackDescriptionTest, UnusableIdentifiersAreReplacedByFreshOnes)
{
    const char* ids[] = { "", "0123456789ABCDEF0123456789ABCDE", "00000000000000000000000000000000" };
    for (const char* id : ids) {
        base::Value::Dict dict;
        dict.Set("id", id);
        auto track = OutputAudioTrackDescription::CreateFromDict(dict, base::DoNothing());
        EXPECT_FALSE(track->Id().is_empty()) << id;
    }
    auto original = OutputAudioTrackDescription::Create(base::UnguessableToken::Create(), base::DoNothing());
    base::Value::Dict lower = original->toDict(true);
    lower.Set("id", QString::fromStdString(*lower.FindString("id")).toLower().toStdString());
    EXPECT_EQ(OutputAudioTrackDescription::CreateFromDict(lower, base::DoNothing())->Id(), original->Id());
}

TEST(OutputTrackDescriptionTest, AudioSourceIsReadByKeyNameOnly)
{
    using Source = OutputAudioTrackDescription::Source;
    EXPECT_EQ(OutputAudioTrackDescription::CreateFromDict(test::ParseDict(R"({"source": "Source7"})"), base::DoNothing())
                  ->GetSource(),
        Source::Source7);
    EXPECT_EQ(OutputAudioTrackDescription::CreateFromDict(test::ParseDict(R"({"source": "VOD"})"), base::DoNothing())
                  ->GetSource(),
        Source::Source0);
    auto track = OutputAudioTrackDescription::Create(base::UnguessableToken::Create(), base::DoNothing());
    track->SetSource(static_cast<Source>(42));
    EXPECT_EQ(*track->toDict(false).FindString("source"), "(null)");
    EXPECT_EQ(track->toDict(false).FindInt("bitrate"), 160000);
    EXPECT_FALSE(track->toDict(false).Find("id"));
}

TEST(OutputTrackDescriptionTest, LegacyEncoderOptionsAreUpgradedByVersion)
{
    struct Case {
        const char* before;
        const char* after;
    } cases[] = {
        { R"({})", R"({"encoder": "X264", "keyFrameInterval": 2.0})" },
        { R"({"version": 1, "encoder": "OpenH264", "videoFormat": "flv"})",
            R"({"version": 1, "encoder": "X264", "keyFrameInterval": 2.0})" },
        { R"({"version": 1, "encoder": "VideoToolbox"})",
            R"({"version": 1, "encoder": "VideoToolbox", "keyFrameInterval": 2.0})" },
        { R"({"version": 2, "encoder": "OpenH264", "videoFormat": "flv"})",
            R"({"version": 2, "encoder": "OpenH264", "keyFrameInterval": 2.0})" },
        { R"({"version": 3, "keyFrameInterval": 5.0})", R"({"version": 3, "keyFrameInterval": 2.0})" },
        { R"({"version": 4, "keyFrameInterval": 5.0, "videoFormat": "x"})",
            R"({"version": 4, "keyFrameInterval": 5.0, "videoFormat": "x"})" },
        { R"({"version": "3", "keyFrameInterval": 5.0})",
            R"({"version": "3", "encoder": "X264", "keyFrameInterval": 2.0})" },
    };
    for (const Case& c : cases) {
        base::Value::Dict dict = test::ParseDict(c.before);
        EncoderOptions::Migrate(dict);
        EXPECT_EQ(dict, test::ParseDict(c.after)) << c.before;
    }
}

} // namespace
} // namespace Orvo
