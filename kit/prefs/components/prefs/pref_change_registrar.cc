// Copyright Orvo Studio authors.
#include "components/prefs/pref_change_registrar.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "components/prefs/pref_service.h"

PrefChangeRegistrar::PrefChangeRegistrar() = default;

PrefChangeRegistrar::~PrefChangeRegistrar() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  RemoveAll();
}

void PrefChangeRegistrar::Init(PrefService* service) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(IsEmpty() || service_ == service) << "PrefChangeRegistrar re-initialised while watching";
  service_ = service;
}

void PrefChangeRegistrar::Reset() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  RemoveAll();
  service_ = nullptr;
}

void PrefChangeRegistrar::Add(std::string_view path, const base::RepeatingClosure& obs) {
  Add(path,
      base::BindRepeating(
          [](const base::RepeatingClosure& closure, const std::string&) { closure.Run(); }, obs));
}

void PrefChangeRegistrar::Add(std::string_view path, const NamedChangeCallback& obs) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  CHECK(service_) << "PrefChangeRegistrar::Add() before Init()";
  CHECK(!obs.is_null());
  CHECK(!IsObserved(path)) << "Already watching preference " << path;
  observers_.emplace(std::string(path), obs);
  service_->AddPrefObserver(path, this);
}

void PrefChangeRegistrar::Remove(std::string_view path) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  auto it = observers_.find(path);
  if (it == observers_.end())
    return;
  observers_.erase(it);
  service_->RemovePrefObserver(path, this);
}

void PrefChangeRegistrar::RemoveAll() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  for (const auto& [path, callback] : observers_)
    service_->RemovePrefObserver(path, this);
  observers_.clear();
}

bool PrefChangeRegistrar::IsEmpty() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return observers_.empty();
}

bool PrefChangeRegistrar::IsObserved(std::string_view pref) const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return observers_.find(pref) != observers_.end();
}

void PrefChangeRegistrar::OnPreferenceChanged(PrefService* /*service*/,
                                              const std::string& pref_name) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  auto it = observers_.find(pref_name);
  if (it == observers_.end())
    return;
  // A copy: the callback may remove itself.
  NamedChangeCallback callback = it->second;
  callback.Run(pref_name);
}
