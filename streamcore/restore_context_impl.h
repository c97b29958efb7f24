// Copyright Orvo Studio authors.
#ifndef STREAMCORE_RESTORE_CONTEXT_IMPL_H_
#define STREAMCORE_RESTORE_CONTEXT_IMPL_H_

// The restore context made by RestoreContext::Create(): its checkpoints and
// queries go to a CrashMonitor, its errors to a list under a lock. Releasing
// the last reference runs the completion callback with the list and then
// ends the crash monitor, which deletes "restore.json".
//
// Threading and ownership: as RestoreContext; owns the crash monitor.

#include <memory>
#include <vector>

#include "base/synchronization/lock.h"
#include "streamcore/crash_monitor.h"
#include "streamcore/restore_context.h"

namespace streamcore {

class RestoreContextImpl : public RestoreContext {
 public:
  RestoreContextImpl(std::unique_ptr<CrashMonitor> crash_monitor, CompletionCallback on_complete);

  void LogError(Error error) override;
  bool InCrashRecovery() const override;
  bool CompareAndCommitCheckpoint(base::UnguessableToken token) override;
  bool NeedsFreshSession() const override;

 private:
  ~RestoreContextImpl() override;

  // Declared first so it is destroyed last: the file goes only after the
  // callback has seen the errors.
  std::unique_ptr<CrashMonitor> crash_monitor_;
  base::Lock lock_;
  CompletionCallback on_complete_;  // Guarded by lock_.
  std::vector<Error> errors_;  // Guarded by lock_.
};

}  // namespace streamcore

#endif  // STREAMCORE_RESTORE_CONTEXT_IMPL_H_
