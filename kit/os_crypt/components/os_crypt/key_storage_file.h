// Copyright Orvo Studio authors.
#ifndef COMPONENTS_OS_CRYPT_KEY_STORAGE_FILE_H_
#define COMPONENTS_OS_CRYPT_KEY_STORAGE_FILE_H_

#include <string>

#include "base/files/file_path.h"
#include "base/types/expected.h"
#include "components/os_crypt/key_storage_error.h"

namespace os_crypt {

// Keeps the encryption key in a file of its own, "safe_storage.key" in the
// directory it is given, for machines where no Secret Service answers. The
// file holds the raw key bytes and is private to the user (mode 0600).
//
// Guarantees: a key file, once there, is never replaced or changed; a second
// key is never written over a first (AddKey() fails with kWriteFailed, and
// the caller reads the key that is there). A file that is not a key is kept
// and reported as kCorrupt. No key bytes are logged.
// Threading: any thread; the caller serialises use (OSCrypt's lock).
class KeyStorageFile {
 public:
  static constexpr char kFileName[] = "safe_storage.key";

  explicit KeyStorageFile(const base::FilePath& directory);
  KeyStorageFile(const KeyStorageFile&) = delete;
  KeyStorageFile& operator=(const KeyStorageFile&) = delete;
  ~KeyStorageFile();

  const base::FilePath& path() const { return path_; }

  // The key in the file: kNotFound without a file, kUnreachable when it
  // cannot be read, kCorrupt when it does not hold a key of `key_size` bytes.
  base::expected<std::string, KeyStorageError> GetKey(size_t key_size) const;

  // Writes `key` as a new file (flushed, then linked into place atomically).
  // Fails without touching anything when a file is there already.
  base::expected<void, KeyStorageError> AddKey(const std::string& key) const;

 private:
  const base::FilePath path_;
};

}  // namespace os_crypt

#endif  // COMPONENTS_OS_CRYPT_KEY_STORAGE_FILE_H_
