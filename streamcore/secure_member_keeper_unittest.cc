// Copyright Orvo Studio authors.
#include "streamcore/secure_member_keeper.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "base/base64.h"
#include "base/json/json_reader.h"
#include "base/values.h"
#include "components/os_crypt/os_crypt.h"
#include "streamcore/encrypted_dictionary.h"

namespace streamcore {
namespace {

base::Value::Dict Parse(const char* json) {
  std::optional<base::Value::Dict> dict = base::JSONReader::ReadDict(json);
  CHECK(dict) << json;
  return std::move(*dict);
}

class SecureMemberKeeperTest : public testing::Test {
 protected:
  void SetUp() override {
    OSCrypt::ResetStateForTesting();
    OSCrypt::UseMockKeyStorageForTesting(true);
  }
  void TearDown() override {
    OSCrypt::UseMockKeyStorageForTesting(false);
    OSCrypt::ResetStateForTesting();
  }

  // What an owner stores: {"uuid": ..., "secure": <encrypted {password}>}.
  static base::Value::Dict StoredWithPassword(const char* password) {
    base::Value::Dict dict =
        base::Value::Dict()
            .Set("uuid", "U")
            .Set("secure", base::Value::Dict().Set("webSocketPassword", password));
    CHECK(EncryptDict(&dict, "secure").value_or(false));
    return dict;
  }

  // What an owner writes: its current values, "secure" in clear.
  static base::Value::Dict OwnerDict(const char* password) {
    return base::Value::Dict()
        .Set("uuid", "U")
        .Set("secure", base::Value::Dict().Set("webSocketPassword", password));
  }
};

TEST_F(SecureMemberKeeperTest, AMemberThatCannotBeDecryptedIsWrittenBackUnchanged) {
  struct Case {
    const char* what;
    base::Value::Dict stored_member;
    bool reports_error;
  } cases[] = {
      {"damaged cipher text",
       base::Value::Dict()
           .Set("cipher", "default")
           .Set("cipher_text", base::Base64Encode("v11 damaged beyond any repair, sadly")),
       true},
      {"cipher text that is not base64",
       base::Value::Dict().Set("cipher", "default").Set("cipher_text", "%%%"), false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    SecureMemberKeeper keeper;
    base::Value::Dict copy =
        base::Value::Dict().Set("uuid", "U").Set("secure", c.stored_member.Clone());

    auto read = keeper.Decrypt(&copy, "secure");
    EXPECT_EQ(!read.has_value(), c.reports_error);
    EXPECT_TRUE(keeper.IsKept("secure"));

    // The owner made a new password for this run; the write keeps the old
    // one as stored, and the new one never reaches the file.
    const base::Value::Dict as_stored =
        base::Value::Dict().Set("uuid", "U").Set("secure", c.stored_member.Clone());
    base::Value::Dict written = OwnerDict("new-password");
    EXPECT_EQ(keeper.Encrypt(&written, "secure"), true);
    EXPECT_EQ(written, as_stored);
    // Again at the next save, and also when the owner holds nothing there.
    base::Value::Dict empty_owner = base::Value::Dict().Set("uuid", "U");
    EXPECT_EQ(keeper.Encrypt(&empty_owner, "secure"), true);
    EXPECT_EQ(empty_owner, as_stored);
  }
}

TEST_F(SecureMemberKeeperTest, AMemberStoredWithAKeyThatIsGoneComesBackWhenTheKeyDoes) {
  const base::Value::Dict stored = StoredWithPassword("old-password");

  // A run without the key.
  OSCrypt::UseMockKeyStorageForTesting(false);
  OSCrypt::SetRawEncryptionKey("");  // Unavailable.
  SecureMemberKeeper keeper;
  base::Value::Dict copy = stored.Clone();
  auto read = keeper.Decrypt(&copy, "secure");
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error(), "Failed to decrypt dictionary [secure]!");
  base::Value::Dict written = OwnerDict("made-this-run");
  EXPECT_EQ(keeper.Encrypt(&written, "secure"), true);
  EXPECT_EQ(written, stored);

  // The next run has the key again and reads the old password.
  OSCrypt::ResetStateForTesting();
  OSCrypt::UseMockKeyStorageForTesting(true);
  SecureMemberKeeper next_run;
  base::Value::Dict next_copy = written.Clone();
  EXPECT_EQ(next_run.Decrypt(&next_copy, "secure"), true);
  EXPECT_EQ(next_copy, OwnerDict("old-password"));
}

TEST_F(SecureMemberKeeperTest, ReadableAndPlainMembersAreEncryptedFromWhatTheOwnerHolds) {
  struct Case {
    const char* what;
    base::Value::Dict stored;
    bool decrypted;
  } cases[] = {
      {"encrypted", StoredWithPassword("old"), true},
      {"plain", OwnerDict("old"), false},
      {"missing", base::Value::Dict().Set("uuid", "U"), false},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    SecureMemberKeeper keeper;
    base::Value::Dict copy = c.stored.Clone();
    EXPECT_EQ(keeper.Decrypt(&copy, "secure"), c.decrypted);
    EXPECT_FALSE(keeper.IsKept("secure"));

    base::Value::Dict written = OwnerDict("new");
    EXPECT_EQ(keeper.Encrypt(&written, "secure"), true);
    EXPECT_EQ(written.FindStringByDottedPath("secure.webSocketPassword"), nullptr);
    ASSERT_EQ(DecryptDict(&written, "secure"), true);
    EXPECT_EQ(written, OwnerDict("new"));
  }
}

TEST_F(SecureMemberKeeperTest, ForgettingLetsANewSecretReplaceTheKeptOne) {
  SecureMemberKeeper keeper;
  base::Value::Dict copy = base::Value::Dict().Set(
      "secure", base::Value::Dict().Set("cipher", "default").Set("cipher_text", "%%%"));
  (void)keeper.Decrypt(&copy, "secure");
  ASSERT_TRUE(keeper.IsKept("secure"));

  keeper.Forget("secure");  // The user set a new password on purpose.
  base::Value::Dict written = OwnerDict("chosen");
  EXPECT_EQ(keeper.Encrypt(&written, "secure"), true);
  ASSERT_EQ(DecryptDict(&written, "secure"), true);
  EXPECT_EQ(written, OwnerDict("chosen"));
}

TEST_F(SecureMemberKeeperTest, AMemberThatCannotBeEncryptedIsLeftOutNeverWrittenInClear) {
  OSCrypt::UseMockKeyStorageForTesting(false);
  OSCrypt::SetRawEncryptionKey("");  // Unavailable.
  SecureMemberKeeper keeper;
  base::Value::Dict written = OwnerDict("secret");

  auto result = keeper.Encrypt(&written, "secure");

  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "Failed to encrypt dictionary [secure]!");
  EXPECT_EQ(written, Parse(R"({"uuid": "U"})"));
}

}  // namespace
}  // namespace streamcore
