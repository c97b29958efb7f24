// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_PERSISTENT_PREF_STORE_H_
#define COMPONENTS_PREFS_PERSISTENT_PREF_STORE_H_

#include "base/functional/callback.h"
#include "components/prefs/writeable_pref_store.h"

// A writeable store that keeps its values somewhere that outlives the
// process (a file). It reads once, at ReadPrefs(), and writes changes in the
// background.
//
// Threading and ownership as PrefStore.
class PersistentPrefStore : public WriteablePrefStore {
 public:
  // What the initial read found. The numbers are stable: they are recorded.
  enum PrefReadError {
    PREF_READ_ERROR_NONE = 0,
    // The file is not valid JSON.
    PREF_READ_ERROR_JSON_PARSE = 1,
    // The file is JSON, but not an object.
    PREF_READ_ERROR_JSON_TYPE = 2,
    PREF_READ_ERROR_ACCESS_DENIED = 3,
    PREF_READ_ERROR_FILE_OTHER = 4,
    PREF_READ_ERROR_FILE_LOCKED = 5,
    // There was no file: a first run.
    PREF_READ_ERROR_NO_FILE = 6,
    // As JSON_PARSE, and an earlier bad file had been set aside already.
    PREF_READ_ERROR_JSON_REPEAT = 7,
    PREF_READ_ERROR_FILE_NOT_SPECIFIED = 9,
    PREF_READ_ERROR_MAX_ENUM
  };

  PersistentPrefStore() = default;

  // The result of the initial read; PREF_READ_ERROR_NONE before it.
  virtual PrefReadError GetReadError() const = 0;

  // Whether changes are kept in memory only (the store was opened read-only,
  // or writing would destroy a file it could not read).
  virtual bool ReadOnly() const = 0;

  // Reads the values synchronously, on the calling sequence, and tells the
  // observers that initialisation completed.
  virtual PrefReadError ReadPrefs() = 0;

  // Starts any write that is waiting for its batching delay (lossy changes
  // included). `reply_callback` then runs on this sequence, and
  // `synchronous_done_callback` on the file sequence, once that write (or,
  // when nothing was waiting, every earlier write) is done.
  virtual void CommitPendingWrite(
      base::OnceClosure reply_callback = base::OnceClosure(),
      base::OnceClosure synchronous_done_callback = base::OnceClosure()) = 0;

  // Schedules a write for lossy changes that are waiting (see
  // WriteablePrefStore::LOSSY_PREF_WRITE_FLAG).
  virtual void SchedulePendingLossyWrites() = 0;

 protected:
  ~PersistentPrefStore() override = default;
};

#endif  // COMPONENTS_PREFS_PERSISTENT_PREF_STORE_H_
