// Copyright Orvo Studio authors.
#ifndef STREAMCORE_RESTORE_CONTEXT_H_
#define STREAMCORE_RESTORE_CONTEXT_H_

// One restore pass of a session: collects the errors the restored objects
// report, and guards against a crash while restoring through checkpoints kept
// in "restore.json" (see CrashMonitor). The session store creates the
// context, hands a reference to every object it restores, and learns the
// collected errors through the completion callback once the last reference
// is released.
//
// Guarantees: the completion callback runs exactly once, with every error
// logged before the last reference went, in the order they were admitted;
// "restore.json" is deleted right after it (the pass ended without a crash).
// Threading: reference counting and LogError() are safe on any thread. The
// checkpoint and query operations belong to the main thread. The completion
// callback runs on the thread that drops the last reference, under the
// context's lock, so it must not call back into the context.
// Ownership: shared by its references; owns its crash monitor.
//
//   scoped_refptr<RestoreContext> context = RestoreContext::Create(
//       base::BindOnce(&SessionStore::OnRestored, weak_this));
//   if (context->CompareAndCommitCheckpoint(scene_id)) {
//     context->LogError(skipped_error);  // "Crash Recovery: Scene Skipped"
//   } else {
//     scene->restoreFrom(data, context);
//   }

#include <vector>

#include "base/functional/callback.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/unguessable_token.h"
#include "streamcore/error.h"

namespace streamcore {

class RestoreContext : public base::RefCountedThreadSafe<RestoreContext> {
 public:
  using CompletionCallback = base::OnceCallback<void(std::vector<Error>)>;

  // Reads "restore.json" at once; the context comes with the one reference
  // its creator holds.
  static scoped_refptr<RestoreContext> Create(CompletionCallback on_complete);

  RestoreContext(const RestoreContext&) = delete;
  RestoreContext& operator=(const RestoreContext&) = delete;

  // Adds `error` to the pass; any thread.
  virtual void LogError(Error error) = 0;
  // True when this pass is the first after a crash during a restore.
  virtual bool InCrashRecovery() const = 0;
  // Records `token` as the current checkpoint; true when the crashed run
  // stopped at this very checkpoint, so the caller skips that object.
  virtual bool CompareAndCommitCheckpoint(base::UnguessableToken token) = 0;
  // True when the previous recovery attempt crashed too, or its record is
  // unusable: the session should start fresh.
  virtual bool NeedsFreshSession() const = 0;

 protected:
  friend class base::RefCountedThreadSafe<RestoreContext>;
  RestoreContext() = default;
  virtual ~RestoreContext() = default;
};

}  // namespace streamcore

#endif  // STREAMCORE_RESTORE_CONTEXT_H_
