// Copyright Orvo Studio authors.
#include "Model/OutputDescription.h"

#include <gtest/gtest.h>

#include "base/functional/bind.h"
#include "base/functional/callback_helpers.h"
#include "base/json/json_reader.h"
#include "base/json/values_util.h"
#include "base/json/json_writer.h"
#include "Model/ModelTestSupport.h"
#include "streamcore/encrypted_dictionary.h"

namespace Orvo {
namespace {

std::string Json(const base::Value::Dict& dict)
{
    std::string text;
    base::JSONWriter::Write(base::Value(dict.Clone()), &text);
    return text;
}

class OutputDescriptionTest : public testing::Test
{
protected:
    static scoped_refptr<OutputDescription> Read(const base::Value::Dict& dict, int* runs = nullptr)
    {
        auto description = OutputDescription::Create(runs
                ? base::BindRepeating([](int* count) { ++*count; }, runs)
                : base::DoNothing());
        description->fromDict(dict);
        return description;
    }

    test::ScopedHomeAndMockKey m_environment;
};

TEST_F(OutputDescriptionTest, RoundTripKeepsFieldsTracksAndKeyWithoutClearText)
{
    auto description = OutputDescription::Create(base::DoNothing());
    description->set_name(QStringLiteral("Main stream"));
    description->set_uri(QStringLiteral("rtmps://ingest.example/app"));
    description->set_stream_key(QStringLiteral("live_secret_key"));
    description->set_external_id(QString());
    description->set_structured_stream_chat_privacy(QStringLiteral(" followers_only "));
    description->add_audio_track_description()->SetBitrate(128000);
    description->add_video_track_description()->SetSource(OutputVideoTrack::VideoSource::VERTICAL);

    const base::Value::Dict stored = description->toDict();
    EXPECT_EQ(Json(stored).find("live_secret_key"), std::string::npos);
    EXPECT_FALSE(stored.Find("streamKey"));
    EXPECT_TRUE(stored.FindStringByDottedPath("secure.cipher_text"));
    EXPECT_EQ(*stored.FindString("externalId"), "");

    auto copy = Read(stored);
    EXPECT_EQ(copy->id(), description->id());
    EXPECT_EQ(copy->stream_key(), QStringLiteral("live_secret_key"));
    EXPECT_EQ(copy->structured_stream_chat_privacy(), QStringLiteral("FOLLOWERS_ONLY"));
    ASSERT_EQ(copy->audio_track_descriptions()->data.size(), 1u);
    EXPECT_EQ(copy->audio_track_descriptions()->data[0]->Id(), description->audio_track_descriptions()->data[0]->Id());
    EXPECT_EQ(copy->audio_track_descriptions()->data[0]->Bitrate(), 128000);
    EXPECT_EQ(copy->video_track_descriptions()->data[0]->Id(), description->video_track_descriptions()->data[0]->Id());
    EXPECT_TRUE(copy->required_video_sources().at(OutputVideoTrack::VideoSource::VERTICAL));
    EXPECT_FALSE(copy->required_video_sources().at(OutputVideoTrack::VideoSource::HORIZONTAL));
}

TEST_F(OutputDescriptionTest, LegacyPlainStreamKeyIsReadAndWrittenOnlyEncrypted)
{
    auto description = Read(test::ParseDict(R"({"outputType": "Stream", "streamKey": "plain_legacy_key"})"));
    EXPECT_EQ(description->stream_key(), QStringLiteral("plain_legacy_key"));

    base::Value::Dict stored = description->toDict();
    EXPECT_FALSE(stored.Find("streamKey"));
    EXPECT_EQ(Json(stored).find("plain_legacy_key"), std::string::npos);
    ASSERT_EQ(streamcore::DecryptDict(&stored, "secure"), true);
    EXPECT_EQ(*stored.FindStringByDottedPath("secure.streamKey"), "plain_legacy_key");
}

TEST_F(OutputDescriptionTest, KeyThatCannotBeDecryptedIsWrittenBackAsStored)
{
    base::Value::Dict stored = test::ParseDict(R"({"secure": {"cipher": "default", "cipher_text": "AAAA"}})");
    auto description = Read(stored);
    EXPECT_TRUE(description->stream_key().isEmpty());
    EXPECT_EQ(*description->toDict().FindDict("secure"), *stored.FindDict("secure"));
}

TEST_F(OutputDescriptionTest, EmptyOrDefaultValuedDictionaryRunsNoCallback)
{
    int runs = 0;
    auto fresh = Read(base::Value::Dict(), &runs);
    EXPECT_EQ(runs, 0);
    base::Value::Dict defaults = fresh->toDict();
    defaults.Remove("id");
    Read(defaults, &runs);
    EXPECT_EQ(runs, 0);
}

TEST_F(OutputDescriptionTest, StoredValuesAreNormalisedOrIgnoredWhenDamaged)
{
    struct Case {
        const char* json;
        std::function<bool(const OutputDescription&)> check;
    } cases[] = {
        { R"({"outputType": "Stream", "videoFormat": "MP4"})", [](auto& d) { return d.video_format() == Output::VideoFormat::FLV; } },
        { R"({"outputType": "Recording", "videoFormat": "MP4"})", [](auto& d) { return d.video_format() == Output::VideoFormat::MP4; } },
        { R"({"outputType": "Recording", "videoFormat": "mp4"})", [](auto& d) { return d.video_format() == Output::VideoFormat::FLV; } },
        { R"({"replayBufferLengthSeconds": 0})", [](auto& d) { return d.replay_buffer_length_seconds() == 90.0; } },
        { R"({"replayBufferLengthSeconds": -5})", [](auto& d) { return d.replay_buffer_length_seconds() == 90.0; } },
        { R"({"replayBufferLengthSeconds": 30})", [](auto& d) { return d.replay_buffer_length_seconds() == 30.0; } },
        { R"({"structuredStreamTitle": "   "})", [](auto& d) { return d.structured_stream_title() == "Live with Orvo Studio"; } },
        { R"({"structuredStreamLanguage": ""})", [](auto& d) { return d.structured_stream_language() == "EN"; } },
        { R"({"integrationId": "xyz"})", [](auto& d) { return d.integration_id().is_empty(); } },
        { R"({"syncSourceId": "xyz"})", [](auto& d) { return !d.sync_source_id(); } },
        { R"({"isEnabled": "yes", "name": 7})", [](auto& d) { return d.is_enabled() && d.name().isEmpty(); } },
        { R"({"audioTracks": [1, {}, "x"], "videoTracks": {}})", [](auto& d) {
              return d.audio_track_descriptions().size() == 1 && d.video_track_descriptions().empty(); } },
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(*Read(test::ParseDict(c.json)))) << c.json;
}

TEST_F(OutputDescriptionTest, AnOutputIsNeverItsOwnSyncSource)
{
    const std::string id = "0123456789ABCDEF0123456789ABCDEF";
    auto damaged = Read(test::ParseDict(R"({"id": ")" + id + R"(", "syncSourceId": ")" + id + R"("})"));
    EXPECT_EQ(base::UnguessableTokenToValue(damaged->id()), base::Value(id));
    EXPECT_FALSE(damaged->sync_source_id());
    EXPECT_FALSE(damaged->toDict().Find("syncSourceId"));

    damaged->set_sync_source_id(damaged->id());
    EXPECT_FALSE(damaged->sync_source_id());
}

TEST_F(OutputDescriptionTest, SettersRunTheCallbackOnlyOnChangeExceptForNaN)
{
    int runs = 0;
    auto description = OutputDescription::Create(base::BindRepeating([](int* c) { ++*c; }, &runs));
    description->set_replay_buffer_length_seconds(90.0);
    description->set_structured_stream_title(QStringLiteral("  Live with Orvo Studio "));
    EXPECT_EQ(runs, 0);
    description->set_replay_buffer_length_seconds(std::nan(""));
    description->set_replay_buffer_length_seconds(std::nan(""));
    EXPECT_EQ(runs, 2);
}

} // namespace
} // namespace Orvo
