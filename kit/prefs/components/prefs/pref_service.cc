// Copyright Orvo Studio authors.
#include "components/prefs/pref_service.h"

#include <algorithm>
#include <utility>

#include "base/check.h"
#include "base/json/values_util.h"
#include "base/logging.h"
#include "components/prefs/pref_observer.h"

PrefService::Preference::Preference(const PrefService* service,
                                    std::string name,
                                    base::Value::Type type)
    : service_(service), name_(std::move(name)), type_(type) {}

const base::Value* PrefService::Preference::GetValue() const {
  if (const base::Value* stored = service_->GetStoredValueOfType(name_, type_))
    return stored;
  return service_->GetDefaultPrefValue(name_);
}

bool PrefService::Preference::IsDefaultValue() const {
  return !HasUserSetting();
}

bool PrefService::Preference::HasUserSetting() const {
  return service_->GetStoredValueOfType(name_, type_) != nullptr;
}

uint32_t PrefService::Preference::registration_flags() const {
  return service_->pref_registry_->GetRegistrationFlags(name_);
}

PrefService::PrefService(
    scoped_refptr<PersistentPrefStore> user_prefs,
    scoped_refptr<PrefRegistry> pref_registry,
    base::RepeatingCallback<void(PersistentPrefStore::PrefReadError)> read_error_callback)
    : user_pref_store_(std::move(user_prefs)), pref_registry_(std::move(pref_registry)) {
  CHECK(user_pref_store_);
  CHECK(pref_registry_);
  user_pref_store_->AddObserver(this);
  const PersistentPrefStore::PrefReadError error = user_pref_store_->IsInitializationComplete()
                                                       ? user_pref_store_->GetReadError()
                                                       : user_pref_store_->ReadPrefs();
  if (read_error_callback)
    read_error_callback.Run(error);
}

PrefService::~PrefService() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  user_pref_store_->RemoveObserver(this);
}

const PrefService::Preference* PrefService::FindPreference(std::string_view path) const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  auto it = prefs_map_.find(path);
  if (it != prefs_map_.end())
    return it->second.get();
  const base::Value* default_value = GetDefaultPrefValue(path);
  if (!default_value)
    return nullptr;
  auto pref = std::make_unique<Preference>(this, std::string(path), default_value->type());
  const Preference* result = pref.get();
  prefs_map_.emplace(std::string(path), std::move(pref));
  return result;
}

bool PrefService::GetBoolean(std::string_view path) const {
  return GetValue(path).GetBool();
}

int PrefService::GetInteger(std::string_view path) const {
  return GetValue(path).GetInt();
}

double PrefService::GetDouble(std::string_view path) const {
  return GetValue(path).GetDouble();
}

const std::string& PrefService::GetString(std::string_view path) const {
  return GetValue(path).GetString();
}

base::FilePath PrefService::GetFilePath(std::string_view path) const {
  std::optional<base::FilePath> file_path = base::ValueToFilePath(GetValue(path));
  CHECK(file_path) << "Preference " << path << " is not a file path";
  return *file_path;
}

const base::Value& PrefService::GetValue(std::string_view path) const {
  const base::Value* value = GetRegisteredPreference(path, "read").GetValue();
  CHECK(value);
  return *value;
}

const base::Value::Dict& PrefService::GetDict(std::string_view path) const {
  return GetValue(path).GetDict();
}

const base::Value::List& PrefService::GetList(std::string_view path) const {
  return GetValue(path).GetList();
}

void PrefService::Set(std::string_view path, const base::Value& value) {
  SetUserPrefValue(path, value.Clone());
}

void PrefService::SetBoolean(std::string_view path, bool value) {
  SetUserPrefValue(path, base::Value(value));
}

void PrefService::SetInteger(std::string_view path, int value) {
  SetUserPrefValue(path, base::Value(value));
}

void PrefService::SetDouble(std::string_view path, double value) {
  SetUserPrefValue(path, base::Value(value));
}

void PrefService::SetString(std::string_view path, std::string_view value) {
  SetUserPrefValue(path, base::Value(value));
}

void PrefService::SetFilePath(std::string_view path, const base::FilePath& value) {
  SetUserPrefValue(path, base::FilePathToValue(value));
}

void PrefService::SetDict(std::string_view path, base::Value::Dict dict) {
  SetUserPrefValue(path, base::Value(std::move(dict)));
}

void PrefService::SetList(std::string_view path, base::Value::List list) {
  SetUserPrefValue(path, base::Value(std::move(list)));
}

void PrefService::ClearPref(std::string_view path) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const Preference& pref = GetRegisteredPreference(path, "clear");
  user_pref_store_->RemoveValue(path, GetWriteFlags(pref));
}

bool PrefService::HasPrefPath(std::string_view path) const {
  const Preference* pref = FindPreference(path);
  return pref && !pref->IsDefaultValue();
}

const base::Value* PrefService::GetUserPrefValue(std::string_view path) const {
  const Preference& pref = GetRegisteredPreference(path, "read");
  return GetStoredValueOfType(path, pref.GetType());
}

const base::Value* PrefService::GetDefaultPrefValue(std::string_view path) const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const base::Value* value = nullptr;
  return pref_registry_->defaults()->GetValue(path, &value) ? value : nullptr;
}

void PrefService::SetDefaultPrefValue(std::string_view path, base::Value value) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  pref_registry_->SetDefaultPrefValue(path, std::move(value));
}

void PrefService::CommitPendingWrite(base::OnceClosure reply_callback,
                                     base::OnceClosure synchronous_done_callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  user_pref_store_->CommitPendingWrite(std::move(reply_callback),
                                       std::move(synchronous_done_callback));
}

void PrefService::SchedulePendingLossyWrites() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  user_pref_store_->SchedulePendingLossyWrites();
}

PrefService::PrefInitializationStatus PrefService::GetInitializationStatus() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (!user_pref_store_->IsInitializationComplete())
    return INITIALIZATION_STATUS_WAITING;
  switch (user_pref_store_->GetReadError()) {
    case PersistentPrefStore::PREF_READ_ERROR_NONE:
      return INITIALIZATION_STATUS_SUCCESS;
    case PersistentPrefStore::PREF_READ_ERROR_NO_FILE:
      return INITIALIZATION_STATUS_CREATED_NEW_PREF_STORE;
    default:
      return INITIALIZATION_STATUS_ERROR;
  }
}

bool PrefService::ReadOnly() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return user_pref_store_->ReadOnly();
}

base::WeakPtr<PrefService> PrefService::AsWeakPtr() {
  return weak_factory_.GetWeakPtr();
}

void PrefService::AddPrefObserver(std::string_view path, PrefObserver* observer) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(observer);
  std::vector<PrefObserver*>& observers = pref_observers_[std::string(path)];
  CHECK(std::find(observers.begin(), observers.end(), observer) == observers.end())
      << "Observer added twice for " << path;
  observers.push_back(observer);
}

void PrefService::RemovePrefObserver(std::string_view path, PrefObserver* observer) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  auto it = pref_observers_.find(path);
  if (it == pref_observers_.end())
    return;
  std::erase(it->second, observer);
  if (it->second.empty())
    pref_observers_.erase(it);
}

base::Value* PrefService::GetMutableUserPref(std::string_view path, base::Value::Type type) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const Preference& pref = GetRegisteredPreference(path, "update");
  CHECK(pref.GetType() == type) << "Preference " << path << " is a "
                                << base::Value::GetTypeName(pref.GetType()) << ", not a "
                                << base::Value::GetTypeName(type);
  base::Value* value = nullptr;
  if (user_pref_store_->GetMutableValue(path, &value) && value->type() == type)
    return value;
  // Nothing usable stored: start from the default, without telling anyone
  // yet (the update reports the change when it is done).
  user_pref_store_->SetValueSilently(path, GetDefaultPrefValue(path)->Clone(), GetWriteFlags(pref));
  CHECK(user_pref_store_->GetMutableValue(path, &value));
  return value;
}

void PrefService::ReportUserPrefChanged(std::string_view path) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const Preference& pref = GetRegisteredPreference(path, "update");
  user_pref_store_->ReportValueChanged(path, GetWriteFlags(pref));
}

void PrefService::OnPrefValueChanged(std::string_view key) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  auto it = pref_observers_.find(key);
  if (it == pref_observers_.end())
    return;
  const std::string name(key);
  // A copy: an observer may add or remove observers while being told; one
  // removed meanwhile is not told any more.
  const std::vector<PrefObserver*> observers = it->second;
  for (PrefObserver* observer : observers) {
    auto current = pref_observers_.find(key);
    if (current == pref_observers_.end())
      return;
    if (std::find(current->second.begin(), current->second.end(), observer) !=
        current->second.end()) {
      observer->OnPreferenceChanged(this, name);
    }
  }
}

void PrefService::OnInitializationCompleted(bool /*succeeded*/) {}

const PrefService::Preference& PrefService::GetRegisteredPreference(std::string_view path,
                                                                    const char* operation) const {
  const Preference* pref = FindPreference(path);
  CHECK(pref) << "Trying to " << operation << " an unregistered pref: " << path;
  return *pref;
}

const base::Value* PrefService::GetStoredValueOfType(std::string_view path,
                                                     base::Value::Type type) const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const base::Value* value = nullptr;
  if (!user_pref_store_->GetValue(path, &value))
    return nullptr;
  if (value->type() != type) {
    // Outside data (an edited or older file): the default applies.
    VLOG(1) << "Stored value of preference " << path << " is a "
            << base::Value::GetTypeName(value->type()) << ", expected a "
            << base::Value::GetTypeName(type);
    return nullptr;
  }
  return value;
}

void PrefService::SetUserPrefValue(std::string_view path, base::Value new_value) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const Preference& pref = GetRegisteredPreference(path, "write");
  CHECK(pref.GetType() == new_value.type())
      << "Trying to set pref " << path << " of type " << base::Value::GetTypeName(pref.GetType())
      << " to value of type " << base::Value::GetTypeName(new_value.type());
  user_pref_store_->SetValue(path, std::move(new_value), GetWriteFlags(pref));
}

uint32_t PrefService::GetWriteFlags(const Preference& pref) const {
  return (pref.registration_flags() & PrefRegistry::LOSSY_PREF)
             ? WriteablePrefStore::LOSSY_PREF_WRITE_FLAG
             : WriteablePrefStore::DEFAULT_PREF_WRITE_FLAGS;
}
