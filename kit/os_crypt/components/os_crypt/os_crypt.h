// Copyright Orvo Studio authors.
#ifndef COMPONENTS_OS_CRYPT_OS_CRYPT_H_
#define COMPONENTS_OS_CRYPT_OS_CRYPT_H_

#include <optional>
#include <string>
#include <string_view>

#include "base/files/file_path.h"
#include "base/functional/callback.h"

// Encrypts short secrets (tokens, passwords) for storage on disk with a key
// that the operating system keeps for the user.
//
// Cipher: AES-256-GCM with a fresh random 96-bit nonce per message. A cipher
// text is "v11" + nonce (12 bytes) + encrypted bytes + tag (16 bytes); the
// prefix is also authenticated, and names the format so it can change.
// Anything else (another prefix, a changed byte) fails to decrypt.
//
// The key: 32 random bytes, made once per installation and never replaced.
// It lives in the Secret Service (see KeyStorageLibsecret) or, where no
// Secret Service answers, in a 0600 key file in the directory given by
// SetKeyFileDirectory(). The caller records which storage holds the key (the
// key-storage-chosen callback) and passes that record back in later runs
// (SetRecordedKeyStorage()):
// - with a record, the key is looked for in that storage only; when the
//   storage does not answer or holds something that is not a key, encryption
//   is unavailable for the run (nothing new is made, nothing is overwritten,
//   and callers keep their cipher texts as they are); when the storage
//   answers without a key, a new key is made there;
// - without a record (a first run, or a lost record), an existing key is
//   looked for in both storages, and a new one is made only when neither
//   has one (in the Secret Service when it answers, else in the key file).
// The key is looked up once, at the first use, and kept for the process.
//
// Threading: every function may be called from any thread; the first use
// may block on the Secret Service (the probe gives up after 2 s) or the disk.
class OSCrypt {
 public:
  // Where the key is kept.
  enum class KeyStorage {
    kNone,  // Not known, or a key that no storage keeps (raw or test key).
    kSecretService,
    kKeyFile,
  };

  // The stable names of the storages, for recording: "secret_service",
  // "key_file"; kNone has the empty name.
  static std::string_view KeyStorageName(KeyStorage storage);
  // nullopt for an unknown name.
  static std::optional<KeyStorage> KeyStorageFromName(std::string_view name);

  OSCrypt() = delete;

  // Encrypts `plaintext` into `*ciphertext`. False, with `*ciphertext`
  // unchanged, when no key is available.
  static bool EncryptString(const std::string& plaintext, std::string* ciphertext);
  // Decrypts what EncryptString() made with the same key. False, with
  // `*plaintext` unchanged, for anything else or when no key is available.
  static bool DecryptString(const std::string& ciphertext, std::string* plaintext);

  // Uses `key` (32 bytes) instead of the stored key for the rest of the
  // process. A key of another length makes encryption unavailable (the
  // caller's mistake is not turned into a weaker key).
  static void SetRawEncryptionKey(const std::string& key);

  // Whether a key is available (looks it up on the first call).
  static bool IsEncryptionAvailable();

  // Configuration, before the first use (later calls do not change a key
  // already in use). The directory of the key file; without one, only the
  // Secret Service can hold the key.
  static void SetKeyFileDirectory(const base::FilePath& directory);
  // Where earlier runs kept the key (kNone: nothing recorded).
  static void SetRecordedKeyStorage(KeyStorage storage);
  // Run (on the thread of the first use, outside any lock) when the key was
  // found or made in another storage than the recorded one, with the
  // storage now holding it.
  static void SetKeyStorageChosenCallback(base::RepeatingCallback<void(KeyStorage)> callback);

  // Where the key in use is kept; kNone before the first use, for a raw or
  // test key, and when no key is available.
  static KeyStorage GetKeyStorage();

  // Tests: a random key made once per process, kept by no storage (and kept
  // across ResetStateForTesting(), so cipher texts of one "run" decrypt in
  // the next).
  static void UseMockKeyStorageForTesting(bool use_mock);
  // Tests: forgets the key in use, the configuration and the probe, as if
  // the process started again (the mock choice stays).
  static void ResetStateForTesting();
};

#endif  // COMPONENTS_OS_CRYPT_OS_CRYPT_H_
