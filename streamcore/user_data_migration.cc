// Copyright Orvo Studio authors.
#include "streamcore/user_data_migration.h"

#include <mutex>

#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/json/json_reader.h"
#include "base/logging.h"
#include "base/path_service.h"
#include "base/values.h"
#include "streamcore/migration_store.h"
#include "streamcore/orvo_paths.h"
#include "streamcore/path_identity.h"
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

bool IsRegularFile(const base::FilePath& path) {
  return base::PathExists(path) && !base::DirectoryExists(path);
}

// Preferences and a session (nested, or flat when the nested one is missing
// or a directory): enough to run on without copying anything.
bool HasCompleteStore(const base::FilePath& dir) {
  if (!IsRegularFile(dir.Append(kPreferencesName)))
    return false;
  return IsRegularFile(dir.Append(kSessionDirName).Append(kSessionName)) ||
         IsRegularFile(dir.Append(kSessionName));
}

// Whether the history in `data_dir` records a move to `config_dir`: a
// destination the user has already been working in.
bool HistoryNamesDestination(const base::FilePath& data_dir, const base::FilePath& config_dir) {
  std::string text;
  if (!base::ReadFileToString(data_dir.Append(kMigrationHistoryName), &text))
    return false;
  const std::optional<base::Value::Dict> contents = base::JSONReader::ReadDict(text);
  if (!contents)
    return false;
  const base::Value::List* history = contents->FindList("history");
  if (!history)
    return false;
  const base::FilePath canonical = GetCanonicalPath(config_dir);
  for (const base::Value& entry : *history) {
    if (!entry.is_dict())
      continue;
    const std::string* migrated_to = entry.GetDict().FindString("migrated_to");
    if (!migrated_to)
      continue;
    const base::FilePath recorded =
        base::FilePath(*migrated_to).NormalizePathSeparators().StripTrailingSeparators();
    if (PathStringsMatch(recorded, canonical))
      return true;
  }
  return false;
}

void AddCommitFailures(const DestinationCommitResult& commit, UserDataMigrationResult& result) {
  if (commit.failure)
    result.failures.push_back(*commit.failure);
  if (commit.backups_failed)
    result.failures.push_back(UserDataMigrationFailure::kBackupsMigrationFailed);
}

// Copies the user's files from `data_path` to `config_path` and commits
// them there. Returns the directory this run uses.
base::FilePath MigrateStore(const base::FilePath& data_path,
                            const base::FilePath& config_path,
                            bool sentinel_damaged,
                            UserDataMigrationResult& result) {
  result.resolution = UserDataMigrationResolution::kMigrationFailed;
  if (!EnsureDirectoryExists(config_path)) {
    LOG(WARNING) << "Failed to create documents path: " << config_path;
    result.failures.push_back(UserDataMigrationFailure::kDocumentsDirectoryCreationFailed);
    return data_path;
  }
  if (sentinel_damaged && !MovePathToBackupIfExists(config_path.Append(kMigrationSentinelName))) {
    LOG(WARNING) << "Failed to archive invalid migration sentinel in " << config_path;
    result.failures.push_back(UserDataMigrationFailure::kMigrationSentinelArchiveFailed);
  }

  CopiedPaths copied;
  if (!MigrateFileTarget({data_path.Append(kPreferencesName)}, config_path.Append(kPreferencesName),
                         copied)) {
    result.failures.push_back(UserDataMigrationFailure::kPreferencesMigrationFailed);
    DeleteCopiedPaths(copied);
    return data_path;
  }
  PassMigrationStep(MigrationStep::kPreferencesCopied, config_path);

  const base::FilePath session_target = config_path.Append(kSessionDirName).Append(kSessionName);
  // A "default" that links elsewhere would have the session written, and a
  // file there moved aside, outside the configuration directory.
  const bool linked_out = HasLinkBelow(config_path, session_target);
  if (linked_out)
    LOG(ERROR) << "Refusing to migrate the session through a symbolic link in " << config_path;
  if (linked_out || !MigrateFileTarget({data_path.Append(kSessionDirName).Append(kSessionName),
                                        data_path.Append(kSessionName)},
                                       session_target, copied)) {
    result.failures.push_back(UserDataMigrationFailure::kSessionMigrationFailed);
    DeleteCopiedPaths(copied);
    return data_path;
  }
  PassMigrationStep(MigrationStep::kSessionCopied, config_path);

  bool backups_pending = false;
  if (!MigrateBackupsTarget(data_path.Append(kBackupsName), config_path.Append(kBackupsName),
                            copied)) {
    LOG(WARNING) << "Failed to migrate backups; continuing with prefs/session migration";
    result.failures.push_back(UserDataMigrationFailure::kBackupsMigrationFailed);
    backups_pending = true;
  }
  PassMigrationStep(MigrationStep::kBackupsCopied, config_path);

  DestinationCommitPlan plan;
  plan.kind = "migrated";
  plan.breadcrumb_timing = 0;
  plan.merge_required_files = false;
  plan.breadcrumb_source = data_path;
  plan.backups_pending = backups_pending;
  const DestinationCommitResult commit =
      CommitDestinationStore(plan, data_path, data_path, config_path, copied);
  if (commit.committed) {
    result.resolution = UserDataMigrationResolution::kMigrationSucceeded;
    return config_path;
  }
  LOG(WARNING) << "Failed to write migration sentinel in " << config_path;
  if (commit.failure)
    result.failures.push_back(*commit.failure);
  DeleteCopiedPaths(copied);
  return data_path;
}

// Commits a store already in `config_path` (adopting or self-healing it).
// Returns the directory this run uses.
base::FilePath CommitExistingStore(const base::FilePath& data_path,
                                   const base::FilePath& config_path,
                                   const DestinationCommitPlan& plan,
                                   std::string_view committed_message,
                                   std::string_view failed_message,
                                   UserDataMigrationResult& result) {
  CopiedPaths copied;
  const DestinationCommitResult commit =
      CommitDestinationStore(plan, data_path, data_path, config_path, copied);
  AddCommitFailures(commit, result);
  if (commit.committed) {
    LOG(WARNING) << committed_message << config_path;
    result.resolution = UserDataMigrationResolution::kMigrationSucceeded;
    return config_path;
  }
  DeleteCopiedPaths(copied);
  LOG(WARNING) << failed_message << config_path;
  result.resolution = UserDataMigrationResolution::kMigrationFailed;
  return data_path;
}

// The decision of one start: which directory holds the user's files, with
// the copying, adopting or healing it takes. Returns the selected directory
// and fills in the resolution and failures.
base::FilePath DecideUserConfigPath(const base::FilePath& data_path,
                                    const base::FilePath& config_path,
                                    UserDataMigrationResult& result) {
  result.resolution = UserDataMigrationResolution::kMigrationFailed;
  if (data_path.empty()) {
    result.failures.push_back(UserDataMigrationFailure::kDataPathUnavailable);
    return data_path;
  }
  if (config_path.empty()) {
    result.failures.push_back(UserDataMigrationFailure::kDocumentsPathUnavailable);
    return data_path;
  }
  if ((!base::PathExists(data_path) && !base::CreateDirectory(data_path)) ||
      !base::DirectoryExists(data_path)) {
    LOG(WARNING) << "Failed to create data path: " << data_path.value();
    result.failures.push_back(UserDataMigrationFailure::kDataDirectoryCreationFailed);
    return data_path;
  }
  if (PathsReferToSameLocation(data_path, config_path)) {
    result.resolution = UserDataMigrationResolution::kMigrated;
    return data_path;
  }

  const MigrationSentinelState sentinel = GetMigrationSentinelState(data_path, config_path);
  switch (sentinel) {
    case MigrationSentinelState::kValid:
      result.resolution = UserDataMigrationResolution::kMigrated;
      return config_path;
    case MigrationSentinelState::kInvalid:
      result.failures.push_back(UserDataMigrationFailure::kDestinationMigrationSentinelInvalid);
      break;
    case MigrationSentinelState::kUnreadable:
      result.failures.push_back(UserDataMigrationFailure::kDestinationMigrationSentinelUnreadable);
      break;
    case MigrationSentinelState::kNone:
      break;
  }
  const bool sentinel_damaged = sentinel == MigrationSentinelState::kInvalid ||
                                sentinel == MigrationSentinelState::kUnreadable;

  const bool source_has_store = HasPrefsOrSession(data_path);
  const bool destination_has_store = HasPrefsOrSession(config_path);
  const bool destination_complete = HasCompleteStore(config_path);
  const bool history_names_destination = HistoryNamesDestination(data_path, config_path);
  // The destination is where the user already works: what is there wins.
  const bool destination_is_live =
      destination_complete ||
      (destination_has_store && (history_names_destination || !source_has_store));

  if (sentinel_damaged && base::DirectoryExists(config_path.Append(kMigrationSentinelName))) {
    result.failures.push_back(UserDataMigrationFailure::kMigrationSentinelBlocked);
    if (destination_is_live) {
      LOG(ERROR) << "Sentinel path is blocked by a foreign directory in " << config_path
                 << "; keeping the live destination store active without healing";
      result.resolution = UserDataMigrationResolution::kMigrated;
      return config_path;
    }
    LOG(ERROR) << "Sentinel path is blocked by a foreign directory in " << config_path
               << "; deferring migration and using " << data_path;
    return data_path;
  }

  // A start that died while copying left its temporaries behind; none of
  // them is the user's, and none may pass for a backup.
  RemoveStaleMigrationTemporaries(config_path);

  if (sentinel_damaged && destination_has_store) {
    if (!EnsureUsableSessionLayout(config_path)) {
      LOG(WARNING) << "Refusing to self-heal destination store with an unusable session layout"
                   << " in " << config_path;
      result.failures.push_back(UserDataMigrationFailure::kSessionLayoutNormalizationFailed);
      if (destination_complete || history_names_destination || !source_has_store)
        return data_path;
      return MigrateStore(data_path, config_path, sentinel_damaged, result);
    }
    DestinationCommitPlan plan;
    plan.kind = "self-healed";
    plan.breadcrumb_timing = 1;
    plan.merge_required_files = !destination_complete;
    plan.breadcrumb_source = destination_complete ? config_path : data_path;
    return CommitExistingStore(data_path, config_path, plan,
                               "Self-healed invalid migration sentinel in ",
                               "Failed to self-heal migration sentinel in ", result);
  }

  if (destination_is_live) {
    if (!EnsureUsableSessionLayout(config_path)) {
      LOG(WARNING) << "Refusing to adopt destination store with an unusable session layout in "
                   << config_path;
      result.failures.push_back(UserDataMigrationFailure::kSessionLayoutNormalizationFailed);
      return data_path;
    }
    DestinationCommitPlan plan;
    plan.kind = "adopted";
    plan.breadcrumb_timing = 0;
    plan.merge_required_files = true;
    plan.breadcrumb_source = data_path;
    return CommitExistingStore(data_path, config_path, plan,
                               "Adopted sentinel-less destination store in ",
                               "Failed to adopt destination store in ", result);
  }

  return MigrateStore(data_path, config_path, sentinel_damaged, result);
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
  const base::FilePath selected = DecideUserConfigPath(data_path, candidate, result);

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
