// Copyright Orvo Studio authors.
#include "components/os_crypt/os_crypt.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "base/base_paths.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"
#include "base/files/scoped_temp_dir.h"
#include "base/functional/bind.h"
#include "base/path_service.h"
#include "base/process/launch.h"
#include "base/process/process.h"
#include "components/os_crypt/key_storage_file.h"

namespace {

// Sets or unsets an environment variable for the scope of a test.
class ScopedEnvironmentVariable {
 public:
  ScopedEnvironmentVariable(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name))
      old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironmentVariable() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* const name_;
  std::optional<std::string> old_;
};

std::string Encrypted(const std::string& plaintext) {
  std::string ciphertext;
  EXPECT_TRUE(OSCrypt::EncryptString(plaintext, &ciphertext));
  return ciphertext;
}

std::optional<std::string> Decrypted(const std::string& ciphertext) {
  std::string plaintext;
  if (!OSCrypt::DecryptString(ciphertext, &plaintext))
    return std::nullopt;
  return plaintext;
}

class OSCryptTest : public testing::Test {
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

TEST_F(OSCryptTest, RoundTripsAnyBytes) {
  const std::vector<std::string> plaintexts = {"", "a", "{\"accessToken\":\"abc\"}",
                                               std::string("\0\x01\xff nul inside", 14),
                                               std::string(1 << 20, 'x')};
  for (const std::string& plaintext : plaintexts) {
    SCOPED_TRACE(plaintext.size());
    EXPECT_EQ(Decrypted(Encrypted(plaintext)), plaintext);
  }
}

TEST_F(OSCryptTest, CipherTextsAreVersionedFreshAndHideThePlaintext) {
  const std::string plaintext = "stream-key-0123456789";
  const std::string first = Encrypted(plaintext);
  const std::string second = Encrypted(plaintext);

  EXPECT_TRUE(first.starts_with("v11"));
  EXPECT_EQ(first.size(), 3 + 12 + plaintext.size() + 16);
  EXPECT_NE(first, second);  // A fresh nonce for each message.
  EXPECT_EQ(first.find(plaintext), std::string::npos);
}

TEST_F(OSCryptTest, ChangedOrForeignCipherTextsDoNotDecrypt) {
  const std::string good = Encrypted("secret");
  struct Case {
    const char* what;
    std::string ciphertext;
  } cases[] = {
      {"empty", ""},
      {"plain text", "secret"},
      {"prefix only", "v11"},
      {"shorter than nonce and tag", good.substr(0, 3 + 12 + 15)},
      {"other version", "v10" + good.substr(3)},
      {"nonce changed", good.substr(0, 5) + static_cast<char>(good[5] ^ 1) + good.substr(6)},
      {"body changed", good.substr(0, 15) + static_cast<char>(good[15] ^ 1) + good.substr(16)},
      {"tag changed", good.substr(0, good.size() - 1) + static_cast<char>(good.back() ^ 1)},
      {"truncated", good.substr(0, good.size() - 1)},
      {"extended", good + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string plaintext = "untouched";
    EXPECT_FALSE(OSCrypt::DecryptString(c.ciphertext, &plaintext));
    EXPECT_EQ(plaintext, "untouched");
  }
}

TEST_F(OSCryptTest, ARawKeyReplacesTheStoredKeyForTheProcess) {
  const std::string key_a(32, 'a');
  const std::string key_b(32, 'b');
  OSCrypt::SetRawEncryptionKey(key_a);
  const std::string ciphertext = Encrypted("token");
  EXPECT_EQ(OSCrypt::GetKeyStorage(), OSCrypt::KeyStorage::kNone);

  OSCrypt::ResetStateForTesting();
  OSCrypt::SetRawEncryptionKey(key_a);
  EXPECT_EQ(Decrypted(ciphertext), "token");

  OSCrypt::SetRawEncryptionKey(key_b);
  EXPECT_EQ(Decrypted(ciphertext), std::nullopt);

  // A key of the wrong size is refused rather than stretched or cut.
  OSCrypt::SetRawEncryptionKey(std::string(16, 'c'));
  EXPECT_FALSE(OSCrypt::IsEncryptionAvailable());
  std::string out = "untouched";
  EXPECT_FALSE(OSCrypt::EncryptString("token", &out));
  EXPECT_EQ(out, "untouched");
}

// Real key storage, with the Secret Service out of reach: a bus address that
// leads nowhere makes libsecret fail at once.
class OSCryptKeyFileTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_dir_.CreateUniqueTempDir());
    key_file_ = temp_dir_.GetPath().Append(os_crypt::KeyStorageFile::kFileName);
    OSCrypt::ResetStateForTesting();
  }
  void TearDown() override { OSCrypt::ResetStateForTesting(); }

  // Starts a "run": a fresh state configured as the application does.
  void StartRun(OSCrypt::KeyStorage recorded) {
    OSCrypt::ResetStateForTesting();
    OSCrypt::SetKeyFileDirectory(temp_dir_.GetPath());
    OSCrypt::SetRecordedKeyStorage(recorded);
    OSCrypt::SetKeyStorageChosenCallback(
        base::BindRepeating([](std::vector<OSCrypt::KeyStorage>* chosen,
                               OSCrypt::KeyStorage storage) { chosen->push_back(storage); },
                            &chosen_));
  }

  std::string KeyFileContents() const {
    std::string contents;
    return base::ReadFileToString(key_file_, &contents) ? contents : "<missing>";
  }

  ScopedEnvironmentVariable bus_{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"};
  base::ScopedTempDir temp_dir_;
  base::FilePath key_file_;
  std::vector<OSCrypt::KeyStorage> chosen_;
};

TEST_F(OSCryptKeyFileTest, AKeyMadeInOneRunDecryptsInTheNext) {
  StartRun(OSCrypt::KeyStorage::kNone);
  const std::string ciphertext = Encrypted("{\"webSocketPassword\":\"abcdefgh\"}");
  EXPECT_EQ(OSCrypt::GetKeyStorage(), OSCrypt::KeyStorage::kKeyFile);
  EXPECT_EQ(chosen_, std::vector{OSCrypt::KeyStorage::kKeyFile});
  const std::string key = KeyFileContents();
  EXPECT_EQ(key.size(), 32u);
  int mode = 0;
  ASSERT_TRUE(base::GetPosixFilePermissions(key_file_, &mode));
  EXPECT_EQ(mode & 0777, 0600);

  // The next run, with the storage recorded.
  chosen_.clear();
  StartRun(OSCrypt::KeyStorage::kKeyFile);
  EXPECT_EQ(Decrypted(ciphertext), "{\"webSocketPassword\":\"abcdefgh\"}");
  EXPECT_TRUE(chosen_.empty());

  // A run that lost the record finds the same key instead of making one.
  StartRun(OSCrypt::KeyStorage::kNone);
  EXPECT_EQ(Decrypted(ciphertext), "{\"webSocketPassword\":\"abcdefgh\"}");
  EXPECT_EQ(KeyFileContents(), key);
}

TEST_F(OSCryptKeyFileTest, AKeyThatCannotBeReachedIsNeverReplaced) {
  struct Case {
    const char* what;
    OSCrypt::KeyStorage recorded;
    std::optional<std::string> key_file;  // Contents; nullopt: none.
    bool key_file_is_directory = false;
  } cases[] = {
      {"recorded Secret Service does not answer", OSCrypt::KeyStorage::kSecretService,
       std::nullopt},
      {"key file too short", OSCrypt::KeyStorage::kKeyFile, std::string(16, 'k')},
      {"key file too long", OSCrypt::KeyStorage::kKeyFile, std::string(33, 'k')},
      {"key file unreadable", OSCrypt::KeyStorage::kKeyFile, std::nullopt, true},
      {"nothing recorded, key file corrupt", OSCrypt::KeyStorage::kNone, std::string(5, 'k')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(base::DeletePathRecursively(key_file_));
    if (c.key_file) {
      ASSERT_TRUE(base::WriteFile(key_file_, *c.key_file));
    }
    if (c.key_file_is_directory) {
      ASSERT_TRUE(base::CreateDirectory(key_file_));
    }
    chosen_.clear();
    StartRun(c.recorded);

    EXPECT_FALSE(OSCrypt::IsEncryptionAvailable());
    std::string out = "untouched";
    EXPECT_FALSE(OSCrypt::EncryptString("secret", &out));
    EXPECT_FALSE(OSCrypt::DecryptString("v11whatever-it-is-long-enough-to-try", &out));
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(OSCrypt::GetKeyStorage(), OSCrypt::KeyStorage::kNone);
    EXPECT_TRUE(chosen_.empty());
    if (c.key_file) {
      EXPECT_EQ(KeyFileContents(), *c.key_file);
    } else if (c.key_file_is_directory) {
      EXPECT_TRUE(base::DirectoryExists(key_file_));
    } else {
      EXPECT_FALSE(base::PathExists(key_file_));
    }
  }
}

TEST_F(OSCryptKeyFileTest, AMissingKeyIsMadeWhereTheRecordSays) {
  StartRun(OSCrypt::KeyStorage::kKeyFile);
  EXPECT_TRUE(OSCrypt::IsEncryptionAvailable());
  EXPECT_EQ(KeyFileContents().size(), 32u);
  EXPECT_EQ(OSCrypt::GetKeyStorage(), OSCrypt::KeyStorage::kKeyFile);
  EXPECT_TRUE(chosen_.empty());  // As recorded.
}

TEST_F(OSCryptKeyFileTest, WithoutAnyStorageEncryptionIsUnavailable) {
  OSCrypt::ResetStateForTesting();  // No key file directory.
  EXPECT_FALSE(OSCrypt::IsEncryptionAvailable());
}

TEST(OSCryptKeyStorageNameTest, NamesRoundTrip) {
  for (OSCrypt::KeyStorage storage :
       {OSCrypt::KeyStorage::kNone, OSCrypt::KeyStorage::kSecretService,
        OSCrypt::KeyStorage::kKeyFile}) {
    EXPECT_EQ(OSCrypt::KeyStorageFromName(OSCrypt::KeyStorageName(storage)), storage);
  }
  EXPECT_EQ(OSCrypt::KeyStorageFromName("keychain"), std::nullopt);
}

// The Secret Service case runs in two child processes (two "runs") inside a
// private D-Bus session with its own unlocked keyring, so the user's keyring
// is never touched. The parent only arranges that and checks the outcome.
constexpr char kStepVariable[] = "ORVO_OS_CRYPT_KEYRING_STEP";
constexpr char kDirVariable[] = "ORVO_OS_CRYPT_KEYRING_DIR";

TEST(OSCryptSecretServiceTest, AKeyMadeInOneRunDecryptsInTheNext) {
  const char* step = getenv(kStepVariable);
  if (step) {
    const base::FilePath dir(getenv(kDirVariable));
    const base::FilePath cipher_file = dir.Append("cipher");
    OSCrypt::ResetStateForTesting();
    OSCrypt::SetKeyFileDirectory(dir);
    if (std::string(step) == "1") {
      OSCrypt::SetRecordedKeyStorage(OSCrypt::KeyStorage::kNone);
      std::string ciphertext = Encrypted("{\"streamKey\":\"live_123\"}");
      ASSERT_EQ(OSCrypt::GetKeyStorage(), OSCrypt::KeyStorage::kSecretService);
      ASSERT_TRUE(base::WriteFile(cipher_file, ciphertext));
    } else {
      OSCrypt::SetRecordedKeyStorage(OSCrypt::KeyStorage::kSecretService);
      std::string ciphertext;
      ASSERT_TRUE(base::ReadFileToString(cipher_file, &ciphertext));
      EXPECT_EQ(Decrypted(ciphertext), "{\"streamKey\":\"live_123\"}");
      EXPECT_EQ(OSCrypt::GetKeyStorage(), OSCrypt::KeyStorage::kSecretService);
    }
    // The key went to the Secret Service, never to a file.
    EXPECT_FALSE(base::PathExists(dir.Append(os_crypt::KeyStorageFile::kFileName)));
    return;
  }

  if (!base::PathExists(base::FilePath("/usr/bin/dbus-run-session")) ||
      !base::PathExists(base::FilePath("/usr/bin/gnome-keyring-daemon"))) {
    GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon is not installed";
  }
  base::ScopedTempDir temp_dir;
  ASSERT_TRUE(temp_dir.CreateUniqueTempDir());
  const base::FilePath runtime_dir = temp_dir.GetPath().Append("run");
  ASSERT_TRUE(base::CreateDirectory(runtime_dir));
  ASSERT_TRUE(base::SetPosixFilePermissions(runtime_dir, 0700));
  base::FilePath self;
  ASSERT_TRUE(base::PathService::Get(base::FILE_EXE, &self));

  base::LaunchOptions options;
  options.environment["HOME"] = temp_dir.GetPath().value();
  options.environment["XDG_DATA_HOME"] = temp_dir.GetPath().Append("data").value();
  options.environment["XDG_RUNTIME_DIR"] = runtime_dir.value();
  options.environment[kDirVariable] = temp_dir.GetPath().value();
  options.kill_on_parent_death = true;
  const std::string filter =
      "--gtest_filter=OSCryptSecretServiceTest.AKeyMadeInOneRunDecryptsInTheNext";
  // gnome-keyring-daemon --unlock reads the login keyring's password from its
  // standard input and leaves an unlocked default keyring.
  const std::string script =
      "printf 'test-keyring' | gnome-keyring-daemon --unlock --components=secrets >/dev/null || "
      "exit 2\n"
      "ORVO_OS_CRYPT_KEYRING_STEP=1 \"$0\" \"$1\" || exit 3\n"
      "ORVO_OS_CRYPT_KEYRING_STEP=2 \"$0\" \"$1\" || exit 4\n";
  base::Process child = base::LaunchProcess(
      {"dbus-run-session", "--", "sh", "-c", script, self.value(), filter}, options);
  ASSERT_TRUE(child.IsValid());
  int exit_code = -1;
  ASSERT_TRUE(child.WaitForExit(&exit_code));
  EXPECT_EQ(exit_code, 0) << "2: the keyring did not start; 3: the first run failed; "
                             "4: the second run failed";
}

}  // namespace
