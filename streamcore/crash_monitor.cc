// Copyright Orvo Studio authors.
#include "streamcore/crash_monitor.h"

#include <string>

#include "base/command_line.h"
#include "base/files/file_util.h"
#include "base/files/important_file_writer.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/json/values_util.h"
#include "base/logging.h"
#include "streamcore/platform.h"

namespace streamcore {

namespace {

constexpr char kRestoreFileName[] = "restore.json";
constexpr char kCountKey[] = "count";
constexpr char kCurrentKey[] = "current";
// Lets a developer restore a session that crashes without anything being
// skipped; the file is still kept so the behaviour of the file is unchanged.
constexpr char kDisableCrashRecovery[] = "disable-crash-recovery";
constexpr size_t kMaxJsonDepth = 200;

bool CrashRecoveryDisabled() {
  return base::CommandLine::ForCurrentProcess()->HasSwitch(kDisableCrashRecovery);
}

}  // namespace

CrashMonitor::CrashMonitor() : path_(Platform::GetDataPath().Append(kRestoreFileName)) {
  if (!base::PathExists(path_)) {
    stamp_.Set(kCountKey, 0);
    return;
  }
  in_crash_recovery_ = true;

  std::string contents;
  if (!base::ReadFileToString(path_, &contents)) {
    LOG(WARNING) << "Failed to read restore context crash info!";
    fresh_session_required_ = true;
    return;
  }
  std::optional<base::Value> value = base::JSONReader::Read(contents);
  if (!value || !value->is_dict()) {
    LOG(WARNING) << "Failed to deserialize restore context crash info!";
    fresh_session_required_ = true;
    return;
  }
  stamp_ = std::move(*value).TakeDict();

  std::optional<base::UnguessableToken> current =
      base::ValueToUnguessableToken(stamp_.Find(kCurrentKey));
  if (!current) {
    fresh_session_required_ = true;
    return;
  }
  crashed_checkpoint_ = *current;

  // Only a crash of a first pass earns a recovery attempt; a crash of the
  // recovery attempt (or a count we did not write) means the session itself
  // is the problem.
  std::optional<int> count = stamp_.FindInt(kCountKey);
  if (count == 0)
    stamp_.Set(kCountKey, 1);
  else
    fresh_session_required_ = true;
}

CrashMonitor::~CrashMonitor() {
  base::DeleteFile(path_);
}

bool CrashMonitor::InCrashRecovery() const {
  return !CrashRecoveryDisabled() && in_crash_recovery_;
}

bool CrashMonitor::IsFreshSessionRequired() const {
  return fresh_session_required_;
}

bool CrashMonitor::CompareAndCommitCheckpoint(const base::UnguessableToken& token) {
  stamp_.Set(kCurrentKey, base::UnguessableTokenToValue(token));

  std::string text;
  if (!base::JSONWriter::Write(stamp_, &text, kMaxJsonDepth)) {
    LOG(WARNING) << "Failed to serialize restore context crash info!";
    text = "{}";
  }
  // Atomic: a crash in the middle of a plain write would leave a torn file,
  // which the next start could only read as "start a fresh session", losing
  // the checkpoint that lets it skip just the object that crashed.
  if (!base::ImportantFileWriter::WriteFileAtomically(path_, text))
    LOG(WARNING) << "Failed to write restore context crash log!";

  if (CrashRecoveryDisabled() || !in_crash_recovery_ || !crashed_checkpoint_)
    return false;
  return *crashed_checkpoint_ == token;
}

}  // namespace streamcore
