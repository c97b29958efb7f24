// Copyright Orvo Studio authors.
#ifndef COMPONENTS_OS_CRYPT_KEY_STORAGE_ERROR_H_
#define COMPONENTS_OS_CRYPT_KEY_STORAGE_ERROR_H_

namespace os_crypt {

// Why a key storage gave no key.
enum class KeyStorageError {
  // The storage does not answer or cannot be read (no Secret Service, a
  // locked keyring, a key file without permission). A key may be there.
  kUnreachable,
  // The storage answers and holds no key.
  kNotFound,
  // The storage holds something that is not a key. It is left as it is.
  kCorrupt,
  // A new key could not be stored.
  kWriteFailed,
};

}  // namespace os_crypt

#endif  // COMPONENTS_OS_CRYPT_KEY_STORAGE_ERROR_H_
