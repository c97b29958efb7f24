// Copyright Orvo Studio authors.
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <gtest/gtest.h>

#include "Model/ModelTestSupport.h"
#include "Model/UserPrefs.h"
#include "base/test/task_environment.h"

namespace Orvo {
namespace {

class UserPrefsMigrationsTest : public testing::Test
{
protected:
    // Runs the steps from `version` on `dict` and answers the result.
    base::Value::Dict Migrated(int version, base::Value::Dict dict)
    {
        m_prefs.migrate(version, &dict);
        return dict;
    }

    static const base::Value::List& Outputs(const base::Value::Dict& dict)
    {
        static const base::Value::List none;
        const base::Value* outputs = dict.FindByDottedPath("output.outputDescriptions.outputs");
        return outputs && outputs->is_list() ? outputs->GetList() : none;
    }

    static std::string Field(const base::Value& output, const char* key)
    {
        const std::string* value = output.GetDict().FindString(key);
        return value ? *value : "<none>";
    }

    test::ScopedHomeAndMockKey m_environment;
    base::test::TaskEnvironment m_taskEnvironment;
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QCoreApplication m_application { m_argc, m_argv };
    UserPrefs m_prefs { nullptr, UserPrefs::Options {} };
};

TEST_F(UserPrefsMigrationsTest, OnlyVersionsZeroToSixAreUpgradedAndThePortMovesOffTheOldDefault)
{
    base::Value::Dict dict;
    dict.SetByDottedPath("webSocket.port", 44580);
    for (const int version : { 7, 8, -1 })
        EXPECT_EQ(Migrated(version, dict.Clone()), dict) << version;
    EXPECT_EQ(Migrated(6, dict.Clone()).FindIntByDottedPath("webSocket.port"), 44423);
    base::Value::Dict text;
    text.SetByDottedPath("webSocket.port", "44580");
    EXPECT_EQ(*Migrated(6, text.Clone()).FindStringByDottedPath("webSocket.port"), "44580");
}

TEST_F(UserPrefsMigrationsTest, VersionOneSettingsBecomeARecordingAndAStream)
{
    const std::string moviesUrl = QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/Videos"))
                                      .toString()
                                      .toStdString();
    const struct
    {
        const char* folder;
        std::string uri;
    } folders[] = {
        { "/home/me/clips", "file:///home/me/clips" },
        { "file:///already/url", "file:///already/url" },
        { "smb://server/share", moviesUrl },
        { "", moviesUrl },
    };
    for (const auto& f : folders) {
        base::Value::Dict dict;
        dict.SetByDottedPath("output.record.outputDirectory", f.folder);
        dict.SetByDottedPath("output.sceneWidth", 1280);
        dict.SetByDottedPath("output.frameRate", 30);
        const base::Value::Dict result = Migrated(1, std::move(dict));
        // Version 1 continues through every later step; the recording is
        // the fourth entry then.
        const base::Value::Dict v2 = [&] {
            base::Value::Dict again;
            again.SetByDottedPath("output.record.outputDirectory", f.folder);
            m_prefs.migrateV1ToV2(&again);
            return again;
        }();
        ASSERT_EQ(Outputs(v2).size(), 2u);
        EXPECT_EQ(Field(Outputs(v2)[0], "uri"), f.uri) << f.folder;
        EXPECT_EQ(Field(Outputs(v2)[0], "outputType"), "Recording");
        EXPECT_EQ(result.FindByDottedPath("output.sceneWidth"), nullptr);
        EXPECT_EQ(result.FindByDottedPath("output.frameRate"), nullptr);
    }

    const struct
    {
        const char* server;
        const char* name;
    } servers[] = {
        { "rtmp://live.twitch.tv/app", "Twitch" },
        { "rtmp://fra05.contribute.live-video.net/app", "Twitch" },
        { "rtmp://live.twitch.tv.example.org/app", "Default streaming output" },
    };
    for (const auto& s : servers) {
        base::Value::Dict dict;
        dict.SetByDottedPath("output.stream.server", s.server);
        dict.SetByDottedPath("output.stream.key", "secret-key");
        dict.SetByDottedPath("output.stream.targetBitrate", 4000);
        m_prefs.migrateV1ToV2(&dict);
        ASSERT_EQ(Outputs(dict).size(), 2u);
        EXPECT_EQ(Field(Outputs(dict)[1], "name"), s.name) << s.server;
        EXPECT_EQ(Field(Outputs(dict)[1], "streamKey"), "secret-key");
        EXPECT_EQ(dict.FindByDottedPath("output.stream"), nullptr);
        EXPECT_EQ(dict.FindIntByDottedPath("output.encoderOptions.targetBitrate"), 4000);
        EXPECT_EQ(dict.FindByDottedPath("output.encoderOptions.key"), nullptr);
    }
    base::Value::Dict noServer;
    m_prefs.migrateV1ToV2(&noServer);
    EXPECT_EQ(Field(Outputs(noServer)[1], "uri"), "<none>");
    EXPECT_EQ(Field(Outputs(noServer)[1], "streamKey"), "<none>");
}

TEST_F(UserPrefsMigrationsTest, OnlyTheFirstTwitchOutputIsLinkedToTheAccount)
{
    base::Value::Dict dict;
    dict.SetByDottedPath("integrations.twitch.username", "streamer");
    base::Value::List outputs;
    for (int i = 0; i < 2; ++i)
        outputs.Append(base::Value::Dict().Set("subtype", "TwitchRTMPStreamOutput"));
    dict.SetByDottedPath("output.outputDescriptions.outputs", std::move(outputs));
    m_prefs.migrateV2ToV3(&dict);
    EXPECT_EQ(dict.FindByDottedPath("integrations.twitch"), nullptr);
    const base::Value::List* items = dict.FindListByDottedPath("integrations.items");
    ASSERT_TRUE(items && items->size() == 1u);
    EXPECT_EQ(*(*items)[0].GetDict().FindString("username"), "streamer");
    EXPECT_EQ(*(*items)[0].GetDict().Find("id"), *Outputs(dict)[0].GetDict().Find("integrationId"));
    EXPECT_EQ(Outputs(dict)[1].GetDict().Find("integrationId"), nullptr);

    base::Value::Dict without;
    without.SetByDottedPath("integrations.twitch.username", "streamer");
    without.SetByDottedPath("integrations.items", base::Value::List().Append("kept"));
    m_prefs.migrateV2ToV3(&without);
    EXPECT_EQ(without.FindByDottedPath("integrations.twitch"), nullptr);
    EXPECT_EQ(without.FindListByDottedPath("integrations.items")->size(), 1u);
}

TEST_F(UserPrefsMigrationsTest, VersionThreeOutputsGetTracksPresetsAClipAndOneSyncSource)
{
    base::Value::Dict dict;
    base::Value::List outputs;
    outputs.Append(base::Value::Dict().Set("outputType", "Recording").Set("name", "first"));
    outputs.Append(base::Value::Dict()
                       .Set("outputType", "Stream")
                       .Set("uri", "rtmp://ingest/app/icanhazvodtrack"));
    outputs.Append(base::Value::Dict().Set("outputType", "Recording").Set("name", "second"));
    outputs.Append(base::Value::Dict().Set("outputType", "Preset"));
    outputs.Append(
        base::Value::Dict().Set("outputType", "Stream").Set("uri", "rtmp://elsewhere/app"));
    dict.SetByDottedPath("output.outputDescriptions.outputs", std::move(outputs));
    base::Value::Dict options;
    options.Set("encoder", "AMDHardwareEncoder");
    options.Set("frameWidth", 1280);
    options.Set("frameHeight", 720);
    options.Set("frameRate", 30);
    options.Set("audioBitrate", 96000);
    dict.SetByDottedPath("output.encoderOptions", std::move(options));

    m_prefs.migrateV3ToV4(&dict);

    const base::Value::List& result = Outputs(dict);
    ASSERT_EQ(result.size(), 6u);
    EXPECT_EQ(Field(result[2], "name"), "Clip Output");
    EXPECT_EQ(Field(result[2], "outputType"), "Clipper");
    EXPECT_EQ(Field(result[3], "name"), "Recording Output");
    EXPECT_EQ(Field(result[4], "outputType"), "Stream");
    EXPECT_EQ(Field(result[5], "uri"), "rtmp://elsewhere/app");
    const base::Value* sync = result[0].GetDict().Find("id");
    for (size_t i = 2; i < 6; ++i)
        EXPECT_EQ(*result[i].GetDict().Find("syncSourceId"), *sync) << i;
    EXPECT_EQ(result[4].GetDict().FindList("audioTracks")->size(), 2u);
    EXPECT_EQ(result[5].GetDict().FindList("audioTracks")->size(), 1u);
    EXPECT_EQ(result[3].GetDict().FindList("audioTracks")->size(), 1u);
    EXPECT_EQ(
        *(*result[3].GetDict().FindList("videoTracks"))[0].GetDict().FindString("encoder"), "X264");
    EXPECT_EQ(*(*result[1].GetDict().FindList("videoTracks"))[0].GetDict().FindString("source"),
        "VERTICAL");
    EXPECT_EQ(dict.FindIntByDottedPath("output.horizontalSceneWidth"), 1280);
    EXPECT_EQ(dict.FindDoubleByDottedPath("output.horizontalSceneFrameRate"), 30.0);
    EXPECT_EQ(dict.FindByDottedPath("output.encoderOptions"), nullptr);

    m_prefs.migrateV4ToV5(&dict);
    EXPECT_EQ(Outputs(dict)[3].GetDict().Find("syncSourceId"), nullptr);
    EXPECT_NE(Outputs(dict)[2].GetDict().Find("syncSourceId"), nullptr);
}

TEST_F(UserPrefsMigrationsTest, AVersionThreeListWithoutARecordingStillMigrates)
{
    base::Value::Dict dict;
    dict.SetByDottedPath("output.outputDescriptions.outputs",
        base::Value::List().Append(base::Value::Dict().Set("outputType", "Stream")));
    m_prefs.migrateV3ToV4(&dict);
    EXPECT_EQ(Outputs(dict).size(), 5u);
}

TEST_F(UserPrefsMigrationsTest, OldAudioSourceNamesAreRenamed)
{
    base::Value::List tracks;
    for (const char* source : { "Master", "VOD", "Source3" })
        tracks.Append(base::Value::Dict().Set("source", source));
    base::Value::Dict dict;
    dict.SetByDottedPath("output.outputDescriptions.outputs",
        base::Value::List().Append(base::Value::Dict().Set("audioTracks", std::move(tracks))));
    m_prefs.migrateV5ToV6(&dict);
    const base::Value::List* renamed = Outputs(dict)[0].GetDict().FindList("audioTracks");
    EXPECT_EQ(*(*renamed)[0].GetDict().FindString("source"), "Source0");
    EXPECT_EQ(*(*renamed)[1].GetDict().FindString("source"), "Source1");
    EXPECT_EQ(*(*renamed)[2].GetDict().FindString("source"), "Source3");
}

} // namespace
} // namespace Orvo
