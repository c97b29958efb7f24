// Copyright Orvo Studio authors.
#include "base/files/file_util.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/check.h"
#include "base/check_op.h"
#include "base/files/file_enumerator.h"
#include "base/posix/eintr_wrapper.h"

namespace base {

namespace {

// Prefix of the names of temporary files and directories we create, so a
// stray one can be traced back to us.
constexpr char kTempFilePrefix[] = ".org.orvo.OrvoStudio.";

// Reads the rest of `fd` into `contents` (when not null), at most
// `max_size` bytes. Sets `*truncated` when more data followed.
bool ReadFdToString(int fd, std::string* contents, size_t max_size, bool* truncated) {
  *truncated = false;
  // The file size is only a hint: /proc files report 0 and files grow.
  constexpr size_t kDefaultChunkSize = 1 << 16;
  size_t chunk_size = kDefaultChunkSize;
  stat_wrapper_t file_info;
  if (File::Fstat(fd, &file_info) == 0 && file_info.st_size > 0) {
    chunk_size = std::min(static_cast<size_t>(file_info.st_size) + 1, max_size);
    chunk_size = std::max<size_t>(chunk_size, 1);
  }
  chunk_size = std::min(chunk_size, max_size == 0 ? size_t{1} : max_size);

  std::string buffer;
  size_t bytes_read = 0;
  while (true) {
    if (bytes_read == max_size) {
      // Full: one more byte tells whether the file was larger.
      char probe;
      const ssize_t more = HANDLE_EINTR(read(fd, &probe, 1));
      if (more < 0) return false;
      *truncated = more > 0;
      break;
    }
    const size_t to_read = std::min(chunk_size, max_size - bytes_read);
    buffer.resize(bytes_read + to_read);
    const ssize_t rv = HANDLE_EINTR(read(fd, buffer.data() + bytes_read, to_read));
    if (rv < 0) {
      buffer.resize(bytes_read);
      if (contents) *contents = std::move(buffer);
      return false;
    }
    if (rv == 0) break;
    bytes_read += static_cast<size_t>(rv);
    // Grow the chunk for files that turned out larger than they said.
    if (static_cast<size_t>(rv) == to_read) chunk_size = std::min(chunk_size * 2, size_t{1} << 24);
  }
  buffer.resize(bytes_read);
  if (contents) *contents = std::move(buffer);
  return true;
}

bool OpenAndWrite(const FilePath& filename, int open_flags, std::span<const uint8_t> data) {
  ScopedFD fd(HANDLE_EINTR(open(filename.value().c_str(), open_flags | O_CLOEXEC, 0666)));
  if (!fd.is_valid()) return false;
  if (!WriteFileDescriptor(fd.get(), data)) {
    const int saved_errno = errno;
    fd.reset();
    errno = saved_errno;
    return false;
  }
  const int rv = IGNORE_EINTR(close(fd.release()));
  return rv == 0;
}

std::span<const uint8_t> AsBytes(std::string_view data) {
  return std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

// Copies the open regular file `from_fd` into a new or truncated file at
// `to_path` created with `mode`.
bool CopyFileContents(int from_fd, const FilePath& to_path, mode_t mode) {
  ScopedFD to_fd(HANDLE_EINTR(
      open(to_path.value().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode)));
  if (!to_fd.is_valid()) return false;
  char buffer[1 << 16];
  while (true) {
    const ssize_t bytes_read = HANDLE_EINTR(read(from_fd, buffer, sizeof(buffer)));
    if (bytes_read < 0) return false;
    if (bytes_read == 0) break;
    if (!WriteFileDescriptor(to_fd.get(), std::string_view(buffer, static_cast<size_t>(bytes_read)))) {
      return false;
    }
  }
  return IGNORE_EINTR(close(to_fd.release())) == 0;
}

std::string TempFileName() {
  return std::string(kTempFilePrefix) + "XXXXXX";
}

}  // namespace

bool PathExists(const FilePath& path) {
  return access(path.value().c_str(), F_OK) == 0;
}

bool DirectoryExists(const FilePath& path) {
  stat_wrapper_t file_info;
  if (File::Stat(path, &file_info) != 0) return false;
  return S_ISDIR(file_info.st_mode);
}

bool PathIsReadable(const FilePath& path) {
  return access(path.value().c_str(), R_OK) == 0;
}

bool PathIsWritable(const FilePath& path) {
  return access(path.value().c_str(), W_OK) == 0;
}

bool IsDirectoryEmpty(const FilePath& dir_path) {
  DIR* dir = opendir(dir_path.value().c_str());
  if (!dir) return false;
  bool empty = true;
  for (dirent64* entry = readdir64(dir); entry; entry = readdir64(dir)) {
    if (strcmp(entry->d_name, ".") != 0 && strcmp(entry->d_name, "..") != 0) {
      empty = false;
      break;
    }
  }
  closedir(dir);
  return empty;
}

bool IsLink(const FilePath& file_path) {
  stat_wrapper_t st;
  if (File::Lstat(file_path, &st) != 0) return false;
  return S_ISLNK(st.st_mode);
}

bool ReadFileToString(const FilePath& path, std::string* contents) {
  return ReadFileToStringWithMaxSize(path, contents, std::string().max_size());
}

bool ReadFileToStringWithMaxSize(const FilePath& path, std::string* contents, size_t max_size) {
  if (contents) contents->clear();
  if (path.ReferencesParent()) {
    // Same rule as the kit: paths with ".." are refused rather than resolved
    // against a directory the caller did not mean.
    errno = EINVAL;
    return false;
  }
  ScopedFD fd(HANDLE_EINTR(open(path.value().c_str(), O_RDONLY | O_CLOEXEC)));
  if (!fd.is_valid()) return false;
  bool truncated = false;
  if (!ReadFdToString(fd.get(), contents, max_size, &truncated)) return false;
  return !truncated;
}

std::optional<std::vector<uint8_t>> ReadFileToBytes(const FilePath& path) {
  std::string contents;
  if (!ReadFileToString(path, &contents)) return std::nullopt;
  return std::vector<uint8_t>(contents.begin(), contents.end());
}

int ReadFile(const FilePath& filename, char* data, int max_size) {
  if (max_size < 0) return -1;
  const std::optional<uint64_t> result =
      ReadFile(filename, std::span<uint8_t>(reinterpret_cast<uint8_t*>(data),
                                            static_cast<size_t>(max_size)));
  return result ? static_cast<int>(*result) : -1;
}

std::optional<uint64_t> ReadFile(const FilePath& filename, std::span<uint8_t> buffer) {
  ScopedFD fd(HANDLE_EINTR(open(filename.value().c_str(), O_RDONLY | O_CLOEXEC)));
  if (!fd.is_valid()) return std::nullopt;
  size_t total = 0;
  while (total < buffer.size()) {
    const ssize_t rv = HANDLE_EINTR(read(fd.get(), buffer.data() + total, buffer.size() - total));
    if (rv < 0) return std::nullopt;
    if (rv == 0) break;
    total += static_cast<size_t>(rv);
  }
  return total;
}

bool ReadFromFD(int fd, char* buffer, size_t bytes) {
  size_t total_read = 0;
  while (total_read < bytes) {
    const ssize_t bytes_read = HANDLE_EINTR(read(fd, buffer + total_read, bytes - total_read));
    if (bytes_read <= 0) break;
    total_read += static_cast<size_t>(bytes_read);
  }
  return total_read == bytes;
}

bool WriteFile(const FilePath& filename, std::span<const uint8_t> data) {
  return OpenAndWrite(filename, O_WRONLY | O_CREAT | O_TRUNC, data);
}

bool WriteFile(const FilePath& filename, std::string_view data) {
  return WriteFile(filename, AsBytes(data));
}

int WriteFile(const FilePath& filename, const char* data, int size) {
  if (size < 0) return -1;
  return WriteFile(filename, std::string_view(data, static_cast<size_t>(size))) ? size : -1;
}

bool AppendToFile(const FilePath& filename, std::span<const uint8_t> data) {
  return OpenAndWrite(filename, O_WRONLY | O_APPEND, data);
}

bool AppendToFile(const FilePath& filename, std::string_view data) {
  return AppendToFile(filename, AsBytes(data));
}

bool WriteFileDescriptor(int fd, std::span<const uint8_t> data) {
  size_t total = 0;
  while (total < data.size()) {
    const ssize_t rv = HANDLE_EINTR(write(fd, data.data() + total, data.size() - total));
    if (rv <= 0) return false;
    total += static_cast<size_t>(rv);
  }
  return true;
}

bool WriteFileDescriptor(int fd, std::string_view data) {
  return WriteFileDescriptor(fd, AsBytes(data));
}

bool CreateDirectoryAndGetError(const FilePath& full_path, File::Error* error) {
  // Every ancestor, nearest last, then create the missing ones root-first.
  std::vector<FilePath> subpaths;
  FilePath last_path = full_path;
  subpaths.push_back(full_path);
  for (FilePath path = full_path.DirName(); path.value() != last_path.value();
       path = path.DirName()) {
    subpaths.push_back(path);
    last_path = path;
  }
  for (auto it = subpaths.rbegin(); it != subpaths.rend(); ++it) {
    if (DirectoryExists(*it)) continue;
    if (mkdir(it->value().c_str(), 0700) == 0) continue;
    // Another process may have made it meanwhile; anything else in the way
    // (a file, a missing permission) is a failure.
    const int saved_errno = errno;
    if (!DirectoryExists(*it)) {
      if (error) *error = File::OSErrorToFileError(saved_errno);
      errno = saved_errno;
      return false;
    }
  }
  return true;
}

bool CreateDirectory(const FilePath& full_path) {
  return CreateDirectoryAndGetError(full_path, nullptr);
}

bool DeleteFile(const FilePath& path) {
  stat_wrapper_t file_info;
  if (File::Lstat(path, &file_info) != 0) return errno == ENOENT || errno == ENOTDIR;
  if (S_ISDIR(file_info.st_mode)) return rmdir(path.value().c_str()) == 0 || errno == ENOENT;
  return unlink(path.value().c_str()) == 0 || errno == ENOENT;
}

bool DeletePathRecursively(const FilePath& path) {
  stat_wrapper_t file_info;
  if (File::Lstat(path, &file_info) != 0) return errno == ENOENT || errno == ENOTDIR;
  if (!S_ISDIR(file_info.st_mode)) return DeleteFile(path);

  // Files and links first; directories afterwards, deepest first.
  bool success = true;
  std::vector<FilePath> directories;
  directories.push_back(path);
  FileEnumerator traversal(
      path, /*recursive=*/true,
      FileEnumerator::FILES | FileEnumerator::DIRECTORIES | FileEnumerator::SHOW_SYM_LINKS);
  for (FilePath current = traversal.Next(); !current.empty(); current = traversal.Next()) {
    if (traversal.GetInfo().IsDirectory()) {
      directories.push_back(current);
    } else {
      success &= unlink(current.value().c_str()) == 0 || errno == ENOENT;
    }
  }
  // Parents were found before their children, so reverse order is deepest first.
  for (auto it = directories.rbegin(); it != directories.rend(); ++it) {
    success &= rmdir(it->value().c_str()) == 0 || errno == ENOENT;
  }
  return success;
}

bool Move(const FilePath& from_path, const FilePath& to_path) {
  if (from_path.ReferencesParent() || to_path.ReferencesParent()) {
    errno = EINVAL;
    return false;
  }
  stat_wrapper_t from_info;
  if (File::Lstat(from_path, &from_info) != 0) return false;
  if (rename(from_path.value().c_str(), to_path.value().c_str()) == 0) return true;
  if (errno != EXDEV) return false;

  // Another file system: copy, and remove the source only once the copy is whole.
  bool copied;
  if (S_ISDIR(from_info.st_mode)) {
    if (PathExists(to_path)) {
      errno = EEXIST;
      return false;
    }
    copied = CopyDirectory(from_path, to_path, /*recursive=*/true);
  } else {
    copied = CopyFile(from_path, to_path);
  }
  if (!copied) {
    const int saved_errno = errno;
    if (S_ISDIR(from_info.st_mode)) DeletePathRecursively(to_path);
    errno = saved_errno;
    return false;
  }
  DeletePathRecursively(from_path);
  return true;
}

bool ReplaceFile(const FilePath& from_path, const FilePath& to_path, File::Error* error) {
  if (rename(from_path.value().c_str(), to_path.value().c_str()) == 0) return true;
  if (error) *error = File::GetLastFileError();
  return false;
}

bool CopyFile(const FilePath& from_path, const FilePath& to_path) {
  if (from_path.ReferencesParent() || to_path.ReferencesParent()) {
    errno = EINVAL;
    return false;
  }
  ScopedFD from_fd(HANDLE_EINTR(open(from_path.value().c_str(), O_RDONLY | O_CLOEXEC)));
  if (!from_fd.is_valid()) return false;
  stat_wrapper_t from_info;
  if (File::Fstat(from_fd.get(), &from_info) != 0) return false;
  if (!S_ISREG(from_info.st_mode)) {
    errno = S_ISDIR(from_info.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  if (DirectoryExists(to_path)) {
    errno = EISDIR;
    return false;
  }
  const mode_t mode = from_info.st_mode & 0777;
  if (!CopyFileContents(from_fd.get(), to_path, mode)) return false;
  // An existing destination keeps its mode through O_TRUNC; match the source.
  return chmod(to_path.value().c_str(), mode) == 0;
}

bool CopyDirectory(const FilePath& from_path, const FilePath& to_path, bool recursive) {
  if (from_path.ReferencesParent() || to_path.ReferencesParent()) {
    errno = EINVAL;
    return false;
  }

  // Refuse to copy a tree into itself, which would never end.
  const FilePath real_from_path = MakeAbsoluteFilePath(from_path);
  if (real_from_path.empty()) return false;
  FilePath real_to_path;
  if (PathExists(to_path)) {
    real_to_path = MakeAbsoluteFilePath(to_path);
  } else {
    const FilePath real_to_parent = MakeAbsoluteFilePath(to_path.DirName());
    if (!real_to_parent.empty()) real_to_path = real_to_parent.Append(to_path.BaseName());
  }
  if (real_to_path.empty()) return false;
  if (real_to_path == real_from_path || real_from_path.IsParent(real_to_path)) {
    errno = EINVAL;
    return false;
  }

  stat_wrapper_t from_info;
  if (File::Stat(from_path, &from_info) != 0) return false;
  if (!S_ISDIR(from_info.st_mode)) return CopyFile(from_path, to_path);

  // With an existing destination directory the source lands inside it.
  FilePath from_path_base = from_path;
  if (recursive && DirectoryExists(to_path)) from_path_base = from_path.DirName();

  auto copy_one = [&](const FilePath& current, const stat_wrapper_t& info) -> bool {
    FilePath target_path(to_path);
    if (from_path_base != current && !from_path_base.AppendRelativePath(current, &target_path)) {
      return false;
    }
    if (S_ISDIR(info.st_mode)) {
      // Keep the source's bits but make sure we can still fill it.
      const mode_t mode = (info.st_mode & 01777) | S_IRUSR | S_IWUSR | S_IXUSR;
      return mkdir(target_path.value().c_str(), mode) == 0 || DirectoryExists(target_path);
    }
    if (S_ISREG(info.st_mode)) return CopyFile(current, target_path);
    return true;  // Links, sockets, devices: skipped.
  };

  if (!copy_one(from_path, from_info)) return false;
  const int traverse_type = FileEnumerator::FILES | FileEnumerator::SHOW_SYM_LINKS |
                            (recursive ? FileEnumerator::DIRECTORIES : 0);
  FileEnumerator traversal(from_path, recursive, traverse_type);
  for (FilePath current = traversal.Next(); !current.empty(); current = traversal.Next()) {
    if (!copy_one(current, traversal.GetInfo().stat())) return false;
  }
  return true;
}

bool ContentsEqual(const FilePath& filename1, const FilePath& filename2) {
  std::string contents1;
  std::string contents2;
  return ReadFileToString(filename1, &contents1) && ReadFileToString(filename2, &contents2) &&
         contents1 == contents2;
}

bool GetFileSize(const FilePath& file_path, int64_t* file_size) {
  File::Info info;
  if (!GetFileInfo(file_path, &info)) return false;
  *file_size = info.size;
  return true;
}

std::optional<int64_t> GetFileSize(const FilePath& file_path) {
  int64_t size = 0;
  if (!GetFileSize(file_path, &size)) return std::nullopt;
  return size;
}

bool GetFileInfo(const FilePath& file_path, File::Info* info) {
  stat_wrapper_t file_info;
  if (File::Stat(file_path, &file_info) != 0) return false;
  info->FromStat(file_info);
  return true;
}

bool TouchFile(const FilePath& path, const Time& last_accessed, const Time& last_modified) {
  File file(path, File::FLAG_OPEN | File::FLAG_READ);
  if (!file.IsValid()) return false;
  return file.SetTimes(last_accessed, last_modified);
}

bool GetPosixFilePermissions(const FilePath& path, int* mode) {
  DCHECK(mode);
  stat_wrapper_t file_info;
  if (File::Stat(path, &file_info) != 0) return false;
  *mode = static_cast<int>(file_info.st_mode) & FILE_PERMISSION_MASK;
  return true;
}

bool SetPosixFilePermissions(const FilePath& path, int mode) {
  DCHECK_EQ(mode & ~FILE_PERMISSION_MASK, 0);
  stat_wrapper_t stat_buf;
  if (File::Stat(path, &stat_buf) != 0) return false;
  // Keep the bits above the permissions (setuid, sticky).
  const mode_t updated_mode = (stat_buf.st_mode & ~static_cast<mode_t>(FILE_PERMISSION_MASK)) |
                              static_cast<mode_t>(mode);
  return HANDLE_EINTR(chmod(path.value().c_str(), updated_mode)) == 0;
}

bool CreateSymbolicLink(const FilePath& target_path, const FilePath& symlink_path) {
  DCHECK(!symlink_path.empty());
  DCHECK(!target_path.empty());
  return symlink(target_path.value().c_str(), symlink_path.value().c_str()) == 0;
}

bool ReadSymbolicLink(const FilePath& symlink_path, FilePath* target_path) {
  DCHECK(target_path);
  char buf[PATH_MAX];
  const ssize_t count = readlink(symlink_path.value().c_str(), buf, sizeof(buf));
  // A target of PATH_MAX bytes or more may have been cut.
  if (count <= 0 || static_cast<size_t>(count) >= sizeof(buf)) {
    target_path->clear();
    return false;
  }
  *target_path = FilePath(FilePath::StringType(buf, static_cast<size_t>(count)));
  return true;
}

bool NormalizeFilePath(const FilePath& path, FilePath* real_path) {
  const FilePath resolved = MakeAbsoluteFilePath(path);
  if (resolved.empty() || DirectoryExists(resolved)) return false;
  *real_path = resolved;
  return true;
}

FilePath MakeAbsoluteFilePath(const FilePath& input) {
  char full_path[PATH_MAX];
  if (realpath(input.value().c_str(), full_path) == nullptr) return FilePath();
  return FilePath(full_path);
}

bool GetTempDir(FilePath* path) {
  const char* tmp = getenv("TMPDIR");
  *path = FilePath((tmp && *tmp) ? tmp : "/tmp");
  return true;
}

FilePath GetHomeDir() {
  const char* home_dir = getenv("HOME");
  if (home_dir && home_dir[0]) return FilePath(home_dir);

  passwd pwd;
  passwd* result = nullptr;
  char buffer[4096];
  if (getpwuid_r(getuid(), &pwd, buffer, sizeof(buffer), &result) == 0 && result &&
      result->pw_dir && result->pw_dir[0]) {
    return FilePath(result->pw_dir);
  }

  FilePath rv;
  if (GetTempDir(&rv)) return rv;
  return FilePath("/tmp");
}

bool GetCurrentDirectory(FilePath* path) {
  char system_buffer[PATH_MAX] = "";
  if (!getcwd(system_buffer, sizeof(system_buffer))) return false;
  *path = FilePath(system_buffer);
  return true;
}

bool SetCurrentDirectory(const FilePath& path) {
  return chdir(path.value().c_str()) == 0;
}

bool CreateTemporaryFile(FilePath* path) {
  FilePath directory;
  if (!GetTempDir(&directory)) return false;
  return CreateTemporaryFileInDir(directory, path);
}

bool CreateTemporaryFileInDir(const FilePath& dir, FilePath* temp_file) {
  File file = CreateAndOpenTemporaryFileInDir(dir, temp_file);
  return file.IsValid();
}

File CreateAndOpenTemporaryFileInDir(const FilePath& dir, FilePath* temp_file) {
  FilePath path = dir.Append(TempFileName());
  std::string buffer = path.value();
  // mkostemp creates the file with mode 0600 and O_EXCL.
  const int fd = HANDLE_EINTR(mkostemp(buffer.data(), O_CLOEXEC));
  if (fd < 0) return File(File::GetLastFileError());
  *temp_file = FilePath(buffer);
  return File(fd);
}

bool CreateNewTempDirectory(FilePath::StringViewType prefix, FilePath* new_temp_path) {
  FilePath tmpdir;
  if (!GetTempDir(&tmpdir)) return false;
  return CreateTemporaryDirInDir(tmpdir, prefix, new_temp_path);
}

bool CreateTemporaryDirInDir(const FilePath& base_dir,
                             FilePath::StringViewType prefix,
                             FilePath* new_dir) {
  // A prefix with a separator would place the directory somewhere else.
  if (prefix.find('/') != FilePath::StringViewType::npos) {
    errno = EINVAL;
    return false;
  }
  std::string name(prefix.empty() ? std::string_view(kTempFilePrefix) : prefix);
  name += "XXXXXX";
  std::string buffer = base_dir.Append(name).value();
  // mkdtemp creates the directory with mode 0700.
  if (!mkdtemp(buffer.data())) return false;
  *new_dir = FilePath(buffer);
  return true;
}

bool SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags == -1) return false;
  if (flags & O_NONBLOCK) return true;
  return HANDLE_EINTR(fcntl(fd, F_SETFL, flags | O_NONBLOCK)) != -1;
}

bool SetCloseOnExec(int fd) {
  const int flags = fcntl(fd, F_GETFD);
  if (flags == -1) return false;
  if (flags & FD_CLOEXEC) return true;
  return HANDLE_EINTR(fcntl(fd, F_SETFD, flags | FD_CLOEXEC)) != -1;
}

bool CreatePipe(ScopedFD* read_fd, ScopedFD* write_fd, bool non_blocking) {
  int fds[2];
  const int flags = O_CLOEXEC | (non_blocking ? O_NONBLOCK : 0);
  if (pipe2(fds, flags) != 0) return false;
  read_fd->reset(fds[0]);
  write_fd->reset(fds[1]);
  return true;
}

}  // namespace base
