// Copyright Orvo Studio authors.
#include "streamcore/process_singleton_util.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "base/check.h"
#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"
#include "base/strings/redact_for_logging.h"
#include "base/strings/string_util.h"

namespace streamcore::process_singleton {

base::FilePath ReadLink(const base::FilePath& path) {
  char buffer[PATH_MAX + 1];
  const ssize_t length = readlink(path.value().c_str(), buffer, PATH_MAX);
  if (length <= 0) {
    const int saved_errno = errno;
    if (length < 0 && saved_errno != ENOENT)
      PLOG(ERROR) << "readlink(" << path.value() << ") failed";
    errno = saved_errno;
    return base::FilePath();
  }
  return base::FilePath(std::string(buffer, static_cast<size_t>(length)));
}

bool SymlinkPath(const base::FilePath& target, const base::FilePath& path) {
  if (symlink(target.value().c_str(), path.value().c_str()) == 0)
    return true;
  const int saved_errno = errno;
  // A link that already says the same thing is as good as a new one.
  if (ReadLink(path) == target)
    return true;
  errno = saved_errno;
  PLOG(ERROR) << "Failed to create " << path.value();
  errno = saved_errno;
  return false;
}

bool UnlinkPath(const base::FilePath& path) {
  if (unlink(path.value().c_str()) == 0 || errno == ENOENT)
    return true;
  PLOG(ERROR) << "Failed to unlink " << path.value();
  return false;
}

bool WriteToSocket(int fd, const char* message, size_t length) {
  size_t written = 0;
  while (written < length) {
    const ssize_t n = HANDLE_EINTR(send(fd, message + written, length - written, MSG_NOSIGNAL));
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        LOG(ERROR) << "ProcessSingleton would block on write(), so it gave up.";
        return false;
      }
      PLOG(ERROR) << "write() failed";
      return false;
    }
    written += static_cast<size_t>(n);
  }
  return true;
}

base::ScopedFD SetupSocketOnly() {
  const int fd = socket(PF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // No socket left is a broken process, not a bad input.
  if (fd < 0)
    PLOG(FATAL) << "socket() failed";
  return base::ScopedFD(fd);
}

bool SetupSockAddr(const std::string& path, sockaddr_un* addr, socklen_t* length) {
  if (path.empty() || path.size() > kMaxSocketPathLength)
    return false;
  memset(addr, 0, sizeof(*addr));
  addr->sun_family = AF_UNIX;
  memcpy(addr->sun_path, path.data(), path.size());
  *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
  return true;
}

bool IsPeerOfSameUser(int fd) {
  ucred credentials{};
  socklen_t length = sizeof(credentials);
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
    PLOG(ERROR) << "getsockopt(SO_PEERCRED) failed";
    return false;
  }
  if (credentials.uid != geteuid()) {
    LOG(WARNING) << "Singleton socket peer " << credentials.pid << " runs as user "
                 << credentials.uid << ", not as this user";
    return false;
  }
  return true;
}

std::string GetHostName() {
  char buffer[HOST_NAME_MAX + 1] = {};
  if (gethostname(buffer, HOST_NAME_MAX) != 0)
    return std::string();
  return std::string(buffer);
}

std::string BuildRequest(const std::string& current_directory,
                         const std::vector<std::string>& argv) {
  std::string request(kStartToken);
  request.push_back(kTokenDelimiter);
  request.append(current_directory);
  for (const std::string& argument : argv) {
    request.push_back(kTokenDelimiter);
    request.append(argument);
  }
  return request;
}

std::vector<std::string> ParseRequest(std::string_view message) {
  std::vector<std::string> tokens;
  size_t start = 0;
  while (true) {
    const size_t end = message.find(kTokenDelimiter, start);
    const std::string_view token =
        message.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    tokens.emplace_back(base::TrimWhitespaceASCII(token, base::TRIM_ALL));
    if (end == std::string_view::npos)
      break;
    start = end + 1;
  }
  if (tokens.size() < 3 || tokens[0] != kStartToken)
    return {};
  return tokens;
}

std::string PrintableRequest(std::string_view message) {
  std::vector<std::string> tokens;
  size_t start = 0;
  while (start <= message.size()) {
    const size_t end = std::min(message.find(kTokenDelimiter, start), message.size());
    tokens.emplace_back(message.substr(start, end - start));
    start = end + 1;
  }
  return Printable(base::RedactCommandLineForLogging(tokens));
}

std::string Printable(std::string_view text) {
  std::string printable(text);
  for (char& c : printable) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      c = c == kTokenDelimiter ? ' ' : '?';
  }
  return printable;
}

}  // namespace streamcore::process_singleton
