// Copyright Orvo Studio authors.
#pragma once

// The session file, "default/session.json" in the configuration directory:
// {"version": 1, "session": {...}}, kept by a JSON preference store.
//
// Reads the file once, at construction; saves are debounced (0.6 s after the
// last request) and write the whole session dictionary, which `store` builds,
// through an atomic replace with mode 0600. A file that cannot be parsed is
// set aside by the store (kept beside it, never overwritten) and the
// registered defaults apply, an empty scene list; a file that cannot be read
// at all makes the store read-only for the run. shutdown() writes a save
// still waiting, so a change made just before quitting is not lost.
//
// Threading: main thread only (a sequence with a task runner); the file is
// written on the store's own sequence and `saved` runs back on this one.
// Ownership: owned by the session; `store` and `saved` must stay callable
// until shutdown() or destruction.
#include <memory>
#include <optional>

#include "base/files/file_path.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/timer/timer.h"
#include "base/values.h"

class JsonPrefStore;
class PrefService;

namespace Orvo {

class SessionStorage
{
public:
    using StoreCallback = base::RepeatingCallback<void(base::Value::Dict&)>;

    static constexpr int kFileVersion = 1;

    // `saved` runs after each save that reached the file.
    SessionStorage(const base::FilePath& path, StoreCallback store, base::RepeatingClosure saved);
    SessionStorage(const SessionStorage&) = delete;
    SessionStorage& operator=(const SessionStorage&) = delete;
    ~SessionStorage();

    // "default/session.json" of the configuration directory.
    static base::FilePath defaultSessionFilePath();

    // No file existed when the store was opened.
    bool createdNewSessionStore() const { return m_createdNew; }
    // Where an unusable file was moved; empty when none was.
    base::FilePath setAsidePath() const;

    // Restarts the save delay; nothing after shutdown().
    void requestStoreSession();
    // Saves now; nothing after shutdown().
    void storeSession();
    // Copies the session file as it is on disk to `destination` (replacing a
    // file there), or, without one, to "session.recover-<local time>.json"
    // in the configuration directory. False when the copy failed.
    static bool backupCrashSession(std::optional<base::FilePath> destination);

    // A copy of the stored session dictionary.
    base::Value::Dict getCurrentRestoreDict() const;

    // Writes a requested save that has not run yet, then stops saving.
    void shutdown();

private:
    void onSaveFinished(bool success);

    const StoreCallback m_store;
    const base::RepeatingClosure m_saved;
    std::unique_ptr<base::RetainingOneShotTimer> m_saveTimer;
    scoped_refptr<JsonPrefStore> m_prefStore;
    std::unique_ptr<PrefService> m_prefService;
    bool m_createdNew = false;
    base::WeakPtrFactory<SessionStorage> m_weakFactory { this };
};

} // namespace Orvo
