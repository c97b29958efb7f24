// Copyright Orvo Studio authors.
#include "streamcore/encrypted_dictionary.h"

#include <stdlib.h>

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/base64.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/json/json_reader.h"
#include "base/run_loop.h"
#include "base/test/scoped_command_line.h"
#include "base/test/task_environment.h"
#include "base/values.h"
#include "components/os_crypt/os_crypt.h"
#include "components/prefs/pref_service.h"
#include "streamcore/local_state.h"
#include "streamcore/streamcore_switches.h"
#include "streamcore/test/death_test_temp_dir.h"

namespace streamcore {
namespace {

base::Value::Dict Parse(const char* json) {
  std::optional<base::Value::Dict> dict = base::JSONReader::ReadDict(json);
  CHECK(dict) << json;
  return std::move(*dict);
}

// The cipher form of `plaintext`, as EncryptDict writes it.
base::Value::Dict CipherFormOf(const std::string& plaintext) {
  std::string ciphertext;
  CHECK(OSCrypt::EncryptString(plaintext, &ciphertext));
  return base::Value::Dict()
      .Set("cipher", "default")
      .Set("cipher_text", base::Base64Encode(ciphertext));
}

class EncryptedDictionaryTest : public testing::Test {
 protected:
  void SetUp() override {
    OSCrypt::ResetStateForTesting();
    OSCrypt::UseMockKeyStorageForTesting(true);
  }
  void TearDown() override {
    OSCrypt::UseMockKeyStorageForTesting(false);
    OSCrypt::ResetStateForTesting();
  }
};

TEST_F(EncryptedDictionaryTest, EncryptingNothingAnswersFalseAndChangesNothing) {
  struct Case {
    const char* dict;
    std::optional<std::string_view> path;
  } cases[] = {
      {R"({"secure": {}})", "secure"},  {R"({})", std::nullopt},
      {R"({"other": 1})", "secure"},    {R"({"secure": "a string"})", "secure"},
      {R"({"secure": [1]})", "secure"}, {R"({"a": {"b": 1}})", "a.b.c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dict);
    base::Value::Dict dict = Parse(c.dict);
    EXPECT_EQ(EncryptDict(&dict, c.path), false);
    EXPECT_EQ(dict, Parse(c.dict));
  }
}

TEST_F(EncryptedDictionaryTest, DecryptingAfterEncryptingGivesTheSameDictionaryBack) {
  struct Case {
    const char* dict;
    std::optional<std::string_view> path;
  } cases[] = {
      {R"({"secure": {"webSocketPassword": "abcdefgh"}, "uuid": "X"})", "secure"},
      {R"({"user": {"email": "e", "secure": {"accessToken": "t", "exp": 1.5,
           "nested": {"deeper": [1, {"x": null}], "flag": true}}}})",
       "user.secure"},
      {R"({"streamKey": "live_abc", "n": 3})", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dict);
    base::Value::Dict dict = Parse(c.dict);

    ASSERT_EQ(EncryptDict(&dict, c.path), true);
    const base::Value::Dict* encrypted = c.path ? dict.FindDictByDottedPath(*c.path) : &dict;
    ASSERT_TRUE(encrypted);
    EXPECT_EQ(encrypted->size(), 2u);
    EXPECT_EQ(*encrypted->FindString("cipher"), "default");
    std::string ciphertext;
    EXPECT_TRUE(base::Base64Decode(*encrypted->FindString("cipher_text"), &ciphertext));
    EXPECT_EQ(base::Value(dict.Clone()).DebugString().find("abcdefgh"), std::string::npos);

    ASSERT_EQ(DecryptDict(&dict, c.path), true);
    EXPECT_EQ(dict, Parse(c.dict));
  }
}

TEST_F(EncryptedDictionaryTest, DecryptingAnswersFalseAndKeepsWhatIsNotTheEncryptedForm) {
  const char* cases[] = {
      R"({"secure": {"webSocketPassword": "plain"}})",
      R"({"secure": {"cipher_text": "AAAA"}})",
      R"({"secure": {"cipher": "aes", "cipher_text": "AAAA"}})",
      R"({"secure": {"cipher": 1, "cipher_text": "AAAA"}})",
      R"({"secure": {"cipher": "default", "cipher_text": 5}})",
      R"({"secure": {"cipher": "default", "cipher_text": "not base64!"}})",
      R"({"secure": {"cipher": "default", "cipher_text": "YWJj ZA=="}})",
      R"({"secure": {"cipher": "default", "cipher_text": "YWJjZA"}})",
      R"({"secure": {"cipher": "default", "cipher_text": "YWJjZB=="}})",
      R"({"secure": "a string"})",
      R"({"other": {}})",
  };
  for (const char* json : cases) {
    SCOPED_TRACE(json);
    base::Value::Dict dict = Parse(json);
    EXPECT_EQ(DecryptDict(&dict, "secure"), false);
    EXPECT_EQ(dict, Parse(json));
  }
}

TEST_F(EncryptedDictionaryTest, DecryptionErrorsNameThePathAndChangeNothing) {
  std::string undecryptable;  // Valid base64 of bytes that are no cipher text.
  undecryptable = base::Base64Encode("v11 this was never encrypted with our key.");
  struct Case {
    base::Value::Dict member;
    std::optional<std::string_view> path;
    std::string error;
  } cases[] = {
      {base::Value::Dict().Set("cipher", "default").Set("cipher_text", undecryptable), "secure",
       "Failed to decrypt dictionary [secure]!"},
      {CipherFormOf("[1, 2]"), "secure", "Invalid decrypted contents [secure]!"},
      {CipherFormOf("not json"), "secure", "Invalid decrypted contents [secure]!"},
      {CipherFormOf("\"text\""), std::nullopt, "Invalid decrypted contents [<no dot path>]!"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.error);
    base::Value::Dict dict;
    if (c.path)
      dict.Set(*c.path, c.member.Clone());
    else
      dict = c.member.Clone();
    const base::Value::Dict before = dict.Clone();

    auto result = DecryptDict(&dict, c.path);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), c.error);
    EXPECT_EQ(dict, before);
  }
}

TEST_F(EncryptedDictionaryTest, EncryptionErrorsNameThePathAndChangeNothing) {
  base::Value::Dict too_deep;
  for (int i = 0; i < 201; ++i)
    too_deep = base::Value::Dict().Set("d", std::move(too_deep));
  struct Case {
    base::Value::Dict member;
    std::string error;
  } cases[] = {
      {std::move(too_deep), "Faild to write json contents [secure]!"},
      {base::Value::Dict().Set("blob", base::Value::BlobStorage{1, 2}),
       "Faild to write json contents [secure]!"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.error);
    base::Value::Dict dict = base::Value::Dict().Set("secure", c.member.Clone());
    auto result = EncryptDict(&dict, "secure");
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), c.error);
    EXPECT_EQ(dict, base::Value::Dict().Set("secure", c.member.Clone()));
  }

  // No key: the encryption itself fails.
  OSCrypt::UseMockKeyStorageForTesting(false);
  OSCrypt::SetRawEncryptionKey("short");
  base::Value::Dict dict = Parse(R"({"secure": {"token": "t"}})");
  auto result = EncryptDict(&dict, "secure");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "Failed to encrypt dictionary [secure]!");
  EXPECT_EQ(dict, Parse(R"({"secure": {"token": "t"}})"));
}

TEST_F(EncryptedDictionaryTest, AnExplicitKeyEncryptsForTheRestOfTheProcess) {
  const std::string key(32, 'k');
  OSCrypt::UseMockKeyStorageForTesting(false);
  InitializeEncryption(nullptr, key);
  base::Value::Dict dict = Parse(R"({"secure": {"token": "t"}})");
  ASSERT_EQ(EncryptDict(&dict, "secure"), true);

  OSCrypt::ResetStateForTesting();  // A later run, given the same key.
  InitializeEncryption(nullptr, key);
  ASSERT_EQ(DecryptDict(&dict, "secure"), true);
  EXPECT_EQ(dict, Parse(R"({"secure": {"token": "t"}})"));
}

// Two "runs" with the real key storage: the Secret Service is out of reach
// (a bus address that leads nowhere), so the key goes to the key file, and
// local state records that.
class EncryptedDictionaryAcrossRunsTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.Create());
    scoped_command_line_.GetProcessCommandLine()->AppendSwitchPath(switches::kDataPath,
                                                                   temp_dir_.GetPath());
    old_bus_ = getenv("DBUS_SESSION_BUS_ADDRESS") ? getenv("DBUS_SESSION_BUS_ADDRESS") : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  }
  void TearDown() override {
    OSCrypt::ResetStateForTesting();
    if (old_bus_.empty())
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
      setenv("DBUS_SESSION_BUS_ADDRESS", old_bus_.c_str(), 1);
  }

  // A fresh encryption state wired to a fresh local state over the file.
  std::unique_ptr<PrefService> StartRun() {
    OSCrypt::ResetStateForTesting();
    std::unique_ptr<PrefService> local_state = CreateLocalStateService();
    ConfigureEncryptionKeyStorage(local_state.get(), temp_dir_.GetPath());
    return local_state;
  }

  static void Commit(PrefService* local_state) {
    base::RunLoop run_loop;
    local_state->CommitPendingWrite(run_loop.QuitClosure());
    run_loop.Run();
  }

  base::test::ScopedCommandLine scoped_command_line_;
  DeathTestTempDir temp_dir_;
  std::string old_bus_;
  base::test::TaskEnvironment task_environment_{base::test::TaskEnvironment::TimeSource::MOCK_TIME};
};

TEST_F(EncryptedDictionaryAcrossRunsTest, ADictionaryEncryptedInOneRunDecryptsInTheNext) {
  base::Value::Dict stored;
  {
    std::unique_ptr<PrefService> local_state = StartRun();
    stored = Parse(R"({"secure": {"streamKey": "live_123"}})");
    ASSERT_EQ(EncryptDict(&stored, "secure"), true);
    task_environment_.RunUntilIdle();  // The record is posted, then committed.
    EXPECT_EQ(local_state->GetString(prefs::kOSCryptKeyStorage), "key_file");
    Commit(local_state.get());
  }
  std::string contents;
  ASSERT_TRUE(base::ReadFileToString(temp_dir_.GetPath().Append("local_state.json"), &contents));
  EXPECT_EQ(contents, R"({"osCryptKeyStorage":"key_file"})");

  std::unique_ptr<PrefService> local_state = StartRun();
  ASSERT_EQ(DecryptDict(&stored, "secure"), true);
  EXPECT_EQ(stored, Parse(R"({"secure": {"streamKey": "live_123"}})"));
  EXPECT_EQ(OSCrypt::GetKeyStorage(), OSCrypt::KeyStorage::kKeyFile);
}

TEST_F(EncryptedDictionaryAcrossRunsTest, AnUnreachableRecordedKeyLeavesCipherTextsAsTheyAre) {
  // An earlier run kept the key in the Secret Service, which is gone now.
  ASSERT_TRUE(base::WriteFile(temp_dir_.GetPath().Append("local_state.json"),
                              R"({"osCryptKeyStorage": "secret_service"})"));
  std::unique_ptr<PrefService> local_state = StartRun();
  const base::Value::Dict stored = base::Value::Dict().Set(
      "secure", base::Value::Dict()
                    .Set("cipher", "default")
                    .Set("cipher_text", "djExAAAAAAAAAAAAAAAAAAAAAAAAAAAA"));

  base::Value::Dict copy = stored.Clone();
  auto result = DecryptDict(&copy, "secure");
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "Failed to decrypt dictionary [secure]!");
  EXPECT_EQ(copy, stored);
  EXPECT_FALSE(base::PathExists(temp_dir_.GetPath().Append("safe_storage.key")));
  task_environment_.RunUntilIdle();
  EXPECT_EQ(local_state->GetString(prefs::kOSCryptKeyStorage), "secret_service");
}

}  // namespace
}  // namespace streamcore
