// Copyright Orvo Studio authors.
#ifndef BASE_FILES_FILE_H_
#define BASE_FILES_FILE_H_

// An open file: a thin owner of a POSIX descriptor with typed flags and
// errors. It does no buffering and no asynchronous I/O; every call blocks.
//
// Guarantees: a File is either valid (IsValid(), owns an open descriptor,
// closed on destruction) or invalid with error_details() saying why it could
// not be opened. Descriptors are opened close-on-exec, so a launched child
// never inherits one by accident. Read/Write at an offset never move the
// current position. The "best effort" forms (Read, Write, ...AtCurrentPos)
// loop until all bytes moved, end of file, or an error; the NoBestEffort
// forms make one system call.
//
// Threading: not thread-safe; use one File from one thread at a time.
// Ownership: owns its descriptor (TakePlatformFile() gives it up).
//
//   base::File file(path, base::File::FLAG_CREATE_ALWAYS | base::File::FLAG_WRITE);
//   if (!file.IsValid()) return base::File::ErrorToString(file.error_details());
//   file.WriteAtCurrentPos(data.data(), data.size());

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/files/file_path.h"
#include "base/files/file_tracing.h"
#include "base/files/scoped_file.h"
#include "base/time/time.h"

namespace base {

using PlatformFile = int;
using ScopedPlatformFile = ScopedFD;
using stat_wrapper_t = struct stat;

class File {
 public:
  // How to open. Exactly one of the first five is required; READ and/or
  // WRITE (or APPEND) say what the descriptor may do.
  enum Flags : uint32_t {
    FLAG_OPEN = 1 << 0,             // Only an existing file.
    FLAG_CREATE = 1 << 1,           // Only a new file (fails when it exists).
    FLAG_OPEN_ALWAYS = 1 << 2,      // Existing or new.
    FLAG_CREATE_ALWAYS = 1 << 3,    // New, or an existing one truncated.
    FLAG_OPEN_TRUNCATED = 1 << 4,   // Only an existing file, truncated; needs WRITE.
    FLAG_READ = 1 << 5,
    FLAG_WRITE = 1 << 6,
    FLAG_APPEND = 1 << 7,           // Writes go to the end; implies writing.
    FLAG_EXCLUSIVE_READ = 1 << 8,   // Accepted for the kit's callers; no effect on POSIX.
    FLAG_EXCLUSIVE_WRITE = 1 << 9,  // Accepted for the kit's callers; no effect on POSIX.
    FLAG_DELETE_ON_CLOSE = 1 << 13, // The path is removed once opened; data lives until closed.
    FLAG_CAN_DELETE_ON_CLOSE = 1 << 20,  // Accepted for the kit's callers; no effect on POSIX.
    FLAG_NO_FOLLOW = 1 << 22,       // Fail instead of following a final symbolic link.
  };

  // Same numbers as the kit, so values logged or stored elsewhere agree.
  enum Error {
    FILE_OK = 0,
    FILE_ERROR_FAILED = -1,
    FILE_ERROR_IN_USE = -2,
    FILE_ERROR_EXISTS = -3,
    FILE_ERROR_NOT_FOUND = -4,
    FILE_ERROR_ACCESS_DENIED = -5,
    FILE_ERROR_TOO_MANY_OPENED = -6,
    FILE_ERROR_NO_MEMORY = -7,
    FILE_ERROR_NO_SPACE = -8,
    FILE_ERROR_NOT_A_DIRECTORY = -9,
    FILE_ERROR_INVALID_OPERATION = -10,
    FILE_ERROR_SECURITY = -11,
    FILE_ERROR_ABORT = -12,
    FILE_ERROR_NOT_A_FILE = -13,
    FILE_ERROR_NOT_EMPTY = -14,
    FILE_ERROR_INVALID_URL = -15,
    FILE_ERROR_IO = -16,
    FILE_ERROR_MAX = -17,
  };

  enum Whence { FROM_BEGIN = SEEK_SET, FROM_CURRENT = SEEK_CUR, FROM_END = SEEK_END };

  enum class LockMode { kShared, kExclusive };

  struct Info {
    Info();
    ~Info();
    void FromStat(const stat_wrapper_t& stat_info);

    int64_t size = 0;
    bool is_directory = false;
    bool is_symbolic_link = false;
    Time last_modified;
    Time last_accessed;
    // POSIX keeps no creation time; this is the last status change.
    Time creation_time;
  };

  File();
  File(const FilePath& path, uint32_t flags);
  explicit File(ScopedPlatformFile platform_file);
  explicit File(PlatformFile platform_file);
  explicit File(Error error_details);
  File(File&& other);
  File& operator=(File&& other);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  // Opens `path`; on failure the File is invalid and error_details() says why.
  void Initialize(const FilePath& path, uint32_t flags);

  bool IsValid() const { return file_.is_valid(); }
  // Whether the open created the file (CREATE, or *_ALWAYS of a new file).
  bool created() const { return created_; }
  Error error_details() const { return error_details_; }

  PlatformFile GetPlatformFile() const { return file_.get(); }
  [[nodiscard]] PlatformFile TakePlatformFile();

  void Close();

  // Returns the new position, or -1.
  int64_t Seek(Whence whence, int64_t offset);

  // Each returns the number of bytes moved, or -1 on error. `size` may be 0.
  int Read(int64_t offset, char* data, int size);
  int ReadAtCurrentPos(char* data, int size);
  int ReadNoBestEffort(int64_t offset, char* data, int size);
  int ReadAtCurrentPosNoBestEffort(char* data, int size);
  int Write(int64_t offset, const char* data, int size);
  int WriteAtCurrentPos(const char* data, int size);
  int WriteAtCurrentPosNoBestEffort(const char* data, int size);

  // Span forms: the number of bytes moved, or nullopt on error.
  std::optional<size_t> Read(int64_t offset, std::span<uint8_t> data);
  std::optional<size_t> ReadAtCurrentPos(std::span<uint8_t> data);
  std::optional<size_t> Write(int64_t offset, std::span<const uint8_t> data);
  std::optional<size_t> WriteAtCurrentPos(std::span<const uint8_t> data);

  // -1 on error.
  int64_t GetLength() const;
  bool SetLength(int64_t length);
  // Pushes written data to the device (fdatasync).
  bool Flush();
  bool SetTimes(Time last_access_time, Time last_modified_time);
  bool GetInfo(Info* info) const;

  // An advisory whole-file lock (flock), not waiting: FILE_ERROR_IN_USE when
  // another open file description holds a conflicting one.
  Error Lock(LockMode mode);
  Error Unlock();

  // A new File on a duplicate descriptor (shared position), or an invalid one.
  File Duplicate() const;

  static Error OSErrorToFileError(int saved_errno);
  static Error GetLastFileError();
  // "FILE_ERROR_NOT_FOUND" and so on.
  static std::string ErrorToString(Error error);

  // fstat/stat/lstat, repeated on EINTR; 0 on success, -1 with errno set.
  static int Fstat(int fd, stat_wrapper_t* sb);
  static int Stat(const FilePath& path, stat_wrapper_t* sb);
  static int Lstat(const FilePath& path, stat_wrapper_t* sb);

 private:
  ScopedPlatformFile file_;
  Error error_details_ = FILE_ERROR_FAILED;
  bool created_ = false;
  bool append_ = false;
  // Kept only while file tracing records: the traced operations name it.
  FilePath tracing_path_;
  std::unique_ptr<FileTracing::ScopedEnabler> trace_enabler_;
};

}  // namespace base

#endif  // BASE_FILES_FILE_H_
