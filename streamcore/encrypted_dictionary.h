// Copyright Orvo Studio authors.
#ifndef STREAMCORE_ENCRYPTED_DICTIONARY_H_
#define STREAMCORE_ENCRYPTED_DICTIONARY_H_

// Secrets inside JSON dictionaries (tokens, passwords, stream keys) are kept
// in a sub-dictionary, by convention "secure", which is replaced by its
// encrypted form just before the dictionary is written and put back in
// clear after it is read. The encrypted form:
//   {"cipher": "default",
//    "cipher_text": standard base64 of OSCrypt's encryption of the
//                   sub-dictionary's compact JSON}
// A dictionary encrypted in one run decrypts in the next (the key is kept by
// the Secret Service or a key file, see OSCrypt). Owners that write again
// what they read use SecureMemberKeeper, so a member that cannot be
// decrypted is written back unchanged instead of being lost.
//
// Threading: the conversions work on the caller's dictionary only and may
// run on any thread. InitializeEncryption() runs once, on the main thread,
// before the first conversion.

#include <optional>
#include <string>
#include <string_view>

#include "base/types/expected.h"
#include "base/values.h"

class PrefRegistrySimple;
class PrefService;

namespace base {
class FilePath;
}

namespace streamcore {

// With `key` (32 bytes), that key encrypts for the rest of the process
// instead of the stored one. Without, points the encryption at this
// installation's key storage once per process (see
// ConfigureEncryptionKeyStorage, with the local state and the data
// directory). `pref_service` is not used.
void InitializeEncryption(PrefService* pref_service, std::optional<std::string> key);

// The platform's own local preferences of a preference registry: none.
void RegisterLocalPrefs(PrefRegistrySimple* registry);

// Where the encryption key lives: the key file (when no Secret Service
// answers) in `key_file_directory`, and the storage that `local_state`
// records in "osCryptKeyStorage". When the key is first found or made in
// another storage, the record is updated and committed on this sequence.
// `local_state` must have that entry registered (CreateLocalStateService).
void ConfigureEncryptionKeyStorage(PrefService* local_state,
                                   const base::FilePath& key_file_directory);

// Replaces the sub-dictionary at `dotted_path` (each part naming a nested
// dictionary; `dict` itself without a path) by its encrypted form. The value
// false: there is no such dictionary, or it is empty (nothing changes). The
// errors "Faild to write json contents [{}]!" (not writable as JSON, or
// nested deeper than 200) and "Failed to encrypt dictionary [{}]!", with {}
// the path or "<no dot path>", leave `dict` unchanged.
base::expected<bool, std::string> EncryptDict(
    base::Value::Dict* dict,
    std::optional<std::string_view> dotted_path = std::nullopt);

// Replaces the encrypted form at `dotted_path` by the clear sub-dictionary.
// The value false, nothing changed: no dictionary there, not the encrypted
// form (a clear dictionary passes unchanged), or a cipher text that is not
// strict base64. The errors "Failed to decrypt dictionary [{}]!" and
// "Invalid decrypted contents [{}]!" (not a JSON object) leave `dict`
// unchanged.
base::expected<bool, std::string> DecryptDict(
    base::Value::Dict* dict,
    std::optional<std::string_view> dotted_path = std::nullopt);

}  // namespace streamcore

#endif  // STREAMCORE_ENCRYPTED_DICTIONARY_H_
