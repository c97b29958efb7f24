// Copyright Orvo Studio authors.
#ifndef STREAMCORE_MIGRATION_STORE_H_
#define STREAMCORE_MIGRATION_STORE_H_

// File operations under the user-data migration.
//
// Least form: the path comparison only. The sentinel, the history and the
// verified copies come with the rest of the migration.
//
// Threading: any thread that may block on the disk.

namespace base {
class FilePath;
}

namespace streamcore {

// True when both paths, with separators normalised and trailing separators
// removed, are equal byte for byte; otherwise when both exist and are the
// same file system object (device and inode); else false.
bool PathsReferToSameLocation(const base::FilePath& a, const base::FilePath& b);

}  // namespace streamcore

#endif  // STREAMCORE_MIGRATION_STORE_H_
