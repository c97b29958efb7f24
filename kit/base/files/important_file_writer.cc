// Copyright Orvo Studio authors.
#include "base/files/important_file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>

#include "base/files/file.h"
#include "base/files/file_util.h"
#include "base/posix/eintr_wrapper.h"

namespace base {

namespace {

// Removes the temporary file on every failure path, keeping the caller's
// errno for its report.
void DeleteTmpFile(const FilePath& tmp_file_path) {
  const int saved_errno = errno;
  DeleteFile(tmp_file_path);
  errno = saved_errno;
}

// Flushes the directory entry of a rename, so the new name survives a crash.
// Failure is not reported: the data itself is safe, and some file systems
// refuse fsync on directories.
void FlushDirectory(const FilePath& dir) {
  const int fd = HANDLE_EINTR(open(dir.value().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd < 0) return;
  HANDLE_EINTR(fsync(fd));
  IGNORE_EINTR(close(fd));
}

}  // namespace

// static
bool ImportantFileWriter::WriteFileAtomically(const FilePath& path,
                                              std::string_view data,
                                              std::string_view /*histogram_suffix*/) {
  // File::Write takes an int count.
  if (data.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
    errno = EFBIG;
    return false;
  }

  const FilePath dir = path.DirName();
  FilePath tmp_file_path;
  File tmp_file = CreateAndOpenTemporaryFileInDir(dir, &tmp_file_path);
  if (!tmp_file.IsValid()) return false;

  const int data_length = static_cast<int>(data.size());
  const int bytes_written = tmp_file.Write(0, data.data(), data_length);
  if (bytes_written < data_length) {
    if (bytes_written >= 0) errno = ENOSPC;  // A short write: the disk is full.
    tmp_file.Close();
    DeleteTmpFile(tmp_file_path);
    return false;
  }

  // fsync, not just fdatasync: the size must be on disk before the rename.
  if (HANDLE_EINTR(fsync(tmp_file.GetPlatformFile())) != 0) {
    tmp_file.Close();
    DeleteTmpFile(tmp_file_path);
    return false;
  }
  tmp_file.Close();

  File::Error replace_file_error = File::FILE_OK;
  if (!ReplaceFile(tmp_file_path, path, &replace_file_error)) {
    DeleteTmpFile(tmp_file_path);
    return false;
  }

  FlushDirectory(dir);
  return true;
}

}  // namespace base
