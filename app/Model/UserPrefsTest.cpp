// Copyright Orvo Studio authors.
#include "Model/UserPrefs.h"

#include <optional>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "Model/ExperimentalFeatures.h"
#include "Model/ModelTestSupport.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/test/task_environment.h"
#include "components/os_crypt/os_crypt.h"
#include "oqk/qt/scoped_qptr.h"
#include "streamcore/encrypted_dictionary.h"

namespace Orvo {
namespace {

class UserPrefsTest : public testing::Test
{
protected:
    // The default outputs record into ~/Videos, which they create.
    test::ScopedHomeAndMockKey m_environment;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.CreateUniqueTempDir());
        m_path = m_dir.GetPath().Append("prefs.json");
        OSCrypt::ResetStateForTesting();
        OSCrypt::UseMockKeyStorageForTesting(true);
    }
    void TearDown() override
    {
        OSCrypt::UseMockKeyStorageForTesting(false);
        OSCrypt::ResetStateForTesting();
    }

    // What the dictionary holds once its secure member is decrypted again.
    static base::Value::Dict Decrypted(base::Value::Dict dict)
    {
        EXPECT_EQ(streamcore::DecryptDict(&dict, "secure"), true);
        return dict;
    }

    oqk::scoped_qptr<UserPrefs> makePrefs() { return oqk::make_qptr<UserPrefs>(nullptr, m_path); }

    // Lets the save delay pass and the store's write finish.
    void settle()
    {
        m_taskEnvironment.FastForwardBy(base::Seconds(1));
        m_taskEnvironment.RunUntilIdle();
    }

    // Letting go of a scoped_qptr deletes on a later turn of the Qt loop.
    void destroy(oqk::scoped_qptr<UserPrefs>& prefs)
    {
        prefs.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_taskEnvironment.RunUntilIdle();
    }

    std::string fileText() const
    {
        std::string text;
        base::ReadFileToString(m_path, &text);
        return text;
    }

    // The "user" member of the file.
    base::Value::Dict storedPrefs() const
    {
        std::optional<base::Value> value = base::JSONReader::Read(fileText());
        if (!value || !value->is_dict() || !value->GetDict().FindDict("user"))
            return {};
        return value->GetDict().FindDict("user")->Clone();
    }

    void writeFile(const std::string& text) { ASSERT_TRUE(base::WriteFile(m_path, text)); }
    void writeStoredPrefs(base::Value::Dict prefs)
    {
        base::Value::Dict file;
        file.Set("user", std::move(prefs));
        writeFile(*base::WriteJson(file));
    }

    base::test::TaskEnvironment m_taskEnvironment {
        base::test::TaskEnvironment::TimeSource::MOCK_TIME
    };
    base::ScopedTempDir m_dir;
    base::FilePath m_path;
    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QCoreApplication m_application { m_argc, m_argv };
};

TEST_F(UserPrefsTest, EachInstallationGetsItsOwnUpperCaseHexIdentifier)
{
    oqk::scoped_qptr<UserPrefs> first = makePrefs();
    oqk::scoped_qptr<UserPrefs> second = makePrefs();
    const QRegularExpression hex32(QStringLiteral("^[0-9A-F]{32}$"));
    EXPECT_TRUE(hex32.match(first->uuid()).hasMatch()) << first->uuid().toStdString();
    EXPECT_NE(first->uuid(), second->uuid());
    // Generated once: every dictionary carries the same one.
    EXPECT_EQ(*first->toDict().FindString("uuid"), first->uuid().toStdString());
    EXPECT_EQ(*first->toDict().FindString("uuid"), first->uuid().toStdString());
}

TEST_F(UserPrefsTest, GeneratedPasswordsAreEightCharactersOfTheUnambiguousAlphabet)
{
    const QRegularExpression alphabet(
        QStringLiteral("^[ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789]{8}$"));
    QString previous;
    for (int i = 0; i < 50; ++i) {
        const QString password = UserPrefs::GenerateWebSocketPassword();
        EXPECT_TRUE(alphabet.match(password).hasMatch()) << password.toStdString();
        EXPECT_NE(password, previous);
        previous = password;
    }
    // A new installation starts with one.
    EXPECT_TRUE(alphabet.match(makePrefs()->webSocketPassword()).hasMatch());
}

TEST_F(UserPrefsTest, PasswordSetterTakesOnlyEightTo128BytesOfUtf8)
{
    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    QSignalSpy changed(prefs.get(), &UserPrefs::webSocketPasswordChanged);
    const struct
    {
        QString password;
        bool accepted;
    } kCases[] = {
        { QString(7, QLatin1Char('a')), false },
        { QString(8, QLatin1Char('b')), true },
        { QString(128, QLatin1Char('c')), true },
        { QString(129, QLatin1Char('d')), false },
        // Four characters, but eight bytes in UTF-8.
        { QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"), true },
        // 43 three-byte characters: 129 bytes.
        { QString(43, QChar(0x20AC)), false },
        { QString(), false },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.password.toStdString());
        const QString before = prefs->webSocketPassword();
        changed.clear();
        prefs->setWebSocketPassword(c.password);
        EXPECT_EQ(prefs->webSocketPassword(), c.accepted ? c.password : before);
        EXPECT_EQ(changed.count(), c.accepted ? 1 : 0);
        // The same value again changes nothing.
        prefs->setWebSocketPassword(prefs->webSocketPassword());
        EXPECT_EQ(changed.count(), c.accepted ? 1 : 0);
    }
}

TEST_F(UserPrefsTest, DictionaryHoldsTheValuesUnderTheirKeysAndThePasswordOnlyEncrypted)
{
    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    prefs->setHorizontalSceneSize(QSize(1280, 720));
    prefs->setHorizontalSceneFrameRate(29.97);
    prefs->setIsEncoderViewVisible(true);
    prefs->setAllowWebSocketRemote(true);
    prefs->setWebSocketPassword(QStringLiteral("open sesame"));

    const base::Value::Dict dict = prefs->toDict();
    EXPECT_EQ(dict.FindInt("version"), 7);
    EXPECT_EQ(dict.FindInt("horizontalSceneWidth"), 1280);
    EXPECT_EQ(dict.FindInt("horizontalSceneHeight"), 720);
    EXPECT_EQ(dict.FindDouble("horizontalSceneFrameRate"), 29.97);
    EXPECT_EQ(dict.FindBoolByDottedPath("userInterface.isEncoderViewVisible"), true);
    EXPECT_EQ(dict.FindBool("allowWebSocketRemote"), true);
    ASSERT_NE(dict.FindString("appVersion"), nullptr);
    EXPECT_FALSE(dict.FindString("appVersion")->empty());

    // Stored as the encrypted form only.
    const base::Value::Dict* secure = dict.FindDict("secure");
    ASSERT_NE(secure, nullptr);
    EXPECT_EQ(secure->size(), 2u);
    EXPECT_EQ(*secure->FindString("cipher"), "default");
    EXPECT_NE(secure->FindString("cipher_text"), nullptr);
    EXPECT_EQ(dict.DebugString().find("open sesame"), std::string::npos);
    EXPECT_EQ(
        *Decrypted(dict.Clone()).FindStringByDottedPath("secure.webSocketPassword"), "open sesame");
}

TEST_F(UserPrefsTest, WithoutAnEncryptionKeyTheSecureMemberIsLeftOut)
{
    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    prefs->setWebSocketPassword(QStringLiteral("open sesame"));
    OSCrypt::UseMockKeyStorageForTesting(false);
    OSCrypt::SetRawEncryptionKey(""); // No key this run.

    const base::Value::Dict dict = prefs->toDict();
    EXPECT_EQ(dict.Find("secure"), nullptr);
    EXPECT_EQ(dict.DebugString().find("open sesame"), std::string::npos);
    // The rest is still written.
    EXPECT_EQ(*dict.FindString("uuid"), prefs->uuid().toStdString());
    EXPECT_EQ(dict.FindInt("horizontalSceneWidth"), 1920);
}

TEST_F(UserPrefsTest, AFreshStartWritesTheSixDefaultOutputs)
{
    oqk::scoped_qptr<UserPrefs> prefs = UserPrefs::Create(nullptr);
    const base::Value::Dict dict = prefs->toDict();
    const base::Value::Dict* outputs = dict.FindDictByDottedPath("output.outputDescriptions");
    ASSERT_TRUE(outputs);
    EXPECT_EQ(outputs->FindInt("version"), 1);
    std::vector<std::string> names;
    for (const base::Value& output : *outputs->FindList("outputs"))
        names.push_back(*output.GetDict().FindString("name"));
    EXPECT_EQ(names,
        (std::vector<std::string> { "Horizontal Preset", "Vertical Preset",
            "Horizontal Preset (Twitch enhanced broadcast)",
            "Vertical Preset (Twitch enhanced broadcast)", "Clipping Output", "Recording Output" }));
}

TEST_F(UserPrefsTest, AStoredPlainStreamKeyIsWrittenBackOnlyEncrypted)
{
    oqk::scoped_qptr<UserPrefs> prefs = UserPrefs::Create(nullptr);
    QSignalSpy changed(prefs.get(), &UserPrefs::outputDescriptionsChanged);
    auto stored = base::JSONReader::Read(R"({"version": 1, "outputs": [
        {"name": "Old stream", "outputType": "Stream", "uri": "rtmp://ingest.example/app",
         "streamKey": "legacy_plain_key"}]})");
    ASSERT_TRUE(stored);
    prefs->restoreOutputDescriptions(&stored->GetDict());
    EXPECT_GT(changed.count(), 0);
    EXPECT_EQ(prefs->outputDescriptions()->items()[0]->stream_key(), QStringLiteral("legacy_plain_key"));

    std::string json;
    base::JSONWriter::Write(base::Value(prefs->toDict()), &json);
    EXPECT_EQ(json.find("legacy_plain_key"), std::string::npos);
    base::Value::Dict first = prefs->toDict()
                                  .FindListByDottedPath("output.outputDescriptions.outputs")
                                  ->front()
                                  .GetDict()
                                  .Clone();
    EXPECT_FALSE(first.Find("streamKey"));
    ASSERT_EQ(streamcore::DecryptDict(&first, "secure"), true);
    EXPECT_EQ(*first.FindStringByDottedPath("secure.streamKey"), "legacy_plain_key");
}

TEST_F(UserPrefsTest, FirstRunWritesVersionSevenWithIdentifierAndEncryptedPassword)
{
    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    QSignalSpy saved(prefs.get(), &UserPrefs::prefsSaved);
    EXPECT_TRUE(prefs->isFirstRun());
    settle();

    EXPECT_EQ(saved.count(), 1);
    const base::Value::Dict stored = storedPrefs();
    EXPECT_EQ(stored.FindInt("version"), 7);
    EXPECT_EQ(*stored.FindString("uuid"), prefs->uuid().toStdString());
    EXPECT_NE(stored.FindDictByDottedPath("output.outputDescriptions"), nullptr);
    EXPECT_NE(stored.FindStringByDottedPath("secure.cipher_text"), nullptr);
    EXPECT_EQ(fileText().find(prefs->webSocketPassword().toStdString()), std::string::npos);
}

TEST_F(UserPrefsTest, SecondRunKeepsIdentifierPasswordAndSettings)
{
    QString uuid;
    QString password;
    {
        oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
        prefs->setHorizontalSceneSize(QSize(1280, 720));
        prefs->setHorizontalSceneFrameRate(30);
        base::Value::Dict descriptions;
        descriptions.Set("version", 1);
        prefs->setOutputDescriptionsDict(std::move(descriptions));
        uuid = prefs->uuid();
        password = prefs->webSocketPassword();
        settle();
        destroy(prefs);
    }

    oqk::scoped_qptr<UserPrefs> again = makePrefs();
    EXPECT_FALSE(again->isFirstRun());
    EXPECT_EQ(again->uuid(), uuid);
    EXPECT_EQ(again->webSocketPassword(), password);
    EXPECT_EQ(again->horizontalSceneSize(), QSize(1280, 720));
    EXPECT_EQ(again->horizontalSceneFrameRate(), 30.0);
    EXPECT_EQ(again->outputDescriptionsDict().FindInt("version"), 1);
}

TEST_F(UserPrefsTest, ChangeJustBeforeDestructionIsWritten)
{
    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    settle();
    prefs->setIsEncoderViewVisible(true);
    m_taskEnvironment.FastForwardBy(base::Milliseconds(100));
    destroy(prefs);
    EXPECT_EQ(storedPrefs().FindBoolByDottedPath("userInterface.isEncoderViewVisible"), true);
}

TEST_F(UserPrefsTest, UnreadableFileIsSetAsideAndTheDefaultsApplyWithAnIdentifier)
{
    writeFile("{ not json");
    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    EXPECT_EQ(prefs->uuid().size(), 32);
    std::string setAside;
    ASSERT_TRUE(base::ReadFileToString(m_path.AddExtension("bad"), &setAside));
    EXPECT_EQ(setAside, "{ not json");
    settle();
    EXPECT_EQ(*storedPrefs().FindString("uuid"), prefs->uuid().toStdString());
}

TEST_F(UserPrefsTest, PasswordStoredInClearIsEncryptedByTheNextSave)
{
    base::Value::Dict stored;
    stored.Set("uuid", "0123456789ABCDEF0123456789ABCDEF");
    stored.SetByDottedPath("secure.webSocketPassword", "clear-text-secret");
    stored.Set("integrations", base::Value::Dict().Set("version", 1));
    writeStoredPrefs(std::move(stored));

    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    EXPECT_EQ(prefs->webSocketPassword(), QStringLiteral("clear-text-secret"));
    settle();

    EXPECT_EQ(fileText().find("clear-text-secret"), std::string::npos);
    const base::Value::Dict written = storedPrefs();
    EXPECT_EQ(*written.FindString("uuid"), "0123456789ABCDEF0123456789ABCDEF");
    // What this class does not read is written back.
    EXPECT_EQ(written.FindIntByDottedPath("integrations.version"), 1);
    EXPECT_EQ(*Decrypted(written.Clone()).FindStringByDottedPath("secure.webSocketPassword"),
        "clear-text-secret");
}

TEST_F(UserPrefsTest, TheLastAppVersionIsTheOneThatWroteTheFileWhateverThisRunSaves)
{
    base::Value::Dict stored;
    stored.Set("uuid", "0123456789ABCDEF0123456789ABCDEF");
    stored.Set("appVersion", "0.10.2.5-r1");
    writeStoredPrefs(std::move(stored));

    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    prefs->setAllowWebSocketRemote(true);
    settle();

    EXPECT_EQ(prefs->lastAppVersion(), QStringLiteral("0.10.2.5-r1"));
    EXPECT_NE(*storedPrefs().FindString("appVersion"), "0.10.2.5-r1");
}

TEST_F(UserPrefsTest, KeyBindingOverridesAreRestoredAndAChangeIsSavedInTheirStoredForm)
{
    base::Value::Dict stored;
    stored.Set("uuid", "0123456789ABCDEF0123456789ABCDEF");
    base::Value::List items;
    items.Append(base::Value::Dict()
                     .Set("command", "orvo.addNewSceneAction")
                     .Set("shortcut", "F7")
                     .Set("enabled", false)
                     .Set("osGlobal", false));
    stored.Set("keyBindings", base::Value::Dict().Set("items", std::move(items)));
    writeStoredPrefs(std::move(stored));

    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    ASSERT_EQ(prefs->keyBindings()->count(), 1);
    KeyBinding* binding = const_cast<KeyBinding*>(prefs->keyBindings()->GetItemAt(0));
    EXPECT_EQ(binding->commandName(), QStringLiteral("orvo.addNewSceneAction"));
    EXPECT_FALSE(binding->enabled());

    binding->setOsGlobal(true);
    settle();

    const base::Value::Dict written = storedPrefs();
    const base::Value::Dict* keyBindings = written.FindDict("keyBindings");
    ASSERT_TRUE(keyBindings);
    EXPECT_EQ(keyBindings->size(), 1u) << "only \"items\", no version";
    const base::Value::List* writtenItems = keyBindings->FindList("items");
    ASSERT_TRUE(writtenItems && writtenItems->size() == 1);
    const base::Value::Dict& item = (*writtenItems)[0].GetDict();
    EXPECT_EQ(item.size(), 4u);
    EXPECT_EQ(*item.FindString("command"), "orvo.addNewSceneAction");
    EXPECT_EQ(*item.FindString("shortcut"), "F7");
    EXPECT_EQ(item.FindBool("enabled"), false);
    EXPECT_EQ(item.FindBool("osGlobal"), true);
}

TEST_F(UserPrefsTest, SecureMemberThatCannotBeDecryptedIsWrittenBackUnchanged)
{
    base::Value::Dict stored;
    stored.Set("uuid", "0123456789ABCDEF0123456789ABCDEF");
    stored.Set(
        "secure", base::Value::Dict().Set("cipher", "default").Set("cipher_text", "bm90IG91cnM="));
    writeStoredPrefs(std::move(stored));

    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    EXPECT_EQ(prefs->webSocketPassword().size(), 8); // A new one, for this run.
    prefs->setAllowWebSocketRemote(true);
    settle();

    EXPECT_EQ(*storedPrefs().FindStringByDottedPath("secure.cipher_text"), "bm90IG91cnM=");
}

TEST_F(UserPrefsTest, StoredVersionAndCanvasValuesAreCheckedBeforeUse)
{
    const struct
    {
        const char* name;
        base::Value version;
        int width;
        double frameRate;
        QSize expectedSize;
        double expectedRate;
    } kCases[] = {
        { "version as 7.0", base::Value(7.0), 1280, 50, QSize(1280, 1080), 50 },
        { "version as text", base::Value("7"), 2560, 24, QSize(2560, 1080), 24 },
        { "zero width", base::Value(7), 0, 60, QSize(1920, 1080), 60 },
        { "huge width", base::Value(7), 100000, 60, QSize(1920, 1080), 60 },
        { "zero rate", base::Value(7), 1920, 0, QSize(1920, 1080), 60 },
        { "huge rate", base::Value(7), 1920, 10000, QSize(1920, 1080), 60 },
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        base::Value::Dict stored;
        stored.Set("version", c.version.Clone());
        stored.Set("horizontalSceneWidth", c.width);
        stored.Set("horizontalSceneFrameRate", c.frameRate);
        writeStoredPrefs(std::move(stored));

        oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
        EXPECT_EQ(prefs->horizontalSceneSize(), c.expectedSize);
        EXPECT_EQ(prefs->horizontalSceneFrameRate(), c.expectedRate);
        destroy(prefs);
    }
}

TEST_F(UserPrefsTest, NoSavedSignalWhenTheFileCannotBeWritten)
{
    // A directory in the file's place: read-only for the run.
    ASSERT_TRUE(base::CreateDirectory(m_path));
    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    QSignalSpy saved(prefs.get(), &UserPrefs::prefsSaved);
    prefs->setIsEncoderViewVisible(true);
    settle();
    EXPECT_EQ(saved.count(), 0);
    EXPECT_TRUE(base::DirectoryExists(m_path));
}

TEST_F(UserPrefsTest, ExperimentFlagsAreSavedExceptTheSceneSwitcher)
{
    {
        oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
        settle();
        QSignalSpy saved(prefs.get(), &UserPrefs::prefsSaved);
        prefs->features()->setRadialSceneSwitcher(true);
        settle();
        // The switcher alone still schedules a save, but is not in it.
        EXPECT_EQ(saved.count(), 1);
        EXPECT_EQ(storedPrefs().FindByDottedPath("experiments.radialSceneSwitcher"), nullptr);
        prefs->features()->setVst3Support(true);
        settle();
        EXPECT_EQ(storedPrefs().FindIntByDottedPath("experiments.version"), 1);
        EXPECT_EQ(storedPrefs().FindBoolByDottedPath("experiments.vst3Support"), true);
        destroy(prefs);
    }
    oqk::scoped_qptr<UserPrefs> again = makePrefs();
    EXPECT_TRUE(again->features()->vst3Support());
    EXPECT_FALSE(again->features()->radialSceneSwitcher());
}

TEST_F(UserPrefsTest, AVersionOneFileBecomesTheCurrentOutputList)
{
    base::Value::Dict stored;
    stored.Set("version", 1);
    stored.SetByDottedPath("output.stream.server", "rtmp://live.twitch.tv/app");
    stored.SetByDottedPath("output.stream.key", "live_key");
    stored.SetByDottedPath("output.stream.targetBitrate", 4500);
    writeStoredPrefs(std::move(stored));
    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    const base::Value::Dict descriptions = prefs->outputDescriptionsDict();
    const base::Value::List* outputs = descriptions.FindList("outputs");
    ASSERT_NE(outputs, nullptr);
    // Both presets, the clip output, the recording and the stream, then
    // whatever outputs the list adds to every file that lacks them.
    std::string names;
    for (const base::Value& output : *outputs)
        names += *output.GetDict().FindString("name") + ";";
    EXPECT_TRUE(names.starts_with("Horizontal Preset;Vertical Preset;Clip Output;Recording Output;Twitch;"))
        << names;
}

TEST_F(UserPrefsTest, AnOlderFileIsUpgradedAndWrittenInTheCurrentLayout)
{
    base::Value::Dict stored;
    stored.Set("version", 6);
    stored.SetByDottedPath("webSocket.port", 44580);
    writeStoredPrefs(std::move(stored));
    oqk::scoped_qptr<UserPrefs> prefs = makePrefs();
    prefs->setIsEncoderViewVisible(true);
    settle();
    EXPECT_EQ(storedPrefs().FindIntByDottedPath("webSocket.port"), 44423);
    EXPECT_EQ(storedPrefs().FindInt("version"), 7);
}

} // namespace
} // namespace Orvo
