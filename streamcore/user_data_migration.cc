// Copyright Orvo Studio authors.
#include "streamcore/user_data_migration.h"

#include <mutex>

#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/logging.h"
#include "base/path_service.h"
#include "streamcore/migration_store.h"
#include "streamcore/orvo_paths.h"
#include "streamcore/platform.h"
#include "streamcore/streamcore_switches.h"

namespace streamcore {

namespace {

// What the migration decided, for GetUserConfigPath(). Written once on the
// main thread during start-up; read from any thread afterwards.
struct ConfigPathSelection {
  base::FilePath data_path;
  base::FilePath default_document_path;
  base::FilePath selected_path;
};

std::mutex& SelectionLock() {
  static std::mutex lock;
  return lock;
}

ConfigPathSelection& Selection() {
  static auto* selection = new ConfigPathSelection();
  return *selection;
}

}  // namespace

std::string_view ToString(UserDataMigrationResolution resolution) {
  switch (resolution) {
    case UserDataMigrationResolution::kMigrated:
      return "migrated";
    case UserDataMigrationResolution::kMigrationSucceeded:
      return "migrationSucceeded";
    case UserDataMigrationResolution::kPartiallyMigrated:
      return "partiallyMigrated";
    case UserDataMigrationResolution::kMigrationFailed:
      return "migrationFailed";
  }
  return "unknown";
}

std::string_view ToString(UserDataMigrationFailure failure) {
  switch (failure) {
    case UserDataMigrationFailure::kDataPathUnavailable:
      return "dataPathUnavailable";
    case UserDataMigrationFailure::kDocumentsPathUnavailable:
      return "documentsPathUnavailable";
    case UserDataMigrationFailure::kDataDirectoryCreationFailed:
      return "dataDirectoryCreationFailed";
    case UserDataMigrationFailure::kLegacyDocumentsInaccessible:
      return "legacyDocumentsInaccessible";
    case UserDataMigrationFailure::kDestinationMigrationSentinelInvalid:
      return "destinationMigrationSentinelInvalid";
    case UserDataMigrationFailure::kDestinationMigrationSentinelUnreadable:
      return "destinationMigrationSentinelUnreadable";
    case UserDataMigrationFailure::kLegacyMigrationSentinelInvalid:
      return "legacyMigrationSentinelInvalid";
    case UserDataMigrationFailure::kLegacyMigrationSentinelUnreadable:
      return "legacyMigrationSentinelUnreadable";
    case UserDataMigrationFailure::kMigrationSentinelBlocked:
      return "migrationSentinelBlocked";
    case UserDataMigrationFailure::kSessionLayoutNormalizationFailed:
      return "sessionLayoutNormalizationFailed";
    case UserDataMigrationFailure::kRequiredFilesMergeFailed:
      return "requiredFilesMergeFailed";
    case UserDataMigrationFailure::kLegacyStoreIncomplete:
      return "legacyStoreIncomplete";
    case UserDataMigrationFailure::kDocumentsDirectoryCreationFailed:
      return "documentsDirectoryCreationFailed";
    case UserDataMigrationFailure::kMigrationSentinelArchiveFailed:
      return "migrationSentinelArchiveFailed";
    case UserDataMigrationFailure::kPreferencesMigrationFailed:
      return "preferencesMigrationFailed";
    case UserDataMigrationFailure::kSessionMigrationFailed:
      return "sessionMigrationFailed";
    case UserDataMigrationFailure::kBackupsMigrationFailed:
      return "backupsMigrationFailed";
    case UserDataMigrationFailure::kMigrationSentinelWriteFailed:
      return "migrationSentinelWriteFailed";
  }
  return "unknown";
}

base::FilePath GetDefaultDocumentPath() {
  const base::CommandLine* command_line = base::CommandLine::ForCurrentProcess();
  if (command_line->HasSwitch(switches::kPersistedDataPath))
    return command_line->GetSwitchValuePath(switches::kPersistedDataPath);
  // A run with only --data-path keeps everything in the data directory.
  if (command_line->HasSwitch(switches::kDataPath))
    return command_line->GetSwitchValuePath(switches::kDataPath);
  base::FilePath documents;
  if (!base::PathService::Get(ORVO_DIR_USER_DOCUMENTS, &documents)) {
    LOG(WARNING) << "Failed to resolve documents path (key=ORVO_DIR_USER_DOCUMENTS)"
                 << "; returning empty path to trigger data path fallback";
    return base::FilePath();
  }
  return documents;
}

base::FilePath GetUserConfigPath() {
  const base::FilePath data_path = Platform::GetDataPath();
  const base::FilePath default_document_path = GetDefaultDocumentPath();
  std::lock_guard<std::mutex> lock(SelectionLock());
  const ConfigPathSelection& selection = Selection();
  if (!selection.selected_path.empty() && selection.data_path == data_path &&
      selection.default_document_path == default_document_path) {
    return selection.selected_path;
  }
  return data_path;
}

UserDataMigrationResult MigrateUserDataToDocumentsImpl() {
  UserDataMigrationResult result;
  const base::FilePath data_path = Platform::GetDataPath();
  const base::FilePath candidate = GetDefaultDocumentPath();
  base::FilePath selected = data_path;

  if (data_path.empty()) {
    result.failures.push_back(UserDataMigrationFailure::kDataPathUnavailable);
    result.resolution = UserDataMigrationResolution::kMigrationFailed;
  } else if (candidate.empty()) {
    result.failures.push_back(UserDataMigrationFailure::kDocumentsPathUnavailable);
    result.resolution = UserDataMigrationResolution::kMigrationFailed;
  } else if ((!base::PathExists(data_path) && !base::CreateDirectory(data_path)) ||
             !base::DirectoryExists(data_path)) {
    LOG(WARNING) << "Failed to create data path: " << data_path.value();
    result.failures.push_back(UserDataMigrationFailure::kDataDirectoryCreationFailed);
    result.resolution = UserDataMigrationResolution::kMigrationFailed;
  } else if (PathsReferToSameLocation(data_path, candidate)) {
    result.resolution = UserDataMigrationResolution::kMigrated;
  } else {
    // The copy to the configuration directory is not made yet: the user's
    // files stay in the data directory, untouched, and this run uses them
    // there. A later start decides again.
    LOG(INFO) << "User files stay in the data directory for this run";
    result.resolution = UserDataMigrationResolution::kMigrationFailed;
  }

  LOG(INFO) << "Selected user config path: " << selected.value();
  {
    std::lock_guard<std::mutex> lock(SelectionLock());
    Selection() = {data_path, candidate, selected};
  }
  if (!selected.empty() && !base::PathExists(selected))
    base::CreateDirectory(selected);
  return result;
}

}  // namespace streamcore
