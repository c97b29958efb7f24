// Copyright Orvo Studio authors.
#ifndef STREAMCORE_LOCAL_STATE_H_
#define STREAMCORE_LOCAL_STATE_H_

// The local state: this installation's small preference file,
// "local_state.json" in the data directory, apart from the user's own
// preferences. Its registered entries:
//   "vst3Plugins"        list, empty       the VST3 plug-in scanner's cache
//   "backups"            dictionary, empty the session backup list
//   "uiStore"            dictionary, empty the window-state store
//   "osCryptKeyStorage"  string, ""        which storage keeps the encryption
//                                          key ("secret_service", "key_file";
//                                          "" before a key exists), so a later
//                                          run looks for it there only
// Each user reads and writes its own entry. Changes are written in the
// background, batched by the store's commit interval, or at once through
// CommitPendingWrite(); what was not committed when the process is killed is
// lost. A file that cannot be parsed is set aside by the store and the
// defaults apply.
//
// Threading: the service belongs to the sequence that created it (the main
// thread) and must only be used there; file writes run on a blocking worker
// sequence that blocks shutdown, so a write in progress completes.
// Ownership: GetLocalState()'s service lives until the process ends.

#include <memory>

class PrefService;

namespace streamcore {

namespace prefs {
inline constexpr char kVst3Plugins[] = "vst3Plugins";
inline constexpr char kBackups[] = "backups";
inline constexpr char kUiStore[] = "uiStore";
inline constexpr char kOSCryptKeyStorage[] = "osCryptKeyStorage";
}  // namespace prefs

// The process-wide local state, made by the first call (once, even when
// several threads ask at the same time) and never destroyed.
PrefService* GetLocalState();

// A new service over the data directory's "local_state.json", read
// synchronously now. Only GetLocalState() makes the application's one.
std::unique_ptr<PrefService> CreateLocalStateService();

}  // namespace streamcore

#endif  // STREAMCORE_LOCAL_STATE_H_
