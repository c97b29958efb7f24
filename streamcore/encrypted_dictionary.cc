// Copyright Orvo Studio authors.
#include "streamcore/encrypted_dictionary.h"

#include <atomic>
#include <utility>

#include "base/base64.h"
#include "base/check.h"
#include "base/files/file_path.h"
#include "base/functional/bind.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/memory/weak_ptr.h"
#include "base/strings/strcat.h"
#include "base/task/bind_post_task.h"
#include "base/task/sequenced_task_runner.h"
#include "components/os_crypt/os_crypt.h"
#include "components/prefs/pref_service.h"
#include "streamcore/local_state.h"
#include "streamcore/platform.h"

namespace streamcore {

namespace {

// The JSON reader and writer refuse deeper nesting; say so explicitly, so a
// change of the kit's default cannot loosen it.
constexpr size_t kMaxJsonDepth = 200;

constexpr char kCipherKey[] = "cipher";
constexpr char kCipherTextKey[] = "cipher_text";
constexpr char kDefaultCipher[] = "default";

std::string PathForMessage(std::optional<std::string_view> dotted_path) {
  return dotted_path ? std::string(*dotted_path) : std::string("<no dot path>");
}

base::Value::Dict* FindTarget(base::Value::Dict* dict,
                              std::optional<std::string_view> dotted_path) {
  CHECK(dict);
  return dotted_path ? dict->FindDictByDottedPath(*dotted_path) : dict;
}

std::optional<std::string> DecodeStrictBase64(const std::string& text) {
  std::string bytes;
  if (!base::Base64Decode(text, &bytes))
    return std::nullopt;
  return bytes;
}

void RecordKeyStorage(base::WeakPtr<PrefService> local_state, OSCrypt::KeyStorage storage) {
  if (!local_state)
    return;
  local_state->SetString(prefs::kOSCryptKeyStorage, OSCrypt::KeyStorageName(storage));
  // A key was just made or found: the record must survive a crash soon
  // after, or the next run would have to search again.
  local_state->CommitPendingWrite();
}

}  // namespace

void InitializeEncryption(PrefService* /*pref_service*/, std::optional<std::string> key) {
  if (key) {
    OSCrypt::SetRawEncryptionKey(*key);
    return;
  }
  static std::atomic<bool> configured{false};
  if (configured.exchange(true))
    return;
  ConfigureEncryptionKeyStorage(GetLocalState(), Platform::GetDataPath());
}

void RegisterLocalPrefs(PrefRegistrySimple* /*registry*/) {}

void ConfigureEncryptionKeyStorage(PrefService* local_state,
                                   const base::FilePath& key_file_directory) {
  CHECK(local_state);
  OSCrypt::SetKeyFileDirectory(key_file_directory);
  const std::string& recorded_name = local_state->GetString(prefs::kOSCryptKeyStorage);
  std::optional<OSCrypt::KeyStorage> recorded = OSCrypt::KeyStorageFromName(recorded_name);
  if (!recorded) {
    // An edited file: look everywhere, as on a first run; an existing key
    // is still found before any new one is made.
    LOG(WARNING) << "Unknown encryption key storage \"" << recorded_name << "\" in local state";
  }
  OSCrypt::SetRecordedKeyStorage(recorded.value_or(OSCrypt::KeyStorage::kNone));
  // The key is looked up on whichever thread encrypts first; the record is
  // written on the local state's own sequence.
  OSCrypt::SetKeyStorageChosenCallback(
      base::BindPostTask(base::SequencedTaskRunner::GetCurrentDefault(),
                         base::BindRepeating(&RecordKeyStorage, local_state->AsWeakPtr())));
}

base::expected<bool, std::string> EncryptDict(base::Value::Dict* dict,
                                              std::optional<std::string_view> dotted_path) {
  base::Value::Dict* target = FindTarget(dict, dotted_path);
  if (!target || target->empty())
    return false;

  std::string json;
  if (!base::JSONWriter::Write(*target, &json, kMaxJsonDepth))
    return base::unexpected(
        base::StrCat({"Faild to write json contents [", PathForMessage(dotted_path), "]!"}));

  std::string ciphertext;
  if (!OSCrypt::EncryptString(json, &ciphertext))
    return base::unexpected(
        base::StrCat({"Failed to encrypt dictionary [", PathForMessage(dotted_path), "]!"}));

  base::Value::Dict encrypted;
  encrypted.Set(kCipherKey, kDefaultCipher);
  encrypted.Set(kCipherTextKey, base::Base64Encode(ciphertext));
  *target = std::move(encrypted);
  return true;
}

base::expected<bool, std::string> DecryptDict(base::Value::Dict* dict,
                                              std::optional<std::string_view> dotted_path) {
  base::Value::Dict* target = FindTarget(dict, dotted_path);
  if (!target)
    return false;
  const std::string* cipher = target->FindString(kCipherKey);
  const std::string* cipher_text = target->FindString(kCipherTextKey);
  if (!cipher || *cipher != kDefaultCipher || !cipher_text)
    return false;

  std::optional<std::string> ciphertext = DecodeStrictBase64(*cipher_text);
  if (!ciphertext)
    return false;

  std::string json;
  if (!OSCrypt::DecryptString(*ciphertext, &json))
    return base::unexpected(
        base::StrCat({"Failed to decrypt dictionary [", PathForMessage(dotted_path), "]!"}));

  std::optional<base::Value> value =
      base::JSONReader::Read(json, base::JSON_PARSE_CHROMIUM_EXTENSIONS, kMaxJsonDepth);
  if (!value || !value->is_dict())
    return base::unexpected(
        base::StrCat({"Invalid decrypted contents [", PathForMessage(dotted_path), "]!"}));

  *target = std::move(*value).TakeDict();
  return true;
}

}  // namespace streamcore
