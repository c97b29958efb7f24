// Copyright Orvo Studio authors.
#include "base/files/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "base/check.h"
#include "base/posix/eintr_wrapper.h"

namespace base {

namespace {

// Kept local (rather than Time::FromTimeSpec) so this file needs only the
// inline part of the time library.
Time TimeFromTimespec(const timespec& ts) {
  return Time::UnixEpoch() + Seconds(ts.tv_sec) + Microseconds(ts.tv_nsec / 1000);
}

timespec TimespecFromTime(Time time) {
  const int64_t us = (time - Time::UnixEpoch()).InMicroseconds();
  int64_t seconds = us / 1'000'000;
  int64_t micros = us % 1'000'000;
  if (micros < 0) {
    micros += 1'000'000;
    --seconds;
  }
  timespec ts;
  ts.tv_sec = static_cast<time_t>(seconds);
  ts.tv_nsec = static_cast<long>(micros * 1000);
  return ts;
}

}  // namespace

File::Info::Info() = default;
File::Info::~Info() = default;

void File::Info::FromStat(const stat_wrapper_t& stat_info) {
  is_directory = S_ISDIR(stat_info.st_mode);
  is_symbolic_link = S_ISLNK(stat_info.st_mode);
  size = stat_info.st_size;
  last_modified = TimeFromTimespec(stat_info.st_mtim);
  last_accessed = TimeFromTimespec(stat_info.st_atim);
  creation_time = TimeFromTimespec(stat_info.st_ctim);
}

File::File() = default;

File::File(const FilePath& path, uint32_t flags) {
  Initialize(path, flags);
}

File::File(ScopedPlatformFile platform_file) : file_(std::move(platform_file)) {
  if (file_.is_valid()) error_details_ = FILE_OK;
}

File::File(PlatformFile platform_file) : File(ScopedPlatformFile(platform_file)) {}

File::File(Error error_details) : error_details_(error_details) {}

File::File(File&& other)
    : file_(std::move(other.file_)),
      error_details_(other.error_details_),
      created_(other.created_),
      append_(other.append_),
      tracing_path_(std::move(other.tracing_path_)),
      trace_enabler_(std::move(other.trace_enabler_)) {}

File& File::operator=(File&& other) {
  file_ = std::move(other.file_);
  error_details_ = other.error_details_;
  created_ = other.created_;
  append_ = other.append_;
  tracing_path_ = std::move(other.tracing_path_);
  trace_enabler_ = std::move(other.trace_enabler_);
  return *this;
}

// The file's traced operation `name` lasts until the end of the scope.
#define SCOPED_FILE_TRACE_WITH_SIZE(name, size)                      \
  FileTracing::ScopedTrace scoped_file_trace;                        \
  if (FileTracing::IsCategoryEnabled())                              \
  scoped_file_trace.Initialize(name, this, tracing_path_, size)
#define SCOPED_FILE_TRACE(name) SCOPED_FILE_TRACE_WITH_SIZE(name, 0)

File::~File() = default;

void File::Initialize(const FilePath& path, uint32_t flags) {
  Close();
  if (FileTracing::IsCategoryEnabled())
    tracing_path_ = path;
  SCOPED_FILE_TRACE("Initialize");
  created_ = false;
  append_ = false;

  int open_flags = O_CLOEXEC;
  if (flags & FLAG_CREATE) open_flags |= O_CREAT | O_EXCL;
  if (flags & FLAG_CREATE_ALWAYS) open_flags |= O_CREAT | O_TRUNC;
  if (flags & FLAG_OPEN_TRUNCATED) {
    DCHECK(flags & FLAG_WRITE);
    open_flags |= O_TRUNC;
  }
  const uint32_t how = flags & (FLAG_OPEN | FLAG_CREATE | FLAG_OPEN_ALWAYS | FLAG_CREATE_ALWAYS |
                                FLAG_OPEN_TRUNCATED);
  CHECK(how != 0 && (how & (how - 1)) == 0)
      << "File flags need exactly one of OPEN, CREATE, OPEN_ALWAYS, CREATE_ALWAYS, "
         "OPEN_TRUNCATED";

  if (flags & FLAG_WRITE && flags & FLAG_READ) {
    open_flags |= O_RDWR;
  } else if (flags & FLAG_WRITE) {
    open_flags |= O_WRONLY;
  } else if (flags & FLAG_APPEND && flags & FLAG_READ) {
    open_flags |= O_RDWR | O_APPEND;
  } else if (flags & FLAG_APPEND) {
    open_flags |= O_WRONLY | O_APPEND;
  } else if (flags & FLAG_READ) {
    open_flags |= O_RDONLY;
  } else {
    CHECK(false) << "File flags need READ, WRITE or APPEND";
  }
  if (flags & FLAG_APPEND) {
    open_flags |= O_APPEND;
    append_ = true;
  }
  if (flags & FLAG_NO_FOLLOW) open_flags |= O_NOFOLLOW;

  constexpr mode_t kMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH;  // 0644 before umask.
  int descriptor = HANDLE_EINTR(open(path.value().c_str(), open_flags, kMode));

  if (flags & FLAG_OPEN_ALWAYS) {
    if (descriptor < 0) {
      open_flags |= O_CREAT | O_EXCL;
      descriptor = HANDLE_EINTR(open(path.value().c_str(), open_flags, kMode));
      if (descriptor < 0 && errno == EEXIST) {
        // Created by someone else between our two tries: open it as it is.
        open_flags &= ~(O_CREAT | O_EXCL);
        descriptor = HANDLE_EINTR(open(path.value().c_str(), open_flags, kMode));
      } else if (descriptor >= 0) {
        created_ = true;
      }
    }
  }

  if (descriptor < 0) {
    error_details_ = GetLastFileError();
    return;
  }

  if (flags & (FLAG_CREATE_ALWAYS | FLAG_CREATE)) created_ = true;
  if (flags & FLAG_DELETE_ON_CLOSE) unlink(path.value().c_str());

  error_details_ = FILE_OK;
  file_.reset(descriptor);
  if (FileTracing::IsCategoryEnabled())
    trace_enabler_ = std::make_unique<FileTracing::ScopedEnabler>(this);
}

PlatformFile File::TakePlatformFile() {
  return file_.release();
}

void File::Close() {
  if (!IsValid())
    return;
  {
    SCOPED_FILE_TRACE("Close");
    file_.reset();
  }
  trace_enabler_.reset();
  tracing_path_.clear();
}

int64_t File::Seek(Whence whence, int64_t offset) {
  DCHECK(IsValid());
  return lseek(file_.get(), static_cast<off_t>(offset), static_cast<int>(whence));
}

int File::Read(int64_t offset, char* data, int size) {
  SCOPED_FILE_TRACE_WITH_SIZE("Read", size);
  DCHECK(IsValid());
  if (size < 0 || offset < 0) return -1;
  int bytes_read = 0;
  ssize_t rv;
  do {
    rv = HANDLE_EINTR(pread(file_.get(), data + bytes_read, static_cast<size_t>(size - bytes_read),
                            static_cast<off_t>(offset + bytes_read)));
    if (rv <= 0) break;
    bytes_read += static_cast<int>(rv);
  } while (bytes_read < size);
  return bytes_read ? bytes_read : static_cast<int>(rv);
}

int File::ReadAtCurrentPos(char* data, int size) {
  SCOPED_FILE_TRACE_WITH_SIZE("ReadAtCurrentPos", size);
  DCHECK(IsValid());
  if (size < 0) return -1;
  int bytes_read = 0;
  ssize_t rv;
  do {
    rv = HANDLE_EINTR(read(file_.get(), data + bytes_read, static_cast<size_t>(size - bytes_read)));
    if (rv <= 0) break;
    bytes_read += static_cast<int>(rv);
  } while (bytes_read < size);
  return bytes_read ? bytes_read : static_cast<int>(rv);
}

int File::ReadNoBestEffort(int64_t offset, char* data, int size) {
  DCHECK(IsValid());
  if (size < 0 || offset < 0) return -1;
  return static_cast<int>(
      HANDLE_EINTR(pread(file_.get(), data, static_cast<size_t>(size), static_cast<off_t>(offset))));
}

int File::ReadAtCurrentPosNoBestEffort(char* data, int size) {
  DCHECK(IsValid());
  if (size < 0) return -1;
  return static_cast<int>(HANDLE_EINTR(read(file_.get(), data, static_cast<size_t>(size))));
}

int File::Write(int64_t offset, const char* data, int size) {
  SCOPED_FILE_TRACE_WITH_SIZE("Write", size);
  DCHECK(IsValid());
  if (size < 0 || offset < 0) return -1;
  // pwrite() ignores the offset on a file opened for appending (Linux), so
  // such a file is written at its end like WriteAtCurrentPos.
  if (append_) return WriteAtCurrentPos(data, size);
  int bytes_written = 0;
  ssize_t rv;
  do {
    rv = HANDLE_EINTR(pwrite(file_.get(), data + bytes_written,
                             static_cast<size_t>(size - bytes_written),
                             static_cast<off_t>(offset + bytes_written)));
    if (rv <= 0) break;
    bytes_written += static_cast<int>(rv);
  } while (bytes_written < size);
  return bytes_written ? bytes_written : static_cast<int>(rv);
}

int File::WriteAtCurrentPos(const char* data, int size) {
  SCOPED_FILE_TRACE_WITH_SIZE("WriteAtCurrentPos", size);
  DCHECK(IsValid());
  if (size < 0) return -1;
  int bytes_written = 0;
  ssize_t rv;
  do {
    rv = HANDLE_EINTR(
        write(file_.get(), data + bytes_written, static_cast<size_t>(size - bytes_written)));
    if (rv <= 0) break;
    bytes_written += static_cast<int>(rv);
  } while (bytes_written < size);
  return bytes_written ? bytes_written : static_cast<int>(rv);
}

int File::WriteAtCurrentPosNoBestEffort(const char* data, int size) {
  DCHECK(IsValid());
  if (size < 0) return -1;
  return static_cast<int>(HANDLE_EINTR(write(file_.get(), data, static_cast<size_t>(size))));
}

namespace {

// The int-sized forms above take at most INT_MAX bytes per call.
std::optional<size_t> ToOptionalSize(int result) {
  if (result < 0) return std::nullopt;
  return static_cast<size_t>(result);
}

int ClampToIntSize(size_t size) {
  return size > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(size);
}

}  // namespace

std::optional<size_t> File::Read(int64_t offset, std::span<uint8_t> data) {
  return ToOptionalSize(
      Read(offset, reinterpret_cast<char*>(data.data()), ClampToIntSize(data.size())));
}

std::optional<size_t> File::ReadAtCurrentPos(std::span<uint8_t> data) {
  return ToOptionalSize(
      ReadAtCurrentPos(reinterpret_cast<char*>(data.data()), ClampToIntSize(data.size())));
}

std::optional<size_t> File::Write(int64_t offset, std::span<const uint8_t> data) {
  return ToOptionalSize(
      Write(offset, reinterpret_cast<const char*>(data.data()), ClampToIntSize(data.size())));
}

std::optional<size_t> File::WriteAtCurrentPos(std::span<const uint8_t> data) {
  return ToOptionalSize(WriteAtCurrentPos(reinterpret_cast<const char*>(data.data()),
                                          ClampToIntSize(data.size())));
}

int64_t File::GetLength() const {
  DCHECK(IsValid());
  stat_wrapper_t file_info;
  if (Fstat(file_.get(), &file_info)) return -1;
  return file_info.st_size;
}

bool File::SetLength(int64_t length) {
  SCOPED_FILE_TRACE_WITH_SIZE("SetLength", length);
  DCHECK(IsValid());
  if (length < 0) return false;
  return !HANDLE_EINTR(ftruncate(file_.get(), static_cast<off_t>(length)));
}

bool File::Flush() {
  SCOPED_FILE_TRACE("Flush");
  DCHECK(IsValid());
  return !HANDLE_EINTR(fdatasync(file_.get()));
}

bool File::SetTimes(Time last_access_time, Time last_modified_time) {
  DCHECK(IsValid());
  const timespec times[2] = {TimespecFromTime(last_access_time),
                             TimespecFromTime(last_modified_time)};
  return !futimens(file_.get(), times);
}

bool File::GetInfo(Info* info) const {
  DCHECK(IsValid());
  stat_wrapper_t file_info;
  if (Fstat(file_.get(), &file_info)) return false;
  info->FromStat(file_info);
  return true;
}

File::Error File::Lock(LockMode mode) {
  DCHECK(IsValid());
  const int operation = (mode == LockMode::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  if (HANDLE_EINTR(flock(file_.get(), operation)) == 0) return FILE_OK;
  if (errno == EWOULDBLOCK) return FILE_ERROR_IN_USE;
  return GetLastFileError();
}

File::Error File::Unlock() {
  DCHECK(IsValid());
  if (HANDLE_EINTR(flock(file_.get(), LOCK_UN)) == 0) return FILE_OK;
  return GetLastFileError();
}

File File::Duplicate() const {
  if (!IsValid()) return File();
  const int other_fd = fcntl(file_.get(), F_DUPFD_CLOEXEC, 0);
  if (other_fd < 0) return File(GetLastFileError());
  File other(other_fd);
  other.append_ = append_;
  return other;
}

// static
File::Error File::OSErrorToFileError(int saved_errno) {
  switch (saved_errno) {
    case EACCES:
    case EISDIR:
    case EROFS:
    case EPERM:
      return FILE_ERROR_ACCESS_DENIED;
    case EBUSY:
    case ETXTBSY:
      return FILE_ERROR_IN_USE;
    case EEXIST:
      return FILE_ERROR_EXISTS;
    case EIO:
      return FILE_ERROR_IO;
    case ENOENT:
      return FILE_ERROR_NOT_FOUND;
    case ENFILE:
    case EMFILE:
      return FILE_ERROR_TOO_MANY_OPENED;
    case ENOMEM:
      return FILE_ERROR_NO_MEMORY;
    case ENOSPC:
    case EDQUOT:
      return FILE_ERROR_NO_SPACE;
    case ENOTDIR:
      return FILE_ERROR_NOT_A_DIRECTORY;
    case ENOTEMPTY:
      return FILE_ERROR_NOT_EMPTY;
    case ELOOP:
    case ENAMETOOLONG:
      return FILE_ERROR_INVALID_OPERATION;
    default:
      return FILE_ERROR_FAILED;
  }
}

// static
File::Error File::GetLastFileError() {
  return OSErrorToFileError(errno);
}

// static
std::string File::ErrorToString(Error error) {
  switch (error) {
    case FILE_OK:
      return "FILE_OK";
    case FILE_ERROR_FAILED:
      return "FILE_ERROR_FAILED";
    case FILE_ERROR_IN_USE:
      return "FILE_ERROR_IN_USE";
    case FILE_ERROR_EXISTS:
      return "FILE_ERROR_EXISTS";
    case FILE_ERROR_NOT_FOUND:
      return "FILE_ERROR_NOT_FOUND";
    case FILE_ERROR_ACCESS_DENIED:
      return "FILE_ERROR_ACCESS_DENIED";
    case FILE_ERROR_TOO_MANY_OPENED:
      return "FILE_ERROR_TOO_MANY_OPENED";
    case FILE_ERROR_NO_MEMORY:
      return "FILE_ERROR_NO_MEMORY";
    case FILE_ERROR_NO_SPACE:
      return "FILE_ERROR_NO_SPACE";
    case FILE_ERROR_NOT_A_DIRECTORY:
      return "FILE_ERROR_NOT_A_DIRECTORY";
    case FILE_ERROR_INVALID_OPERATION:
      return "FILE_ERROR_INVALID_OPERATION";
    case FILE_ERROR_SECURITY:
      return "FILE_ERROR_SECURITY";
    case FILE_ERROR_ABORT:
      return "FILE_ERROR_ABORT";
    case FILE_ERROR_NOT_A_FILE:
      return "FILE_ERROR_NOT_A_FILE";
    case FILE_ERROR_NOT_EMPTY:
      return "FILE_ERROR_NOT_EMPTY";
    case FILE_ERROR_INVALID_URL:
      return "FILE_ERROR_INVALID_URL";
    case FILE_ERROR_IO:
      return "FILE_ERROR_IO";
    case FILE_ERROR_MAX:
      break;
  }
  return "FILE_ERROR_UNKNOWN(" + std::to_string(static_cast<int>(error)) + ")";
}

// static
int File::Fstat(int fd, stat_wrapper_t* sb) {
  return HANDLE_EINTR(fstat(fd, sb));
}

// static
int File::Stat(const FilePath& path, stat_wrapper_t* sb) {
  return HANDLE_EINTR(stat(path.value().c_str(), sb));
}

// static
int File::Lstat(const FilePath& path, stat_wrapper_t* sb) {
  return HANDLE_EINTR(lstat(path.value().c_str(), sb));
}

}  // namespace base
