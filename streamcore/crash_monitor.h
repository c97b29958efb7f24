// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CRASH_MONITOR_H_
#define STREAMCORE_CRASH_MONITOR_H_

// Keeps "restore.json" in the data directory for the length of one restore
// pass, so that a crash while restoring is noticed at the next start and the
// object that crashed is skipped instead of crashing every start.
//
// The file holds "count" (0 for a pass after a clean start, 1 for the recovery
// attempt after a crash) and "current" (the last checkpoint token). Creating
// a monitor reads the file; finding one means the previous run crashed during
// a restore. Every checkpoint rewrites it; destroying the monitor (the pass
// ended) deletes it.
//
// Guarantees: the file is replaced atomically, so a crash while it is being
// written leaves the previous checkpoint intact rather than a torn file that
// would force a fresh session. Unreadable or malformed files never stop the
// process: they mean crash recovery with a fresh session required. Write
// failures are logged and the pass continues unprotected. Keys of an existing
// file that are not ours are written back unchanged.
// Limits: monitors whose lifetimes overlap share the one file; the first to
// go deletes it.
//
// Threading: made, used and destroyed on one sequence (the main thread);
// its file work blocks.

#include <optional>

#include "base/files/file_path.h"
#include "base/unguessable_token.h"
#include "base/values.h"

namespace streamcore {

class CrashMonitor {
 public:
  // Reads "restore.json" in Platform::GetDataPath().
  CrashMonitor();
  CrashMonitor(const CrashMonitor&) = delete;
  CrashMonitor& operator=(const CrashMonitor&) = delete;
  // Deletes "restore.json": the pass ended without crashing.
  ~CrashMonitor();

  // True when this pass follows a crash during a restore (never with
  // --disable-crash-recovery).
  bool InCrashRecovery() const;
  // True when the recovery attempt itself crashed, or the record of the crash
  // is unusable; meaningful only when InCrashRecovery().
  bool IsFreshSessionRequired() const;
  // Records `token` as the checkpoint reached and answers whether the crashed
  // run stopped at this very checkpoint (so its object should be skipped).
  bool CompareAndCommitCheckpoint(const base::UnguessableToken& token);

 private:
  bool fresh_session_required_ = false;
  bool in_crash_recovery_ = false;
  const base::FilePath path_;
  std::optional<base::UnguessableToken> crashed_checkpoint_;
  base::Value::Dict stamp_;
};

}  // namespace streamcore

#endif  // STREAMCORE_CRASH_MONITOR_H_
