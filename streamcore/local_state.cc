// Copyright Orvo Studio authors.
#include "streamcore/local_state.h"

#include <utility>

#include "base/check.h"
#include "base/files/file_path.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/task_traits.h"
#include "base/task/thread_pool.h"
#include "components/prefs/json_pref_store.h"
#include "components/prefs/pref_registry_simple.h"
#include "components/prefs/pref_service.h"
#include "components/prefs/pref_service_factory.h"
#include "streamcore/platform.h"

namespace streamcore {

namespace {

constexpr char kLocalStateFileName[] = "local_state.json";

}  // namespace

PrefService* GetLocalState() {
  // A function-local static is made once even when threads race; the
  // service is released on purpose, so nothing is written at exit that was
  // not committed before.
  static PrefService* const local_state = CreateLocalStateService().release();
  return local_state;
}

std::unique_ptr<PrefService> CreateLocalStateService() {
  auto registry = base::MakeRefCounted<PrefRegistrySimple>();
  registry->RegisterListPref(prefs::kVst3Plugins);
  registry->RegisterDictionaryPref(prefs::kBackups);
  registry->RegisterDictionaryPref(prefs::kUiStore);
  registry->RegisterStringPref(prefs::kOSCryptKeyStorage, "");

  const base::FilePath path = Platform::GetDataPath().Append(kLocalStateFileName);
  // MayBlock: the writes touch the disk; BLOCK_SHUTDOWN: a write in progress
  // finishes before the process exits, so the file is never left behind
  // half-replaced by a shutdown.
  auto store = base::MakeRefCounted<JsonPrefStore>(
      path, nullptr,
      base::ThreadPool::CreateSequencedTaskRunner(
          {base::MayBlock(), base::TaskShutdownBehavior::BLOCK_SHUTDOWN}));

  PrefServiceFactory factory;
  factory.set_user_prefs(std::move(store));
  std::unique_ptr<PrefService> service = factory.Create(std::move(registry));
  CHECK(service);
  return service;
}

}  // namespace streamcore
