// Copyright Orvo Studio authors.
#ifndef BASE_FILES_FILE_UTIL_H_
#define BASE_FILES_FILE_UTIL_H_

// Whole-file and file-system operations on paths. Every function blocks on
// the disk; call them where blocking is allowed (start-up, blocking
// sequences), never on the UI or IO thread in steady state.
//
// Conventions: functions return false (or an empty value) on failure and
// leave errno as the failing system call set it; none of them stops the
// process for a missing or unreadable file. Descriptors they open are
// close-on-exec. Directories they create are private to the user (0700).
// Nothing follows a symbolic link out of a tree it deletes or enumerates.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file.h"
#include "base/files/file_path.h"
#include "base/files/scoped_file.h"
#include "base/time/time.h"

namespace base {

// Existence and kind ---------------------------------------------------------

bool PathExists(const FilePath& path);
bool DirectoryExists(const FilePath& path);
bool PathIsReadable(const FilePath& path);
// Whether the current user may write to `path` (access(2), W_OK).
bool PathIsWritable(const FilePath& path);
// True for an empty directory; false for a missing path or a non-empty one.
bool IsDirectoryEmpty(const FilePath& dir_path);
bool IsLink(const FilePath& file_path);

// Reading --------------------------------------------------------------------

// Reads the whole file into `*contents` (which may be null, to test
// readability). False for a missing file, a directory or a read error; then
// `*contents` holds what was read before the error.
bool ReadFileToString(const FilePath& path, std::string* contents);

// As above but reads at most `max_size` bytes: a larger file leaves its first
// `max_size` bytes in `*contents` and returns false.
bool ReadFileToStringWithMaxSize(const FilePath& path, std::string* contents, size_t max_size);

std::optional<std::vector<uint8_t>> ReadFileToBytes(const FilePath& path);

// Reads up to `max_size` bytes; returns the count read, or -1.
int ReadFile(const FilePath& filename, char* data, int max_size);
std::optional<uint64_t> ReadFile(const FilePath& filename, std::span<uint8_t> buffer);

// Reads exactly `bytes` bytes from `fd`; false on error or early end of file.
bool ReadFromFD(int fd, char* buffer, size_t bytes);

// Writing --------------------------------------------------------------------

// Creates or truncates the file and writes all of `data`. Not atomic: a crash
// may leave a partial file; use ImportantFileWriter for files that matter.
bool WriteFile(const FilePath& filename, std::span<const uint8_t> data);
bool WriteFile(const FilePath& filename, std::string_view data);
// Returns the number of bytes written, or -1.
int WriteFile(const FilePath& filename, const char* data, int size);

// Appends all of `data` to an existing file (false when it does not exist).
bool AppendToFile(const FilePath& filename, std::span<const uint8_t> data);
bool AppendToFile(const FilePath& filename, std::string_view data);

// Writes all of `data` to `fd`, repeating on short writes and EINTR.
bool WriteFileDescriptor(int fd, std::span<const uint8_t> data);
bool WriteFileDescriptor(int fd, std::string_view data);

// Creating, moving, copying, deleting -----------------------------------------

// Creates `full_path` and any missing parents (mode 0700). True when the
// directory exists afterwards, including when another process made it
// first; false when something other than a directory is in the way.
bool CreateDirectoryAndGetError(const FilePath& full_path, File::Error* error);
bool CreateDirectory(const FilePath& full_path);

// Deletes a file, a symbolic link or an empty directory. True when the path
// does not exist afterwards (including when it never did).
bool DeleteFile(const FilePath& path);
// Deletes `path` and, for a directory, everything below it. Links are
// removed, never followed. True when nothing is left.
bool DeletePathRecursively(const FilePath& path);

// Renames `from_path` to `to_path` (a file or a directory), replacing a file
// at `to_path`. Across file systems it copies and then deletes the source.
bool Move(const FilePath& from_path, const FilePath& to_path);

// Renames a file over another on the same file system, atomically.
bool ReplaceFile(const FilePath& from_path, const FilePath& to_path, File::Error* error);

// Copies one regular file's contents and permission bits, replacing
// `to_path`. Fails for paths with ".." components and when `to_path` is a
// directory.
bool CopyFile(const FilePath& from_path, const FilePath& to_path);

// Copies `from_path` (a file, or a directory with its files, and with its
// whole tree when `recursive`) to `to_path`. When `to_path` is an existing
// directory and `recursive`, the source is copied into it under its own name.
// Symbolic links and special files are skipped. Fails for paths with ".."
// components and for a destination inside the source.
bool CopyDirectory(const FilePath& from_path, const FilePath& to_path, bool recursive);

// True when both files exist and have the same bytes.
bool ContentsEqual(const FilePath& filename1, const FilePath& filename2);

// Facts ----------------------------------------------------------------------

bool GetFileSize(const FilePath& file_path, int64_t* file_size);
std::optional<int64_t> GetFileSize(const FilePath& file_path);
bool GetFileInfo(const FilePath& file_path, File::Info* info);

// Sets the access and modification times of an existing file.
bool TouchFile(const FilePath& path, const Time& last_accessed, const Time& last_modified);

// Permission bits (the low nine), as used by Set/GetPosixFilePermissions.
enum FilePermissionBits {
  FILE_PERMISSION_MASK = 0777,
  FILE_PERMISSION_USER_MASK = 0700,
  FILE_PERMISSION_GROUP_MASK = 0070,
  FILE_PERMISSION_OTHERS_MASK = 0007,
  FILE_PERMISSION_READ_BY_USER = 0400,
  FILE_PERMISSION_WRITE_BY_USER = 0200,
  FILE_PERMISSION_EXECUTE_BY_USER = 0100,
  FILE_PERMISSION_READ_BY_GROUP = 0040,
  FILE_PERMISSION_WRITE_BY_GROUP = 0020,
  FILE_PERMISSION_EXECUTE_BY_GROUP = 0010,
  FILE_PERMISSION_READ_BY_OTHERS = 0004,
  FILE_PERMISSION_WRITE_BY_OTHERS = 0002,
  FILE_PERMISSION_EXECUTE_BY_OTHERS = 0001,
};
bool GetPosixFilePermissions(const FilePath& path, int* mode);
// `mode` must lie within FILE_PERMISSION_MASK.
bool SetPosixFilePermissions(const FilePath& path, int mode);

// Links and canonical forms ----------------------------------------------------

bool CreateSymbolicLink(const FilePath& target_path, const FilePath& symlink_path);
bool ReadSymbolicLink(const FilePath& symlink_path, FilePath* target_path);

// The absolute path with every link and "."/".." resolved; the file must
// exist and must not be a directory (use MakeAbsoluteFilePath for those).
bool NormalizeFilePath(const FilePath& path, FilePath* real_path);
// The absolute, resolved form of an existing path, or an empty path.
FilePath MakeAbsoluteFilePath(const FilePath& input);

// Temporary files and well-known directories -------------------------------------

// $TMPDIR when set, otherwise /tmp.
bool GetTempDir(FilePath* path);
// $HOME when set, otherwise the password database's entry, otherwise the
// temporary directory.
FilePath GetHomeDir();

bool GetCurrentDirectory(FilePath* path);
bool SetCurrentDirectory(const FilePath& path);

// A new, empty file (mode 0600) with a unique name, in the temporary
// directory or in `dir`.
bool CreateTemporaryFile(FilePath* path);
bool CreateTemporaryFileInDir(const FilePath& dir, FilePath* temp_file);
// As above, and opened for reading and writing.
File CreateAndOpenTemporaryFileInDir(const FilePath& dir, FilePath* temp_file);

// A new directory (mode 0700) with a unique name starting with `prefix`, in
// the temporary directory or in `base_dir`.
bool CreateNewTempDirectory(FilePath::StringViewType prefix, FilePath* new_temp_path);
bool CreateTemporaryDirInDir(const FilePath& base_dir,
                             FilePath::StringViewType prefix,
                             FilePath* new_dir);

// Descriptors ---------------------------------------------------------------------

bool SetNonBlocking(int fd);
bool SetCloseOnExec(int fd);
// A pipe with both ends close-on-exec.
bool CreatePipe(ScopedFD* read_fd, ScopedFD* write_fd, bool non_blocking = false);

}  // namespace base

#endif  // BASE_FILES_FILE_UTIL_H_
