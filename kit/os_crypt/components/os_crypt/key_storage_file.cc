// Copyright Orvo Studio authors.
#include "components/os_crypt/key_storage_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>

#include "base/files/file_util.h"
#include "base/files/scoped_file.h"
#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"

namespace os_crypt {

namespace {

bool WriteAll(int fd, const std::string& data) {
  size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = HANDLE_EINTR(write(fd, data.data() + written, data.size() - written));
    if (n <= 0)
      return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

KeyStorageFile::KeyStorageFile(const base::FilePath& directory)
    : path_(directory.Append(kFileName)) {}

KeyStorageFile::~KeyStorageFile() = default;

base::expected<std::string, KeyStorageError> KeyStorageFile::GetKey(size_t key_size) const {
  base::ScopedFD fd(HANDLE_EINTR(open(path_.value().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)));
  if (!fd.is_valid()) {
    if (errno == ENOENT)
      return base::unexpected(KeyStorageError::kNotFound);
    PLOG(ERROR) << "Cannot read the encryption key file " << path_;
    return base::unexpected(KeyStorageError::kUnreachable);
  }
  struct stat info;
  if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size != static_cast<off_t>(key_size)) {
    LOG(ERROR) << "The encryption key file " << path_
               << " does not hold a key; it is kept as it is";
    return base::unexpected(KeyStorageError::kCorrupt);
  }
  std::string key(key_size, '\0');
  if (!base::ReadFromFD(fd.get(), key.data(), key.size())) {
    OPENSSL_cleanse(key.data(), key.size());
    PLOG(ERROR) << "Cannot read the encryption key file " << path_;
    return base::unexpected(KeyStorageError::kUnreachable);
  }
  return key;
}

base::expected<void, KeyStorageError> KeyStorageFile::AddKey(const std::string& key) const {
  const base::FilePath directory = path_.DirName();
  if (!base::DirectoryExists(directory) && !base::CreateDirectory(directory)) {
    PLOG(ERROR) << "Cannot create " << directory << " for the encryption key file";
    return base::unexpected(KeyStorageError::kWriteFailed);
  }
  // Written under a temporary name and linked into place: link() never
  // replaces an existing file, so a key somebody else made first survives,
  // and the final name never holds a partial key.
  const base::FilePath temp = directory.Append(std::string(".") + kFileName + ".XXXXXX");
  std::string temp_name = temp.value();
  base::ScopedFD fd(HANDLE_EINTR(mkostemp(temp_name.data(), O_CLOEXEC)));
  if (!fd.is_valid()) {
    PLOG(ERROR) << "Cannot create the encryption key file in " << directory;
    return base::unexpected(KeyStorageError::kWriteFailed);
  }
  // mkostemp makes the file 0600, which the link keeps.
  const bool written = WriteAll(fd.get(), key) && HANDLE_EINTR(fsync(fd.get())) == 0;
  fd.reset();
  bool linked = false;
  int link_errno = 0;
  if (written) {
    linked = link(temp_name.c_str(), path_.value().c_str()) == 0;
    link_errno = errno;
  }
  unlink(temp_name.c_str());
  if (!linked) {
    if (written && link_errno == EEXIST) {
      LOG(WARNING) << "An encryption key file appeared at " << path_ << "; it is kept";
    } else {
      errno = link_errno;
      PLOG(ERROR) << "Cannot write the encryption key file " << path_;
    }
    return base::unexpected(KeyStorageError::kWriteFailed);
  }
  // Make the new name durable before anything is encrypted with the key.
  base::ScopedFD dir_fd(
      HANDLE_EINTR(open(directory.value().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)));
  if (dir_fd.is_valid())
    HANDLE_EINTR(fsync(dir_fd.get()));
  return base::ok();
}

}  // namespace os_crypt
