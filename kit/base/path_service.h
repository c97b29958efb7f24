// Copyright Orvo Studio authors.
#ifndef BASE_PATH_SERVICE_H_
#define BASE_PATH_SERVICE_H_

// Answers "where is X?" for integer path keys. Providers, each registered
// for a key range, compute paths; the service keeps the first answer for
// each key for the rest of the process (or until an override changes the
// picture) and lets tests and command-line switches override any key.
//
// Guarantees: a returned path is never empty and never contains "..": such
// an answer is made absolute (and must exist), or the lookup fails.
// DIR_CURRENT is read afresh on each call and cannot be overridden.
// Registered ranges may not overlap (checked: two owners of a key is a bug).
// Providers run without the service's lock held, so a provider may itself
// call Get() for other keys.
//
// Threading: every function may be called from any thread. Providers must
// be safe to call from any thread and may block on the disk.
//
//   base::PathService::RegisterProvider(&MyProvider, MY_PATH_START, MY_PATH_END);
//   base::FilePath data;
//   if (!base::PathService::Get(MY_DIR_DATA, &data)) ...

#include "base/base_paths.h"
#include "base/files/file_path.h"

namespace base {

class PathService {
 public:
  // Returns false (leaving `*path` alone) when no provider answers `key`.
  static bool Get(int key, FilePath* path);
  // As Get, for keys whose absence is a bug in our setup (checked).
  static FilePath CheckedGet(int key);

  // Makes `key` answer `path` from now on (made absolute; a missing
  // directory is created). Clears all cached answers, which may have been
  // derived from the old value. False when the path cannot be made absolute
  // or created.
  static bool Override(int key, const FilePath& path);
  // As Override; `is_absolute` skips resolving the path (it must already be
  // absolute) and `create` false skips creating it.
  static bool OverrideAndCreateIfNeeded(int key,
                                        const FilePath& path,
                                        bool is_absolute,
                                        bool create);
  static bool RemoveOverrideForTests(int key);
  static bool IsOverriddenForTesting(int key);

  // A provider returns true and sets `*path` for keys it answers; it must
  // leave `*path` alone otherwise.
  using ProviderFunc = bool (*)(int key, FilePath* path);

  // Adds `provider` for keys in [key_start, key_end). Later providers are
  // asked first.
  static void RegisterProvider(ProviderFunc provider, int key_start, int key_end);

  // Stops keeping answers (each Get asks the providers again) and forgets
  // those kept so far.
  static void DisableCache();
};

}  // namespace base

#endif  // BASE_PATH_SERVICE_H_
