// Copyright Orvo Studio authors.
#include "streamcore/updater/updater.h"

#include <utility>

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/task/sequenced_task_runner.h"
#include "streamcore/updater/browser_updater_client.h"

namespace streamcore::updater {

void InstallUpdaterAndRegisterOrvo() {
  LOG(INFO) << "No updater on this system; software updates come from the package manager";
}

void RunUpdaterRecovery(base::OnceCallback<void(RecoveryResult)> callback) {
  // Posted, so the callback never runs inside the caller's own frame.
  base::SequencedTaskRunner::GetCurrentDefault()->PostTask(
      FROM_HERE,
      base::BindOnce(std::move(callback),
                     RecoveryResult(base::unexpected(std::string("No updater on this system")))));
}

bool CheckIfUpdaterActive() {
  return false;
}

scoped_refptr<BrowserUpdaterClient> GetUpdaterClient() {
  return nullptr;
}

}  // namespace streamcore::updater
