// Copyright Orvo Studio authors.
#pragma once

// The per-version archive copies of the user's files: before a version of
// the application first changes the session or preferences file, the file
// as it was is copied to "archives" in "Documents/OrvoStudio" of the home
// folder, as "<prefix><full version>.json", once per version. A newer
// version that converts a file can then always be undone by hand.
//
// Guarantees: an existing copy is never replaced; a missing file or an
// archive folder that cannot be made only logs a warning.
//
// Threading: main thread (blocking file work of a few kilobytes at start).

#include <string_view>

#include "base/files/file_path.h"

namespace Orvo {

void MaybeBackupFile(const base::FilePath& file, std::string_view prefix);

// The archive folder in use, and a replacement for tests (empty: the
// default folder again).
base::FilePath GetVersionedBackupDirForTesting();
void SetVersionedBackupDirForTesting(const base::FilePath& directory);

} // namespace Orvo
