// Copyright Orvo Studio authors.
#ifndef STREAMCORE_USER_DATA_MIGRATION_H_
#define STREAMCORE_USER_DATA_MIGRATION_H_

// The once-per-run decision which directory holds the user's own files
// (preferences, session, backups) and the configuration path every store of
// user files asks for.
//
// Least form: the decision covers the cases that need no copying (missing or
// unusable paths, data and configuration path being one place). When the two
// differ, the user's files stay where they are and this run keeps them in the
// data directory; copying them over, the sentinel and the history come with
// the rest of the migration.
//
// Threading: MigrateUserDataToDocuments() runs once, on the main thread,
// during start-up, before any thread reads the configuration path; the
// configuration path may be read from any thread afterwards.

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

// The decision itself; Platform::MigrateUserDataToDocuments() calls it once.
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
