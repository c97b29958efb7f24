// Copyright Orvo Studio authors.
#ifndef STREAMCORE_UPDATER_UPDATER_H_
#define STREAMCORE_UPDATER_UPDATER_H_

// The application's side of the hand-off to the separately installed updater.
// On Linux there is no updater: packages are updated by the system's package
// manager, so the hand-off says so in the log and nothing is installed,
// registered or repaired.
//
// Threading: main thread; recovery callbacks run on the calling sequence.

#include <string>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/types/expected.h"

namespace streamcore::updater {

class BrowserUpdaterClient;

using RecoveryResult = base::expected<void, std::string>;

// Makes sure a usable updater is installed and the application registered.
void InstallUpdaterAndRegisterOrvo();
// Uninstalls a broken updater and installs it again; `callback` runs on the
// calling sequence with the outcome.
void RunUpdaterRecovery(base::OnceCallback<void(RecoveryResult)> callback);
// Whether the installed updater is the one of this release.
bool CheckIfUpdaterActive();
// The updater's client; null without an updater.
scoped_refptr<BrowserUpdaterClient> GetUpdaterClient();

}  // namespace streamcore::updater

#endif  // STREAMCORE_UPDATER_UPDATER_H_
