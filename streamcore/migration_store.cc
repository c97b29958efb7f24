// Copyright Orvo Studio authors.
#include "streamcore/migration_store.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <atomic>
#include <memory>
#include <utility>

#include "base/files/file.h"
#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/files/important_file_writer.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/logging.h"
#include "base/posix/eintr_wrapper.h"
#include "base/strings/stringprintf.h"
#include "base/values.h"
#include "streamcore/path_identity.h"

namespace streamcore {

namespace {

constexpr int kSentinelSchemaVersion = 1;
constexpr int kHistoryVersion = 2;
constexpr int kHashBlockSize = 65536;

// Names of the migration's own temporary files and staging directories:
// only the migration makes them, so a later start may remove any it finds.
constexpr char kTemporaryPrefix[] = ".orvo-migration-";

std::atomic<MigrationStepHook> g_step_hook{nullptr};

bool CreateTemporaryFileBeside(const base::FilePath& dir, base::FilePath* path) {
  std::string buffer = dir.Append(std::string(kTemporaryPrefix) + "XXXXXX").value();
  // mkostemp creates the file with mode 0600 and O_EXCL.
  const int fd = HANDLE_EINTR(mkostemp(buffer.data(), O_CLOEXEC));
  if (fd < 0)
    return false;
  close(fd);
  *path = base::FilePath(buffer);
  return true;
}

// Whether anything, a dangling link included, holds the name.
bool Occupied(const base::FilePath& path) {
  struct stat info;
  return lstat(path.value().c_str(), &info) == 0;
}

bool IsRegularFile(const base::FilePath& path) {
  return base::PathExists(path) && !base::DirectoryExists(path);
}

// rename(2) that fails instead of replacing what holds the target name: an
// archive or a staged directory must never land on a file that appeared
// there, and rename(2) would silently replace a file or an empty directory.
bool MoveWithoutReplacing(const base::FilePath& from, const base::FilePath& to) {
  if (renameat2(AT_FDCWD, from.value().c_str(), AT_FDCWD, to.value().c_str(), RENAME_NOREPLACE) ==
      0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS)
    return false;
  // File systems without RENAME_NOREPLACE: the process singleton keeps other
  // writers out, so checking first is enough there.
  if (Occupied(to)) {
    errno = EEXIST;
    return false;
  }
  return rename(from.value().c_str(), to.value().c_str()) == 0;
}

// Flushes a file's data, or a directory's entries, to the disk.
bool FlushPath(const base::FilePath& path) {
  const int fd = HANDLE_EINTR(open(path.value().c_str(), O_RDONLY | O_CLOEXEC));
  if (fd < 0)
    return false;
  const bool flushed = HANDLE_EINTR(fsync(fd)) == 0;
  close(fd);
  return flushed;
}

// A rename is durable only once its directory is on disk.
void FlushDirectory(const base::FilePath& dir) {
  if (!FlushPath(dir))
    PLOG(WARNING) << "Failed to flush migration directory " << dir;
}

enum class TimeFormat {
  kRecord,    // "2025-01-02T03:04:05.006Z", in the sentinel and the history.
  kFileName,  // "20250102-030405.006": no ':', which some file systems refuse.
};

std::string FormatUtcTime(base::Time time, TimeFormat format = TimeFormat::kRecord) {
  base::Time::Exploded parts;
  time.UTCExplode(&parts);
  return base::StringPrintf(format == TimeFormat::kRecord ? "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ"
                                                          : "%04d%02d%02d-%02d%02d%02d.%03d",
                            parts.year, parts.month, parts.day_of_month, parts.hour, parts.minute,
                            parts.second, parts.millisecond);
}

// Makes the directory `path` goes into; false, logged, when it cannot.
// `what`: what `path` is, for the log.
bool EnsureParentDirectory(const base::FilePath& path, std::string_view what) {
  const base::FilePath parent = path.DirName();
  if (!parent.empty() && EnsureDirectoryExists(parent))
    return true;
  LOG(ERROR) << "Failed to create parent directory for " << what << ": " << path;
  return false;
}

// Moves `target` aside (see MovePathToBackupIfExists); false, logged, when
// it cannot. `state`: why it goes ("stale" or "existing"), for the log.
bool ArchiveTarget(const base::FilePath& target, std::string_view state) {
  if (MovePathToBackupIfExists(target))
    return true;
  LOG(ERROR) << "Failed to archive " << state << " migration target: " << target;
  return false;
}

// The regular files below `dir`, relative to it; links are left out, as one
// may point anywhere outside the store. False, logged, when the relative
// path of one could not be made (that one is left out too).
bool ListRegularFilesBelow(const base::FilePath& dir, std::vector<base::FilePath>* relatives) {
  bool ok = true;
  base::FileEnumerator files(dir, /*recursive=*/true,
                             base::FileEnumerator::FILES | base::FileEnumerator::SHOW_SYM_LINKS,
                             "*");
  for (base::FilePath file = files.Next(); !file.empty(); file = files.Next()) {
    if (!S_ISREG(files.GetInfo().stat().st_mode))
      continue;
    base::FilePath relative;
    if (!dir.AppendRelativePath(file, &relative)) {
      LOG(ERROR) << "Failed to compute backups relative path for: " << file;
      ok = false;
      continue;
    }
    relatives->push_back(relative);
  }
  return ok;
}

// Whether a path recorded in the sentinel names the same place as `current`.
bool RecordedPathMatches(const std::string& recorded, const base::FilePath& current) {
  const std::optional<PathIdentity> recorded_identity = GetPathIdentity(base::FilePath(recorded));
  const std::optional<PathIdentity> current_identity = GetPathIdentity(current);
  return recorded_identity && current_identity &&
         PathStringsMatch(recorded_identity->canonical, current_identity->canonical);
}

// Copies the backup files below `source_dir` that `target_dir` lacks; never
// replaces one. False when any of them could not be copied.
bool MergeBackups(const base::FilePath& config_dir,
                  const base::FilePath& source_dir,
                  const base::FilePath& target_dir,
                  CopiedPaths& copied) {
  std::vector<base::FilePath> relatives;
  bool ok = ListRegularFilesBelow(source_dir, &relatives);
  for (const base::FilePath& relative : relatives) {
    const base::FilePath target = target_dir.Append(relative);
    if (Occupied(target))
      continue;
    if (HasLinkBelow(config_dir, target)) {
      LOG(WARNING) << "Refusing to merge backup through a symbolic link: " << target;
      ok = false;
      continue;
    }
    if (CopyFileForMigration(source_dir.Append(relative), target, /*verify=*/false))
      copied.insert(target);
    else
      ok = false;
  }
  return ok;
}

}  // namespace

void SetMigrationStepHookForTesting(MigrationStepHook hook) {
  g_step_hook.store(hook);
}

void PassMigrationStep(MigrationStep step, const base::FilePath& path) {
  if (MigrationStepHook hook = g_step_hook.load())
    hook(step, path);
}

void RemoveStaleMigrationTemporaries(const base::FilePath& config_dir) {
  const base::FilePath places[] = {config_dir, config_dir.Append(kSessionDirName),
                                   config_dir.Append(kBackupsName)};
  for (const base::FilePath& place : places) {
    if (base::IsLink(place) || !base::DirectoryExists(place))
      continue;
    // Only the backups are a tree; the other two hold their files directly.
    const bool recursive = place == config_dir.Append(kBackupsName);
    std::vector<base::FilePath> stale;
    base::FileEnumerator entries(place, recursive,
                                 base::FileEnumerator::FILES | base::FileEnumerator::DIRECTORIES |
                                     base::FileEnumerator::SHOW_SYM_LINKS,
                                 std::string(kTemporaryPrefix) + "*",
                                 base::FileEnumerator::FolderSearchPolicy::ALL);
    for (base::FilePath entry = entries.Next(); !entry.empty(); entry = entries.Next())
      stale.push_back(entry);
    for (const base::FilePath& entry : stale) {
      if (!base::DeletePathRecursively(entry))
        LOG(WARNING) << "Failed to remove stale migration temporary: " << entry;
    }
  }
}

bool EnsureDirectoryExists(const base::FilePath& path) {
  if (path.empty())
    return false;
  if (base::PathExists(path))
    return base::DirectoryExists(path);
  return base::CreateDirectory(path);
}

bool HasPrefsOrSession(const base::FilePath& dir) {
  return IsRegularFile(dir.Append(kPreferencesName)) ||
         IsRegularFile(dir.Append(kSessionDirName).Append(kSessionName)) ||
         IsRegularFile(dir.Append(kSessionName));
}

bool HasLinkBelow(const base::FilePath& root, const base::FilePath& path) {
  for (base::FilePath dir = path.DirName(); root.IsParent(dir); dir = dir.DirName()) {
    if (base::IsLink(dir))
      return true;
  }
  return false;
}

bool EnsureUsableSessionLayout(const base::FilePath& dir) {
  const base::FilePath nested = dir.Append(kSessionDirName).Append(kSessionName);
  const base::FilePath flat = dir.Append(kSessionName);
  if (IsRegularFile(nested))
    return true;
  if (!base::PathExists(flat) || base::DirectoryExists(flat))
    return true;
  const bool moved = !HasLinkBelow(dir, nested) && EnsureDirectoryExists(nested.DirName()) &&
                     MoveWithoutReplacing(flat, nested);
  if (!moved) {
    LOG(WARNING) << "Failed to normalize session layout in " << dir;
    return false;
  }
  FlushDirectory(nested.DirName());
  FlushDirectory(dir);
  return true;
}

MigrationSentinelState GetMigrationSentinelState(const base::FilePath& data_dir,
                                                 const base::FilePath& config_dir) {
  const base::FilePath sentinel = config_dir.Append(kMigrationSentinelName);
  if (!base::PathExists(sentinel))
    return MigrationSentinelState::kNone;
  std::string text;
  if (!base::ReadFileToString(sentinel, &text)) {
    LOG(WARNING) << "Failed to read migration sentinel: " << sentinel;
    return MigrationSentinelState::kUnreadable;
  }
  const std::optional<base::Value::Dict> contents = base::JSONReader::ReadDict(text);
  if (!contents) {
    LOG(WARNING) << "Invalid migration sentinel contents: " << sentinel;
    return MigrationSentinelState::kInvalid;
  }

  const std::optional<int> schema_version = contents->FindInt("schema_version");
  const std::string* recorded_data = contents->FindString("data_path");
  const std::string* recorded_documents = contents->FindString("documents_path");

  bool data_matches = recorded_data && RecordedPathMatches(*recorded_data, data_dir);
  if (recorded_data && !data_matches &&
      MsixPackageFamilyEquivalent(*recorded_data, GetCanonicalPath(data_dir).value())) {
    LOG(WARNING) << "Migration sentinel data path accepted by MSIX package-family equivalence";
    data_matches = true;
  }
  const bool documents_match =
      recorded_documents && RecordedPathMatches(*recorded_documents, config_dir);
  if (schema_version != kSentinelSchemaVersion || !data_matches || !documents_match) {
    LOG(WARNING) << "Migration sentinel disagrees with current paths: " << sentinel;
    return MigrationSentinelState::kInvalid;
  }
  return MigrationSentinelState::kValid;
}

base::FilePath GetAvailableArchivePath(const base::FilePath& path, base::Time now) {
  const base::FilePath plain = path.InsertBeforeExtensionASCII(".bak");
  if (!Occupied(plain))
    return plain;
  const base::FilePath stamped =
      path.InsertBeforeExtensionASCII("." + FormatUtcTime(now, TimeFormat::kFileName) + ".bak");
  if (Occupied(stamped)) {
    LOG(ERROR) << "Timestamped migration archive destination already exists: " << stamped;
    return base::FilePath();
  }
  return stamped;
}

bool MovePathToBackupIfExists(const base::FilePath& path) {
  if (!Occupied(path))
    return true;
  const base::FilePath target = GetAvailableArchivePath(path);
  if (target.empty())
    return false;
  if (!EnsureParentDirectory(target, "archive path"))
    return false;
  if (!MoveWithoutReplacing(path, target)) {
    PLOG(ERROR) << "Failed to move existing migration target " << path << " to " << target;
    return false;
  }
  FlushDirectory(target.DirName());
  return true;
}

std::optional<std::string> HashFile(const base::FilePath& path) {
  base::File file(path, base::File::FLAG_OPEN | base::File::FLAG_READ);
  if (!file.IsValid())
    return std::nullopt;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
    return std::nullopt;
  std::vector<char> block(kHashBlockSize);
  for (;;) {
    const int read = file.ReadAtCurrentPos(block.data(), kHashBlockSize);
    if (read < 0)
      return std::nullopt;
    if (read == 0)
      break;
    if (EVP_DigestUpdate(context.get(), block.data(), static_cast<size_t>(read)) != 1)
      return std::nullopt;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_size = 0;
  if (EVP_DigestFinal_ex(context.get(), digest, &digest_size) != 1)
    return std::nullopt;
  std::string hex;
  hex.reserve(digest_size * 2);
  for (unsigned int i = 0; i < digest_size; ++i)
    hex += base::StringPrintf("%02x", digest[i]);
  return hex;
}

bool CopyFileForMigration(const base::FilePath& source, const base::FilePath& target, bool verify) {
  if (base::DirectoryExists(source)) {
    LOG(ERROR) << "Expected file source but found directory: " << source;
    return false;
  }
  std::optional<std::string> source_digest;
  if (verify) {
    source_digest = HashFile(source);
    if (!source_digest) {
      LOG(ERROR) << "Failed to hash source file: " << source;
      return false;
    }
  }
  if (PathsReferToSameLocation(source, target))
    return true;
  if (base::DirectoryExists(target) && !base::DeletePathRecursively(target)) {
    LOG(ERROR) << "Failed to remove directory at migration target: " << target;
    return false;
  }
  if (!EnsureParentDirectory(target, "migration target"))
    return false;
  const base::FilePath parent = target.DirName();
  base::FilePath temporary;
  if (!CreateTemporaryFileBeside(parent, &temporary)) {
    LOG(ERROR) << "Failed to create temporary migration file in " << parent;
    return false;
  }
  // The copy reaches the disk before it can take the target's name: after a
  // crash the target is either absent or whole, never a truncated file that
  // a later start would take for the user's.
  if (!base::CopyFile(source, temporary) || !FlushPath(temporary)) {
    PLOG(ERROR) << "Failed to copy " << source << " to temporary file " << temporary;
    base::DeleteFile(temporary);
    return false;
  }
  PassMigrationStep(MigrationStep::kCopyWritten, temporary);
  if (verify) {
    const std::optional<std::string> copy_digest = HashFile(temporary);
    if (!copy_digest) {
      LOG(ERROR) << "Failed to hash temporary migration file: " << temporary;
      base::DeleteFile(temporary);
      return false;
    }
    if (*copy_digest != *source_digest) {
      LOG(ERROR) << "Migration validation failed for " << source;
      base::DeleteFile(temporary);
      return false;
    }
  }
  base::File::Error error = base::File::FILE_OK;
  if (!base::ReplaceFile(temporary, target, &error)) {
    LOG(ERROR) << "Failed to atomically replace migration target " << target
               << " error=" << static_cast<int>(error);
    base::DeleteFile(temporary);
    return false;
  }
  FlushDirectory(parent);
  return true;
}

bool MigrateFileTarget(const std::vector<base::FilePath>& candidates,
                       const base::FilePath& target,
                       CopiedPaths& copied) {
  base::FilePath source;
  for (const base::FilePath& candidate : candidates) {
    if (!candidate.empty() && base::PathExists(candidate)) {
      source = candidate;
      break;
    }
  }
  if (source.empty())
    return ArchiveTarget(target, "stale");
  if (PathsReferToSameLocation(source, target))
    return true;
  if (!ArchiveTarget(target, "existing"))
    return false;
  PassMigrationStep(MigrationStep::kTargetArchived, target);
  if (!CopyFileForMigration(source, target, /*verify=*/true))
    return false;
  copied.insert(target);
  return true;
}

bool MigrateBackupsTarget(const base::FilePath& source_dir,
                          const base::FilePath& target_dir,
                          CopiedPaths& copied) {
  if (PathsReferToSameLocation(source_dir, target_dir))
    return true;
  if (!base::PathExists(source_dir))
    return ArchiveTarget(target_dir, "stale");
  if (!base::DirectoryExists(source_dir)) {
    LOG(ERROR) << "Expected backups source directory but found file: " << source_dir;
    return false;
  }
  if (!ArchiveTarget(target_dir, "existing"))
    return false;

  // A fresh directory made in one step (mkdtemp), beside the target so the
  // final rename stays on one file system.
  const base::FilePath parent = target_dir.DirName();
  base::FilePath staging;
  if (parent.empty() || !EnsureDirectoryExists(parent) ||
      !base::CreateTemporaryDirInDir(parent, kTemporaryPrefix, &staging)) {
    LOG(ERROR) << "Failed to create temporary migration directory in " << parent;
    return false;
  }

  std::vector<base::FilePath> relatives;
  if (!ListRegularFilesBelow(source_dir, &relatives)) {
    base::DeletePathRecursively(staging);
    return false;
  }
  for (const base::FilePath& relative : relatives) {
    if (!CopyFileForMigration(source_dir.Append(relative), staging.Append(relative),
                              /*verify=*/false)) {
      base::DeletePathRecursively(staging);
      return false;
    }
  }
  PassMigrationStep(MigrationStep::kBackupsStaged, staging);

  if (!ReplaceDirectoryFromTemp(staging, target_dir)) {
    base::DeletePathRecursively(staging);
    return false;
  }
  copied.insert(target_dir);
  return true;
}

bool ReplaceDirectoryFromTemp(const base::FilePath& staging, const base::FilePath& target) {
  if (Occupied(target) && !base::DeletePathRecursively(target)) {
    LOG(ERROR) << "Failed to remove existing migration directory target: " << target;
    return false;
  }
  if (!EnsureParentDirectory(target, "migration target"))
    return false;
  const base::FilePath parent = target.DirName();
  if (!MoveWithoutReplacing(staging, target)) {
    PLOG(ERROR) << "Failed to move staged migration directory into place: " << target;
    return false;
  }
  FlushDirectory(parent);
  return true;
}

void DeleteCopiedPaths(const CopiedPaths& copied) {
  for (const base::FilePath& path : copied) {
    if (Occupied(path) && !base::DeletePathRecursively(path))
      LOG(WARNING) << "Failed to remove copied migration path after failure: " << path;
  }
}

bool WriteFileAtomically(const base::FilePath& path, std::string_view text) {
  const base::FilePath parent = path.DirName();
  if (parent.empty() || !EnsureDirectoryExists(parent))
    return false;
  return base::ImportantFileWriter::WriteFileAtomically(path, text);
}

void WriteMigrationBreadcrumb(const base::FilePath& data_dir,
                              const base::FilePath& destination,
                              const base::FilePath& source,
                              std::string_view kind,
                              std::optional<bool> documents_under_onedrive) {
  const base::FilePath history_path = data_dir.Append(kMigrationHistoryName);
  base::Value::List history;
  std::string text;
  if (base::ReadFileToString(history_path, &text)) {
    if (std::optional<base::Value::Dict> contents = base::JSONReader::ReadDict(text)) {
      if (base::Value::List* list = contents->FindList("history"))
        history = std::move(*list);
    }
  }

  base::Value::Dict entry;
  entry.Set("migrated_to", GetCanonicalPath(destination).AsUTF8Unsafe());
  entry.Set("source", source.AsUTF8Unsafe());
  entry.Set("kind", kind);
  entry.Set("completed_at", FormatUtcTime(base::Time::Now()));
  if (documents_under_onedrive)
    entry.Set("documents_under_onedrive", *documents_under_onedrive);

  // A repeated commit of the same move refreshes its entry instead of
  // growing the history at every start.
  bool replaced = false;
  if (!history.empty() && history.back().is_dict()) {
    const base::Value::Dict& last = history.back().GetDict();
    const auto same = [&](std::string_view key) {
      const std::string* a = last.FindString(key);
      const std::string* b = entry.FindString(key);
      return a && b && *a == *b;
    };
    if (same("kind") && same("migrated_to") && same("source")) {
      history.back() = base::Value(std::move(entry));
      replaced = true;
    }
  }
  if (!replaced)
    history.Append(std::move(entry));

  base::Value::Dict contents;
  contents.Set("version", kHistoryVersion);
  contents.Set("history", std::move(history));
  std::string json;
  if (!base::JSONWriter::WriteWithOptions(contents, base::JSONWriter::OPTIONS_PRETTY_PRINT,
                                          &json) ||
      !WriteFileAtomically(history_path, json)) {
    LOG(WARNING) << "Failed to write migration breadcrumb in " << data_dir;
  }
}

DestinationCommitResult CommitDestinationStore(const DestinationCommitPlan& plan,
                                               const base::FilePath& data_dir,
                                               const base::FilePath& source_dir,
                                               const base::FilePath& config_dir,
                                               CopiedPaths& copied) {
  DestinationCommitResult result;
  if (plan.merge_required_files) {
    bool required_failed = false;
    if (base::PathExists(source_dir) && !base::DirectoryExists(source_dir)) {
      LOG(WARNING) << "Expected merge source directory but found file: " << source_dir;
    } else if (base::PathExists(source_dir)) {
      const base::FilePath prefs_target = config_dir.Append(kPreferencesName);
      const base::FilePath prefs_source = source_dir.Append(kPreferencesName);
      if (!base::PathExists(prefs_target) && IsRegularFile(prefs_source)) {
        if (CopyFileForMigration(prefs_source, prefs_target, /*verify=*/true))
          copied.insert(prefs_target);
        else
          required_failed = true;
      }

      const base::FilePath session_target = config_dir.Append(kSessionDirName).Append(kSessionName);
      if (!base::PathExists(session_target)) {
        base::FilePath session_source = source_dir.Append(kSessionDirName).Append(kSessionName);
        if (!IsRegularFile(session_source))
          session_source = source_dir.Append(kSessionName);
        if (IsRegularFile(session_source)) {
          if (HasLinkBelow(config_dir, session_target)) {
            LOG(WARNING) << "Refusing to merge the session through a symbolic link: "
                         << session_target;
            required_failed = true;
          } else if (CopyFileForMigration(session_source, session_target, /*verify=*/true)) {
            copied.insert(session_target);
          } else {
            required_failed = true;
          }
        }
      }

      const base::FilePath backups_source = source_dir.Append(kBackupsName);
      if (base::PathExists(backups_source)) {
        if (!base::DirectoryExists(backups_source)) {
          LOG(WARNING) << "Expected merge source directory but found file: " << backups_source;
          result.backups_failed = true;
        } else if (!MergeBackups(config_dir, backups_source, config_dir.Append(kBackupsName),
                                 copied)) {
          result.backups_failed = true;
        }
      }
    }
    PassMigrationStep(MigrationStep::kRequiredFilesMerged, config_dir);
    if (result.backups_failed) {
      LOG(WARNING) << "Failed to merge source backups while " << plan.kind
                   << " destination store in " << config_dir;
    }
    if (required_failed) {
      LOG(WARNING) << "Required-file merge failed while " << plan.kind << " destination store in "
                   << config_dir;
      result.failure = UserDataMigrationFailure::kRequiredFilesMergeFailed;
      return result;
    }
  }

  const bool backups_pending = plan.backups_pending.value_or(result.backups_failed);

  if (plan.breadcrumb_timing == 0) {
    WriteMigrationBreadcrumb(data_dir, config_dir, plan.breadcrumb_source, plan.kind,
                             plan.documents_under_onedrive);
    PassMigrationStep(MigrationStep::kHistoryWritten, data_dir);
  }

  const std::optional<PathIdentity> data_identity = GetPathIdentity(data_dir);
  const std::optional<PathIdentity> config_identity = GetPathIdentity(config_dir);
  bool written = false;
  if (data_identity && config_identity) {
    base::Value::Dict sentinel;
    sentinel.Set("schema_version", kSentinelSchemaVersion);
    sentinel.Set("data_path", data_identity->canonical.AsUTF8Unsafe());
    sentinel.Set("documents_path", config_identity->canonical.AsUTF8Unsafe());
    sentinel.Set("completed_at", FormatUtcTime(base::Time::Now()));
    if (backups_pending)
      sentinel.Set("backups_pending", true);
    std::string json;
    written = base::JSONWriter::WriteWithOptions(sentinel, base::JSONWriter::OPTIONS_PRETTY_PRINT,
                                                 &json) &&
              WriteFileAtomically(config_dir.Append(kMigrationSentinelName), json);
  }
  if (!written) {
    result.failure = UserDataMigrationFailure::kMigrationSentinelWriteFailed;
    return result;
  }
  PassMigrationStep(MigrationStep::kSentinelWritten, config_dir);

  if (plan.breadcrumb_timing == 1) {
    WriteMigrationBreadcrumb(data_dir, config_dir, plan.breadcrumb_source, plan.kind,
                             plan.documents_under_onedrive);
  }
  result.committed = true;
  return result;
}

}  // namespace streamcore
