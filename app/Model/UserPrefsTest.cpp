// Copyright Orvo Studio authors.
#include "Model/UserPrefs.h"

#include <optional>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "Model/ModelTestSupport.h"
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

    // What the dictionary holds once its secure member is decrypted again.
    static base::Value::Dict Decrypted(base::Value::Dict dict)
    {
        EXPECT_EQ(streamcore::DecryptDict(&dict, "secure"), true);
        return dict;
    }

    int m_argc = 1;
    char m_arg0[5] = "test";
    char* m_argv[2] = { m_arg0, nullptr };
    QCoreApplication m_application { m_argc, m_argv };
};

TEST_F(UserPrefsTest, EachInstallationGetsItsOwnUpperCaseHexIdentifier)
{
    oqk::scoped_qptr<UserPrefs> first = UserPrefs::Create(nullptr);
    oqk::scoped_qptr<UserPrefs> second = UserPrefs::Create(nullptr);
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
    EXPECT_TRUE(alphabet.match(UserPrefs::Create(nullptr)->webSocketPassword()).hasMatch());
}

TEST_F(UserPrefsTest, PasswordSetterTakesOnlyEightTo128BytesOfUtf8)
{
    oqk::scoped_qptr<UserPrefs> prefs = UserPrefs::Create(nullptr);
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
    oqk::scoped_qptr<UserPrefs> prefs = UserPrefs::Create(nullptr);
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
    oqk::scoped_qptr<UserPrefs> prefs = UserPrefs::Create(nullptr);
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

} // namespace
} // namespace Orvo
