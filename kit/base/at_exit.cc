// Copyright Orvo Studio authors.
#include "base/at_exit.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"

namespace base {

namespace {

// The current manager. Written only by construction and destruction, which
// happen on the main thread before and after other threads run.
AtExitManager* g_top_manager = nullptr;
bool g_disable_managers = false;

void RunCallback(AtExitManager::AtExitCallbackType func, void* param) {
  func(param);
}

}  // namespace

AtExitManager::AtExitManager() : AtExitManager(/*shadow=*/false) {}

AtExitManager::AtExitManager(bool shadow) : next_manager_(g_top_manager) {
  // A second non-shadowing manager would mean two owners of shutdown.
  CHECK(shadow || !g_top_manager) << "an AtExitManager is already alive";
  g_top_manager = this;
}

AtExitManager::~AtExitManager() {
  CHECK(g_top_manager == this) << "AtExitManagers must be destroyed in reverse order";
  if (!g_disable_managers) ProcessCallbacksNow();
  g_top_manager = next_manager_;
}

// static
void AtExitManager::RegisterCallback(AtExitCallbackType func, void* param) {
  CHECK(func);
  RegisterTask(BindOnce(&RunCallback, func, param));
}

// static
void AtExitManager::RegisterTask(OnceClosure task) {
  CHECK(g_top_manager) << "Tried to RegisterCallback without an AtExitManager";
  AutoLock lock(g_top_manager->lock_);
  g_top_manager->stack_.push_back(std::move(task));
}

// static
void AtExitManager::ProcessCallbacksNow() {
  CHECK(g_top_manager) << "Tried to ProcessCallbacksNow without an AtExitManager";
  AtExitManager* const manager = g_top_manager;
  // Run without holding the lock, so a callback may register another; that
  // one is picked up by the next round.
  while (true) {
    std::vector<OnceClosure> tasks;
    {
      AutoLock lock(manager->lock_);
      if (manager->stack_.empty()) return;
      tasks.swap(manager->stack_);
    }
    for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) std::move(*it).Run();
  }
}

// static
void AtExitManager::DisableAllAtExitManagers() {
  g_disable_managers = true;
}

ShadowingAtExitManager::ShadowingAtExitManager() : AtExitManager(/*shadow=*/true) {}

}  // namespace base
