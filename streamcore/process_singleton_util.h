// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PROCESS_SINGLETON_UTIL_H_
#define STREAMCORE_PROCESS_SINGLETON_UTIL_H_

// Link, socket and message helpers shared by the owner's and the later
// launch's sides of the process singleton. Each reports its own errors to the
// log; none of them stops the process except SetupSocketOnly when the system
// has no socket left to give.

#include <sys/socket.h>
#include <sys/un.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_path.h"
#include "base/files/scoped_file.h"

namespace streamcore::process_singleton {

inline constexpr char kLockFilename[] = "SingletonLock";
inline constexpr char kSocketFilename[] = "SingletonSocket";
inline constexpr char kCookieFilename[] = "SingletonCookie";
inline constexpr char kStartToken[] = "START";
inline constexpr char kACKToken[] = "ACK";
inline constexpr char kShutdownToken[] = "SHUTDOWN";
inline constexpr char kTokenDelimiter = '\0';
inline constexpr size_t kMaxMessageLength = 32 * 1024;
inline constexpr size_t kMinMessageLength = sizeof(kStartToken) + 4;
inline constexpr size_t kMaxACKMessageLength = sizeof(kShutdownToken) - 1;
inline constexpr int kTimeoutInSeconds = 20;
inline constexpr int kRetryAttempts = 20;
// sun_path holds 108 bytes with its terminator.
inline constexpr size_t kMaxSocketPathLength = sizeof(sockaddr_un::sun_path) - 1;

// The link's target, or an empty path; errno is left as readlink() set it.
base::FilePath ReadLink(const base::FilePath& path);
// Makes the link; an existing link with the same target counts as made.
bool SymlinkPath(const base::FilePath& target, const base::FilePath& path);
// Removes the link; a missing one is not an error.
bool UnlinkPath(const base::FilePath& path);
// Writes all of `message`; false when the peer would block or fails.
bool WriteToSocket(int fd, const char* message, size_t length);
// A close-on-exec Unix-domain stream socket.
base::ScopedFD SetupSocketOnly();
// The address of `path`; false when the path is too long for one.
bool SetupSockAddr(const std::string& path, sockaddr_un* addr, socklen_t* length);
// Whether the peer of a connected socket runs as our own user.
bool IsPeerOfSameUser(int fd);
// This computer's host name (empty when it cannot be read).
std::string GetHostName();

// "START", NUL, `current_directory`, and NUL before each of `argv`.
std::string BuildRequest(const std::string& current_directory,
                         const std::vector<std::string>& argv);
// Splits a received request at NUL bytes, trimming each token. Empty when it
// is not a request: too short or not starting with "START" and two tokens.
std::vector<std::string> ParseRequest(std::string_view message);
// `text` with control characters replaced, for the log.
std::string Printable(std::string_view text);
// A request as received, for the log: its tokens joined by spaces by the rule
// of every logged command line (base::RedactCommandLineForLogging: a later
// launch's links and credential switches lose what may be secret), control
// characters as in Printable().
std::string PrintableRequest(std::string_view message);

}  // namespace streamcore::process_singleton

#endif  // STREAMCORE_PROCESS_SINGLETON_UTIL_H_
