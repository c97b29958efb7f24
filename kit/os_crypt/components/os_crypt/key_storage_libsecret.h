// Copyright Orvo Studio authors.
#ifndef COMPONENTS_OS_CRYPT_KEY_STORAGE_LIBSECRET_H_
#define COMPONENTS_OS_CRYPT_KEY_STORAGE_LIBSECRET_H_

#include <string>

#include "base/time/time.h"
#include "base/types/expected.h"
#include "components/os_crypt/key_storage_error.h"

namespace os_crypt {

// Keeps the encryption key in the user's Secret Service (GNOME Keyring,
// KWallet's bridge, ...) through libsecret, as one password item:
//   schema     "org.orvostudio.SafeStorage" (SECRET_SCHEMA_NONE)
//   attributes "service" = "Orvo Studio Safe Storage",
//              "account" = "Orvo Studio"
//   label      "Orvo Studio Safe Storage"
//   secret     the key in standard base64 (Secret Service passwords are text)
// in the default collection.
//
// Guarantees: Probe() contacts the service at most once per object and gives
// up after its time-out, so a session bus without a Secret Service cannot
// hang start-up; without a session bus it fails at once. An item that is not
// a key is kept and reported as kCorrupt. No key bytes are logged.
// Threading: any thread; the caller serialises use (OSCrypt's lock). The
// probe runs on a short-lived thread of its own, which is left to finish
// by itself when the time-out passes.
class KeyStorageLibsecret {
 public:
  static constexpr char kSchemaName[] = "org.orvostudio.SafeStorage";
  static constexpr char kServiceName[] = "Orvo Studio Safe Storage";
  static constexpr char kAccountName[] = "Orvo Studio";
  static constexpr base::TimeDelta kProbeTimeout = base::Seconds(2);

  KeyStorageLibsecret();
  KeyStorageLibsecret(const KeyStorageLibsecret&) = delete;
  KeyStorageLibsecret& operator=(const KeyStorageLibsecret&) = delete;
  ~KeyStorageLibsecret();

  // Whether a Secret Service answers (opens a session) within `timeout`.
  // The first answer is kept.
  bool Probe(base::TimeDelta timeout = kProbeTimeout);

  // The stored key; only after Probe() answered true.
  base::expected<std::string, KeyStorageError> GetKey(size_t key_size);

  // Stores `key` as the item; only when GetKey() answered kNotFound.
  base::expected<void, KeyStorageError> AddKey(const std::string& key);

 private:
  enum class ProbeResult { kNotProbed, kAvailable, kUnavailable };
  ProbeResult probe_result_ = ProbeResult::kNotProbed;
};

}  // namespace os_crypt

#endif  // COMPONENTS_OS_CRYPT_KEY_STORAGE_LIBSECRET_H_
