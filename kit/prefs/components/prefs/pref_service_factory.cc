// Copyright Orvo Studio authors.
#include "components/prefs/pref_service_factory.h"

#include <utility>

#include "base/check.h"
#include "components/prefs/json_pref_store.h"
#include "components/prefs/pref_registry.h"
#include "components/prefs/pref_service.h"

PrefServiceFactory::PrefServiceFactory() = default;

PrefServiceFactory::~PrefServiceFactory() = default;

void PrefServiceFactory::set_user_prefs(scoped_refptr<PersistentPrefStore> user_prefs) {
  user_prefs_ = std::move(user_prefs);
}

void PrefServiceFactory::SetUserPrefsFile(const base::FilePath& prefs_file,
                                          scoped_refptr<base::SequencedTaskRunner> task_runner) {
  user_prefs_ = base::MakeRefCounted<JsonPrefStore>(prefs_file, nullptr, std::move(task_runner));
}

void PrefServiceFactory::set_read_error_callback(ReadErrorCallback read_error_callback) {
  read_error_callback_ = std::move(read_error_callback);
}

std::unique_ptr<PrefService> PrefServiceFactory::Create(scoped_refptr<PrefRegistry> pref_registry) {
  CHECK(user_prefs_) << "PrefServiceFactory::Create() without a preference store";
  return std::make_unique<PrefService>(user_prefs_, std::move(pref_registry), read_error_callback_);
}
