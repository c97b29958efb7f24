// Copyright Orvo Studio authors.
#ifndef BASE_BASE_PATHS_H_
#define BASE_BASE_PATHS_H_

// The path keys the kit's own provider answers through PathService. Other
// layers register their own providers for their own key ranges (see
// path_service.h); ranges must not overlap these.

namespace base {

class FilePath;

enum BasePathKey {
  PATH_START = 0,

  DIR_CURRENT,       // The current directory (never cached).
  DIR_EXE,           // The directory of FILE_EXE.
  DIR_MODULE,        // The directory of FILE_MODULE.
  DIR_ASSETS,        // Read-only resources shipped with the code (= DIR_MODULE).
  DIR_TEMP,          // The temporary directory ($TMPDIR or /tmp).
  DIR_HOME,          // The user's home directory.
  FILE_EXE,          // The running executable (/proc/self/exe, links resolved).
  FILE_MODULE,       // The binary holding this code: the executable or the
                     // shared library it was linked into.
  DIR_USER_DESKTOP,  // The user's desktop folder (XDG "DESKTOP", else ~/Desktop).

  PATH_END
};

// Keys for the desktop conventions of Linux (the XDG base and user
// directories). DIR_APP_DATA is where applications keep their per-user data,
// the counterpart of the per-user application-support folder elsewhere.
enum BasePathKeyPosix {
  PATH_POSIX_START = 400,

  DIR_CACHE,            // $XDG_CACHE_HOME, else ~/.cache.
  DIR_APP_DATA,         // $XDG_DATA_HOME, else ~/.local/share.
  DIR_USER_CONFIG,      // $XDG_CONFIG_HOME, else ~/.config.
  DIR_USER_DOCUMENTS,   // XDG "DOCUMENTS" user directory, else ~/Documents.
  DIR_USER_VIDEOS,      // XDG "VIDEOS" user directory, else ~/Videos.

  PATH_POSIX_END
};

// The kit's provider for both ranges above; registered by PathService itself.
bool PathProvider(int key, FilePath* result);

}  // namespace base

#endif  // BASE_BASE_PATHS_H_
