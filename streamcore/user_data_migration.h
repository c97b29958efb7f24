// Copyright Orvo Studio authors.
#ifndef STREAMCORE_USER_DATA_MIGRATION_H_
#define STREAMCORE_USER_DATA_MIGRATION_H_

// The once-per-run decision which directory holds the user's own files
// (preferences "prefs.json", the session "default/session.json", the
// directory "backups") and the configuration path every store of user files
// asks for. Older versions kept these files in the data directory; the
// configuration directory is their home now, and the first start that finds
// them only in the data directory copies them over and marks the
// destination with the sentinel ".migrated" (see migration_store.h).
//
// Guarantees: the data directory's files are only ever read, never moved or
// deleted. When anything fails the run falls back to the data directory with
// the user's files untouched, undoes what it copied, and the next start
// decides again. A start interrupted at any point (crash, power cut) leaves
// a state the next start recognises: copies without a sentinel are adopted,
// a damaged sentinel is healed or moved aside, and the temporary files and
// staging directories of the dead start are removed, never taken for the
// user's.
//
// Threading: MigrateUserDataToDocumentsImpl() runs once, on the main thread,
// during start-up, after the process singleton is claimed and before any
// thread reads the configuration path; the configuration path may be read
// from any thread afterwards.

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/files/file_path.h"

namespace streamcore {

enum class UserDataMigrationResolution : int32_t {
  kMigrated = 0,
  kMigrationSucceeded = 1,
  kPartiallyMigrated = 2,
  kMigrationFailed = 3,
};

enum class UserDataMigrationFailure : int32_t {
  kDataPathUnavailable = 0,
  kDocumentsPathUnavailable = 1,
  kDataDirectoryCreationFailed = 2,
  kLegacyDocumentsInaccessible = 3,
  kDestinationMigrationSentinelInvalid = 4,
  kDestinationMigrationSentinelUnreadable = 5,
  kLegacyMigrationSentinelInvalid = 6,
  kLegacyMigrationSentinelUnreadable = 7,
  kMigrationSentinelBlocked = 8,
  kSessionLayoutNormalizationFailed = 9,
  kRequiredFilesMergeFailed = 10,
  kLegacyStoreIncomplete = 11,
  kDocumentsDirectoryCreationFailed = 12,
  kMigrationSentinelArchiveFailed = 13,
  kPreferencesMigrationFailed = 14,
  kSessionMigrationFailed = 15,
  kBackupsMigrationFailed = 16,
  kMigrationSentinelWriteFailed = 17,
};

struct UserDataMigrationResult {
  UserDataMigrationResolution resolution = UserDataMigrationResolution::kMigrated;
  std::vector<UserDataMigrationFailure> failures;
};

// "migrated", "migrationSucceeded", ...; "unknown" for values outside the
// enumeration.
std::string_view ToString(UserDataMigrationResolution resolution);
// "dataPathUnavailable", ...; "unknown" for values outside the enumeration.
std::string_view ToString(UserDataMigrationFailure failure);

// The decision itself, with the copying, adopting or healing it takes;
// records the selection for GetUserConfigPath(). Platform::
// MigrateUserDataToDocuments() calls it once per process.
UserDataMigrationResult MigrateUserDataToDocumentsImpl();

// The configuration directory candidate: --persisted-data-path, else
// --data-path, else ORVO_DIR_USER_DOCUMENTS; empty when none resolves.
base::FilePath GetDefaultDocumentPath();

// The configuration directory of this run: the one the migration selected
// while the data path and the candidate are still those it saw, else the
// data path.
base::FilePath GetUserConfigPath();

}  // namespace streamcore

#endif  // STREAMCORE_USER_DATA_MIGRATION_H_
