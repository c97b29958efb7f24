// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_PREF_SERVICE_FACTORY_H_
#define COMPONENTS_PREFS_PREF_SERVICE_FACTORY_H_

#include <memory>

#include "base/files/file_path.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "components/prefs/persistent_pref_store.h"

class PrefRegistry;
class PrefService;

// Puts a preference service together from its store and registry:
//
//   PrefServiceFactory factory;
//   factory.set_user_prefs(base::MakeRefCounted<JsonPrefStore>(path));
//   std::unique_ptr<PrefService> prefs = factory.Create(registry);
//
// Create() reads the store synchronously, on the calling sequence, which then
// owns the service.
// Threading: one sequence. Ownership: the factory keeps a reference to the
// store it was given; the service gets its own.
class PrefServiceFactory {
 public:
  using ReadErrorCallback = base::RepeatingCallback<void(PersistentPrefStore::PrefReadError)>;

  PrefServiceFactory();
  PrefServiceFactory(const PrefServiceFactory&) = delete;
  PrefServiceFactory& operator=(const PrefServiceFactory&) = delete;
  ~PrefServiceFactory();

  void set_user_prefs(scoped_refptr<PersistentPrefStore> user_prefs);
  // A JSON store over `prefs_file` whose writes run on `task_runner`.
  void SetUserPrefsFile(const base::FilePath& prefs_file,
                        scoped_refptr<base::SequencedTaskRunner> task_runner);
  // Told the result of the initial read (PREF_READ_ERROR_NONE included).
  void set_read_error_callback(ReadErrorCallback read_error_callback);

  // A store must have been set (checked).
  std::unique_ptr<PrefService> Create(scoped_refptr<PrefRegistry> pref_registry);

 private:
  scoped_refptr<PersistentPrefStore> user_prefs_;
  ReadErrorCallback read_error_callback_;
};

#endif  // COMPONENTS_PREFS_PREF_SERVICE_FACTORY_H_
