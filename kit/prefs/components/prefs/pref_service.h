// Copyright Orvo Studio authors.
#ifndef COMPONENTS_PREFS_PREF_SERVICE_H_
#define COMPONENTS_PREFS_PREF_SERVICE_H_

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_path.h"
#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/values.h"
#include "components/prefs/persistent_pref_store.h"
#include "components/prefs/pref_registry.h"
#include "components/prefs/pref_store.h"

class PrefObserver;

// The preferences of one store, read and written by name with the types and
// defaults of a registry. A preference has the value the store holds for it
// when that value has the registered type, and its default otherwise (a
// stored value of another type is ignored, not an error). Changes go to the
// store, which writes them in the background; CommitPendingWrite() asks for
// the write now.
//
// Guarantees: reading or writing a preference that is not registered, or
// writing a value of another type than registered, is a bug of the caller
// and stops the process (with the preference's name). Observers added
// through PrefChangeRegistrar are told of every change of the store's value
// of their preference, in the order they were added.
// Threading: created, used and destroyed on one sequence (checked). The
// service reads its store synchronously while it is made (PrefServiceFactory).
// Ownership: the service holds a reference to its store and its registry.
// Values returned by reference stay valid until that preference changes.
//
//   std::unique_ptr<PrefService> prefs = factory.Create(registry);
//   prefs->SetInteger("audio.sampleRate", 44100);
//   prefs->CommitPendingWrite();
class PrefService : public PrefStore::Observer {
 public:
  enum PrefInitializationStatus {
    INITIALIZATION_STATUS_WAITING,
    INITIALIZATION_STATUS_SUCCESS,
    // The store found no file: a first run.
    INITIALIZATION_STATUS_CREATED_NEW_PREF_STORE,
    INITIALIZATION_STATUS_ERROR,
  };

  // One registered preference as the service sees it.
  class Preference {
   public:
    Preference(const PrefService* service, std::string name, base::Value::Type type);
    Preference(const Preference&) = delete;
    Preference& operator=(const Preference&) = delete;

    const std::string& name() const { return name_; }
    // The registered type.
    base::Value::Type GetType() const { return type_; }
    // The stored value when it has the registered type, else the default.
    const base::Value* GetValue() const;
    // Whether the value is the default (nothing usable is stored).
    bool IsDefaultValue() const;
    // Whether the store holds a value of the registered type.
    bool HasUserSetting() const;
    // No policy layers here: every preference may be changed.
    bool IsUserModifiable() const { return true; }
    bool IsManaged() const { return false; }
    uint32_t registration_flags() const;

   private:
    const PrefService* const service_;
    const std::string name_;
    const base::Value::Type type_;
  };

  // Reads `user_prefs` (unless it has read already) and reports the result
  // to `read_error_callback`. PrefServiceFactory is the usual way in.
  PrefService(
      scoped_refptr<PersistentPrefStore> user_prefs,
      scoped_refptr<PrefRegistry> pref_registry,
      base::RepeatingCallback<void(PersistentPrefStore::PrefReadError)> read_error_callback);
  PrefService(const PrefService&) = delete;
  PrefService& operator=(const PrefService&) = delete;
  ~PrefService() override;

  // Null when `path` is not registered.
  const Preference* FindPreference(std::string_view path) const;

  // The value of a registered preference; see the class comment.
  bool GetBoolean(std::string_view path) const;
  int GetInteger(std::string_view path) const;
  double GetDouble(std::string_view path) const;
  const std::string& GetString(std::string_view path) const;
  base::FilePath GetFilePath(std::string_view path) const;
  const base::Value& GetValue(std::string_view path) const;
  const base::Value::Dict& GetDict(std::string_view path) const;
  const base::Value::List& GetList(std::string_view path) const;

  // Stores a value of the registered type.
  void Set(std::string_view path, const base::Value& value);
  void SetBoolean(std::string_view path, bool value);
  void SetInteger(std::string_view path, int value);
  void SetDouble(std::string_view path, double value);
  void SetString(std::string_view path, std::string_view value);
  void SetFilePath(std::string_view path, const base::FilePath& value);
  void SetDict(std::string_view path, base::Value::Dict dict);
  void SetList(std::string_view path, base::Value::List list);

  // Removes the stored value, so the default applies again.
  void ClearPref(std::string_view path);

  // Whether a registered preference has a value other than its default.
  bool HasPrefPath(std::string_view path) const;

  // The stored value of the registered type, or null.
  const base::Value* GetUserPrefValue(std::string_view path) const;
  // The registered default, or null when `path` is not registered.
  const base::Value* GetDefaultPrefValue(std::string_view path) const;
  // Replaces a registered default (same type).
  void SetDefaultPrefValue(std::string_view path, base::Value value);

  // Asks the store to write now; see PersistentPrefStore::CommitPendingWrite.
  void CommitPendingWrite(base::OnceClosure reply_callback = base::OnceClosure(),
                          base::OnceClosure synchronous_done_callback = base::OnceClosure());
  void SchedulePendingLossyWrites();

  PrefInitializationStatus GetInitializationStatus() const;
  // Whether changes stay in memory only (see JsonPrefStore).
  bool ReadOnly() const;

  base::WeakPtr<PrefService> AsWeakPtr();

 private:
  friend class PrefChangeRegistrar;
  friend class ScopedDictPrefUpdate;
  friend class ScopedListPrefUpdate;

  // PrefChangeRegistrar's way in; `observer` is borrowed until removed.
  void AddPrefObserver(std::string_view path, PrefObserver* observer);
  void RemovePrefObserver(std::string_view path, PrefObserver* observer);

  // The stored value of `path`, made from the default when there is none of
  // the registered type, for changing in place. The caller reports the
  // change with ReportUserPrefChanged().
  base::Value* GetMutableUserPref(std::string_view path, base::Value::Type type);
  void ReportUserPrefChanged(std::string_view path);

  // PrefStore::Observer:
  void OnPrefValueChanged(std::string_view key) override;
  void OnInitializationCompleted(bool succeeded) override;

  const Preference& GetRegisteredPreference(std::string_view path, const char* operation) const;
  const base::Value* GetStoredValueOfType(std::string_view path, base::Value::Type type) const;
  void SetUserPrefValue(std::string_view path, base::Value new_value);
  uint32_t GetWriteFlags(const Preference& pref) const;

  const scoped_refptr<PersistentPrefStore> user_pref_store_;
  const scoped_refptr<PrefRegistry> pref_registry_;
  // Made on first lookup, then kept: FindPreference() hands out pointers.
  mutable std::map<std::string, std::unique_ptr<Preference>, std::less<>> prefs_map_;
  std::map<std::string, std::vector<PrefObserver*>, std::less<>> pref_observers_;  // Not owned.

  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<PrefService> weak_factory_{this};
};

#endif  // COMPONENTS_PREFS_PREF_SERVICE_H_
