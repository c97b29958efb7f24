// Copyright Orvo Studio authors.
#ifndef STREAMCORE_MIGRATION_STORE_H_
#define STREAMCORE_MIGRATION_STORE_H_

// The file operations under the user-data migration: the sentinel ".migrated"
// that marks a configuration directory as the committed home of the user's
// files, the history "migration.json" in the data directory, verified copies
// of single files, the copy of the backups directory through a staging
// directory, moving aside files that are about to be replaced, and the commit
// of a destination store.
//
// Guarantees:
// - Sources are only read. A destination file appears whole or not at all:
//   copies go to a temporary file beside the target, are flushed to disk and
//   renamed into place, and the directory is flushed after the rename, so a
//   crash or a full disk never leaves a half-written user file behind a
//   committed sentinel.
// - Nothing is overwritten that the operation does not name as its target:
//   archives and staged directories are renamed only onto free names, and a
//   file in the way is moved aside, never deleted (apart from a directory at
//   a copy's target and the target of ReplaceDirectoryFromTemp, which their
//   callers have already moved aside).
// - Symbolic links are never followed out of a store: backups are enumerated
//   as regular files only, and a store whose "default" or backups folders are
//   links is not written through (see the functions).
// - Each operation logs its own failure and reports it by its result; none
//   stops the process. Temporary files and staging directories are removed
//   on failure; what a run copied is undone by the caller (DeleteCopiedPaths).
//   Those of a start that died carry a name only the migration uses, and
//   the next start removes them (RemoveStaleMigrationTemporaries).
//
// Threading: the main thread during start-up, or any thread that may block
// on the disk; nothing here is safe against another process changing the
// same directories (the process singleton rules that out).

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_path.h"
#include "base/time/time.h"
#include "streamcore/user_data_migration.h"

namespace streamcore {

// File names of the stores, shared with the migration's decision.
inline constexpr char kMigrationSentinelName[] = ".migrated";
inline constexpr char kMigrationHistoryName[] = "migration.json";
inline constexpr char kPreferencesName[] = "prefs.json";
inline constexpr char kSessionDirName[] = "default";
inline constexpr char kSessionName[] = "session.json";
inline constexpr char kBackupsName[] = "backups";

enum class MigrationSentinelState { kNone, kValid, kInvalid, kUnreadable };

// The destination paths the current migration created, to undo them after a
// failure.
using CopiedPaths = std::set<base::FilePath>;

// The instructions for CommitDestinationStore.
struct DestinationCommitPlan {
  // "migrated", "adopted" or "self-healed": the history entry's kind.
  std::string kind;
  // 0: the history entry is written before the sentinel; 1: after it.
  int32_t breadcrumb_timing = 0;
  // Copy missing preferences, session and backup files from the source first.
  bool merge_required_files = false;
  // The history entry's "source".
  base::FilePath breadcrumb_source;
  // The sentinel's pending flag; absent: the backups merge decides.
  std::optional<bool> backups_pending;
  // Written to the history entry when present.
  std::optional<bool> documents_under_onedrive;
};

struct DestinationCommitResult {
  bool committed = false;
  // Merging the backups failed.
  bool backups_failed = false;
  // Present when not committed.
  std::optional<UserDataMigrationFailure> failure;
};

// Removes the temporary files and staging directories that a start which
// died while copying left in `config_dir`, its "default" folder and its
// backups tree; they carry a name only the migration uses. Never enters a
// link.
void RemoveStaleMigrationTemporaries(const base::FilePath& config_dir);

// True for an existing directory, or when creating it (with parents)
// succeeds; false for an empty path or something else in the way.
bool EnsureDirectoryExists(const base::FilePath& path);

// Whether "prefs.json", "default/session.json" or "session.json" in `dir`
// exists and is not a directory.
bool HasPrefsOrSession(const base::FilePath& dir);

// True when a directory between `root` (exclusive) and `path` (exclusive) is
// a symbolic link, that is when writing `path` would leave `root`.
bool HasLinkBelow(const base::FilePath& root, const base::FilePath& path);

// Moves a flat "session.json" in `dir` to "default/session.json" when the
// nested one is not a regular file. True when the nested layout is usable
// afterwards (or there is no flat file). Never replaces an existing entry
// and never writes through a "default" that is a link.
bool EnsureUsableSessionLayout(const base::FilePath& dir);

// The state of ".migrated" in `config_dir`, checked against the two
// directories of this run.
MigrationSentinelState GetMigrationSentinelState(const base::FilePath& data_dir,
                                                 const base::FilePath& config_dir);

// A free name beside `path` for moving it aside: "prefs.bak.json", else the
// UTC stamp of `now` ("prefs.20250102-030405.006.bak.json"); empty when both
// are taken.
base::FilePath GetAvailableArchivePath(const base::FilePath& path,
                                       base::Time now = base::Time::Now());

// Moves `path` (file, directory or link, not followed) to
// GetAvailableArchivePath(path). True when nothing is left at `path`.
bool MovePathToBackupIfExists(const base::FilePath& path);

// SHA-256 of the file's contents as lower-case hexadecimal; nullopt when it
// cannot be opened or read.
std::optional<std::string> HashFile(const base::FilePath& path);

// Copies one file onto `target` through a flushed temporary file and one
// rename; with `verify`, the copy's digest must equal the source's before it
// is put in place. A directory at `target` is deleted first.
bool CopyFileForMigration(const base::FilePath& source, const base::FilePath& target, bool verify);

// Copies the first existing candidate onto `target` (verified), moving an
// existing target aside first; without a candidate moves a stale target
// aside. A new copy is added to `copied`.
bool MigrateFileTarget(const std::vector<base::FilePath>& candidates,
                       const base::FilePath& target,
                       CopiedPaths& copied);

// Copies every regular file below `source_dir` into a staging directory
// beside `target_dir` and renames it into place, moving an existing
// `target_dir` aside first; without a source moves a stale target aside.
bool MigrateBackupsTarget(const base::FilePath& source_dir,
                          const base::FilePath& target_dir,
                          CopiedPaths& copied);

// Deletes an existing `target` and renames `staging` onto it.
bool ReplaceDirectoryFromTemp(const base::FilePath& staging, const base::FilePath& target);

// Deletes every existing path of `copied` (directories recursively); a
// failure is logged and the rest are still deleted.
void DeleteCopiedPaths(const CopiedPaths& copied);

// Creates the parent directory when missing and replaces `path` with `text`
// atomically (temporary file, flush, rename).
bool WriteFileAtomically(const base::FilePath& path, std::string_view text);

// Adds or refreshes the history entry in "migration.json" in `data_dir`.
// Best effort: a failure is logged only.
void WriteMigrationBreadcrumb(const base::FilePath& data_dir,
                              const base::FilePath& destination,
                              const base::FilePath& source,
                              std::string_view kind,
                              std::optional<bool> documents_under_onedrive);

// Makes `config_dir` the committed home of the user's files: merges missing
// files from `source_dir` when the plan says so, writes the history entry
// and the sentinel in the plan's order.
DestinationCommitResult CommitDestinationStore(const DestinationCommitPlan& plan,
                                               const base::FilePath& data_dir,
                                               const base::FilePath& source_dir,
                                               const base::FilePath& config_dir,
                                               CopiedPaths& copied);

// Points between the migration's writes at which a test may end the process
// as a crash there would, to check that the next start recovers.
enum class MigrationStep {
  kCopyWritten,          // A copy is in its temporary file (the path), not yet
                         // verified or in place.
  kTargetArchived,       // An existing target was moved aside, nothing copied yet.
  kPreferencesCopied,    // "prefs.json" is in place.
  kSessionCopied,        // The session is in place.
  kBackupsStaged,        // The backups are in the staging directory.
  kBackupsCopied,        // "backups" is in place.
  kRequiredFilesMerged,  // The commit's merge is done.
  kHistoryWritten,       // The history entry is written, the sentinel not yet.
  kSentinelWritten,      // The sentinel is written, a later history entry not yet.
};
// `path` is the file or directory the step concerns.
using MigrationStepHook = void (*)(MigrationStep step, const base::FilePath& path);
// Installs `hook` (null removes it), called as each step is passed.
void SetMigrationStepHookForTesting(MigrationStepHook hook);
// Called by the migration as it passes `step`.
void PassMigrationStep(MigrationStep step, const base::FilePath& path);

}  // namespace streamcore

#endif  // STREAMCORE_MIGRATION_STORE_H_
