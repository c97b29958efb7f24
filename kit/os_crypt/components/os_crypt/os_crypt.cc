// Copyright Orvo Studio authors.
#include "components/os_crypt/os_crypt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/logging.h"
#include "base/synchronization/lock.h"
#include "components/os_crypt/key_storage_file.h"
#include "components/os_crypt/key_storage_libsecret.h"

namespace {

constexpr size_t kKeySize = 32;  // AES-256.
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// Names the cipher-text format; authenticated with the message. If the
// format changes, keep decrypting this one.
constexpr std::string_view kVersionPrefix = "v11";

struct EvpContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using ScopedEvpContext = std::unique_ptr<EVP_CIPHER_CTX, EvpContextDeleter>;

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

std::optional<std::string> Encrypt(const std::string& key, const std::string& plaintext) {
  std::string out(kVersionPrefix.size() + kNonceSize + plaintext.size() + kTagSize, '\0');
  out.replace(0, kVersionPrefix.size(), kVersionPrefix);
  unsigned char* nonce = reinterpret_cast<unsigned char*>(out.data()) + kVersionPrefix.size();
  unsigned char* body = nonce + kNonceSize;
  if (RAND_bytes(nonce, kNonceSize) != 1)
    return std::nullopt;

  ScopedEvpContext context(EVP_CIPHER_CTX_new());
  int length = 0;
  if (!context ||
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), nonce) != 1 ||
      EVP_EncryptUpdate(context.get(), nullptr, &length, Bytes(kVersionPrefix),
                        static_cast<int>(kVersionPrefix.size())) != 1 ||
      EVP_EncryptUpdate(context.get(), body, &length, Bytes(plaintext),
                        static_cast<int>(plaintext.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), body + length, &length) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plaintext.size()) !=
          1) {
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> Decrypt(const std::string& key, std::string_view ciphertext) {
  if (ciphertext.size() < kVersionPrefix.size() + kNonceSize + kTagSize ||
      !ciphertext.starts_with(kVersionPrefix)) {
    return std::nullopt;
  }
  const std::string_view nonce = ciphertext.substr(kVersionPrefix.size(), kNonceSize);
  const std::string_view body =
      ciphertext.substr(kVersionPrefix.size() + kNonceSize,
                        ciphertext.size() - kVersionPrefix.size() - kNonceSize - kTagSize);
  std::string tag(ciphertext.substr(ciphertext.size() - kTagSize));

  std::string plaintext(body.size(), '\0');
  ScopedEvpContext context(EVP_CIPHER_CTX_new());
  int length = 0;
  if (!context ||
      EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce)) !=
          1 ||
      EVP_DecryptUpdate(context.get(), nullptr, &length, Bytes(kVersionPrefix),
                        static_cast<int>(kVersionPrefix.size())) != 1 ||
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plaintext.data()), &length,
                        Bytes(body), static_cast<int>(body.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(),
                          reinterpret_cast<unsigned char*>(plaintext.data()) + length,
                          &length) != 1) {
    // Nothing of an unauthenticated message leaves this function.
    OPENSSL_cleanse(plaintext.data(), plaintext.size());
    return std::nullopt;
  }
  return plaintext;
}

std::string MakeKey() {
  std::string key(kKeySize, '\0');
  CHECK_EQ(RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize), 1);
  return key;
}

void Wipe(std::optional<std::string>& key) {
  if (key)
    OPENSSL_cleanse(key->data(), key->size());
  key.reset();
}

struct State {
  base::Lock lock;
  // Whether the key was looked up (or set); `key` is then the key, or empty
  // when none is available.
  bool initialized = false;
  std::optional<std::string> key;
  OSCrypt::KeyStorage key_storage = OSCrypt::KeyStorage::kNone;

  base::FilePath key_file_directory;
  OSCrypt::KeyStorage recorded = OSCrypt::KeyStorage::kNone;
  base::RepeatingCallback<void(OSCrypt::KeyStorage)> on_key_storage_chosen;
  bool use_mock = false;
  std::unique_ptr<os_crypt::KeyStorageLibsecret> libsecret;
};

State& GetState() {
  static State* const state = new State();
  return *state;
}

const std::string& MockKey() {
  static const std::string* const key = new std::string(MakeKey());
  return *key;
}

// The key and where it is kept, or nothing: see the class comment.
std::optional<std::string> FindOrMakeKey(State& state, OSCrypt::KeyStorage* storage) {
  using os_crypt::KeyStorageError;
  *storage = OSCrypt::KeyStorage::kNone;
  if (!state.libsecret)
    state.libsecret = std::make_unique<os_crypt::KeyStorageLibsecret>();
  std::optional<os_crypt::KeyStorageFile> file;
  if (!state.key_file_directory.empty())
    file.emplace(state.key_file_directory);

  switch (state.recorded) {
    case OSCrypt::KeyStorage::kSecretService: {
      if (!state.libsecret->Probe()) {
        LOG(ERROR) << "The Secret Service that keeps the encryption key does not answer; "
                      "encrypted values stay as they are this run";
        return std::nullopt;
      }
      auto key = state.libsecret->GetKey(kKeySize);
      if (!key.has_value() && key.error() == KeyStorageError::kNotFound &&
          state.libsecret->AddKey(MakeKey()).has_value()) {
        LOG(WARNING) << "The encryption key was missing from the Secret Service; a new one "
                        "was made";
        key = state.libsecret->GetKey(kKeySize);
      }
      if (!key.has_value())
        return std::nullopt;
      *storage = OSCrypt::KeyStorage::kSecretService;
      return std::move(*key);
    }
    case OSCrypt::KeyStorage::kKeyFile: {
      if (!file) {
        LOG(ERROR) << "The encryption key is kept in a file, but no directory was given";
        return std::nullopt;
      }
      auto key = file->GetKey(kKeySize);
      if (!key.has_value() && key.error() == KeyStorageError::kNotFound) {
        LOG(WARNING) << "The encryption key file " << file->path()
                     << " was missing; a new "
                        "one is made";
        // A failed add may mean another process made one meanwhile: read again.
        (void)file->AddKey(MakeKey());
        key = file->GetKey(kKeySize);
      }
      if (!key.has_value())
        return std::nullopt;
      *storage = OSCrypt::KeyStorage::kKeyFile;
      return std::move(*key);
    }
    case OSCrypt::KeyStorage::kNone:
      break;
  }

  // Nothing recorded: an existing key anywhere wins over a new one.
  const bool secret_service = state.libsecret->Probe();
  if (secret_service) {
    auto key = state.libsecret->GetKey(kKeySize);
    if (key.has_value()) {
      *storage = OSCrypt::KeyStorage::kSecretService;
      return std::move(*key);
    }
    if (key.error() != KeyStorageError::kNotFound)
      return std::nullopt;  // A key may be there: never make a second one.
  }
  if (file) {
    auto key = file->GetKey(kKeySize);
    if (key.has_value()) {
      *storage = OSCrypt::KeyStorage::kKeyFile;
      return std::move(*key);
    }
    if (key.error() != KeyStorageError::kNotFound)
      return std::nullopt;
  }

  if (secret_service && state.libsecret->AddKey(MakeKey()).has_value()) {
    auto key = state.libsecret->GetKey(kKeySize);
    if (!key.has_value())
      return std::nullopt;
    *storage = OSCrypt::KeyStorage::kSecretService;
    return std::move(*key);
  }
  if (!file) {
    LOG(ERROR) << "No Secret Service and no key file directory: encryption is unavailable";
    return std::nullopt;
  }
  (void)file->AddKey(MakeKey());
  auto key = file->GetKey(kKeySize);
  if (!key.has_value())
    return std::nullopt;
  *storage = OSCrypt::KeyStorage::kKeyFile;
  return std::move(*key);
}

// Looks the key up on the first use. Returns the callback to run, outside
// the lock, when the key was found in another storage than recorded.
base::OnceClosure InitializeLocked(State& state) {
  state.lock.AssertAcquired();
  if (state.initialized)
    return base::OnceClosure();
  state.initialized = true;
  if (state.use_mock) {
    state.key = MockKey();
    return base::OnceClosure();
  }
  OSCrypt::KeyStorage storage = OSCrypt::KeyStorage::kNone;
  state.key = FindOrMakeKey(state, &storage);
  if (!state.key)
    return base::OnceClosure();
  state.key_storage = storage;
  if (storage == state.recorded || !state.on_key_storage_chosen)
    return base::OnceClosure();
  return base::BindOnce(state.on_key_storage_chosen, storage);
}

}  // namespace

// static
std::string_view OSCrypt::KeyStorageName(KeyStorage storage) {
  switch (storage) {
    case KeyStorage::kSecretService:
      return "secret_service";
    case KeyStorage::kKeyFile:
      return "key_file";
    case KeyStorage::kNone:
      break;
  }
  return "";
}

// static
std::optional<OSCrypt::KeyStorage> OSCrypt::KeyStorageFromName(std::string_view name) {
  for (KeyStorage storage : {KeyStorage::kNone, KeyStorage::kSecretService, KeyStorage::kKeyFile}) {
    if (KeyStorageName(storage) == name)
      return storage;
  }
  return std::nullopt;
}

namespace {

// Runs `transform` with the key (making or finding it first) and stores its
// result in `out`. The key storage's choice is announced outside the lock.
template <typename Transform>
bool TransformWithKey(Transform transform, std::string* out) {
  CHECK(out);
  State& state = GetState();
  std::optional<std::string> result;
  base::OnceClosure chosen;
  {
    base::AutoLock auto_lock(state.lock);
    chosen = InitializeLocked(state);
    if (state.key)
      result = transform(*state.key);
  }
  if (chosen)
    std::move(chosen).Run();
  if (!result)
    return false;
  *out = std::move(*result);
  return true;
}

}  // namespace

// static
bool OSCrypt::EncryptString(const std::string& plaintext, std::string* ciphertext) {
  return TransformWithKey([&](const auto& key) { return Encrypt(key, plaintext); }, ciphertext);
}

// static
bool OSCrypt::DecryptString(const std::string& ciphertext, std::string* plaintext) {
  return TransformWithKey([&](const auto& key) { return Decrypt(key, ciphertext); }, plaintext);
}

// static
void OSCrypt::SetRawEncryptionKey(const std::string& key) {
  State& state = GetState();
  base::AutoLock auto_lock(state.lock);
  Wipe(state.key);
  state.initialized = true;
  state.key_storage = KeyStorage::kNone;
  if (key.size() != kKeySize) {
    LOG(ERROR) << "An encryption key of " << key.size() << " bytes was given, not " << kKeySize
               << "; encryption is unavailable";
    return;
  }
  state.key = key;
}

// static
bool OSCrypt::IsEncryptionAvailable() {
  State& state = GetState();
  bool available = false;
  base::OnceClosure chosen;
  {
    base::AutoLock auto_lock(state.lock);
    chosen = InitializeLocked(state);
    available = state.key.has_value();
  }
  if (chosen)
    std::move(chosen).Run();
  return available;
}

// static
void OSCrypt::SetKeyFileDirectory(const base::FilePath& directory) {
  State& state = GetState();
  base::AutoLock auto_lock(state.lock);
  state.key_file_directory = directory;
}

// static
void OSCrypt::SetRecordedKeyStorage(KeyStorage storage) {
  State& state = GetState();
  base::AutoLock auto_lock(state.lock);
  state.recorded = storage;
}

// static
void OSCrypt::SetKeyStorageChosenCallback(base::RepeatingCallback<void(KeyStorage)> callback) {
  State& state = GetState();
  base::AutoLock auto_lock(state.lock);
  state.on_key_storage_chosen = std::move(callback);
}

// static
OSCrypt::KeyStorage OSCrypt::GetKeyStorage() {
  State& state = GetState();
  base::AutoLock auto_lock(state.lock);
  return state.key_storage;
}

// static
void OSCrypt::UseMockKeyStorageForTesting(bool use_mock) {
  State& state = GetState();
  base::AutoLock auto_lock(state.lock);
  state.use_mock = use_mock;
}

// static
void OSCrypt::ResetStateForTesting() {
  State& state = GetState();
  base::AutoLock auto_lock(state.lock);
  state.initialized = false;
  Wipe(state.key);
  state.key_storage = KeyStorage::kNone;
  state.key_file_directory = base::FilePath();
  state.recorded = KeyStorage::kNone;
  state.on_key_storage_chosen.Reset();
  state.libsecret.reset();
}
