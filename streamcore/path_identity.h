// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PATH_IDENTITY_H_
#define STREAMCORE_PATH_IDENTITY_H_

// What a path of the user-data migration denotes on disk: its canonical
// spelling and its file-system identity, and the comparisons the migration
// makes between the paths it is given, the paths it recorded in earlier runs
// and the directories it finds.
//
// Guarantees: nothing here changes the disk. A path that cannot be examined
// or resolved has no identity; its canonical form is then its own spelling
// without trailing separators, so a directory that was recorded and later
// removed still compares by text.
//
// Threading: any thread that may block on the disk.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "base/files/file_path.h"

namespace streamcore {

struct PathIdentity {
  // Absolute, with every link resolved and no trailing separator.
  base::FilePath canonical;
  dev_t device = 0;
  ino_t inode = 0;
};

// The identity of an existing, resolvable path; nullopt otherwise.
std::optional<PathIdentity> GetPathIdentity(const base::FilePath& path);

// The identity's canonical path when there is one, else `path` with
// separators normalised and trailing separators removed.
base::FilePath GetCanonicalPath(const base::FilePath& path);

// Byte-for-byte equality of the two spellings.
bool PathStringsMatch(const base::FilePath& a, const base::FilePath& b);

// True when both paths, with separators normalised and trailing separators
// removed, are equal byte for byte; otherwise when both have an identity and
// it is the same file system object (device and inode); else false.
bool PathsReferToSameLocation(const base::FilePath& a, const base::FilePath& b);

// The package-family name of a data path inside a packaged installation's
// private folder (".../AppData/Local/Packages/<Name>_<PublisherId>/
// LocalCache/Local/OrvoStudio", either separator, any case): the lower-cased
// <Name>. nullopt for any other path. Such a folder moves with the user
// profile while the package keeps its name, so a recorded data path that
// differs only in the profile or the publisher id is still this
// installation's.
std::optional<std::string> ParseMsixPackageFamilyName(std::string_view path_text);

// True when both texts parse and name the same package family.
bool MsixPackageFamilyEquivalent(std::string_view a, std::string_view b);

}  // namespace streamcore

#endif  // STREAMCORE_PATH_IDENTITY_H_
