// Copyright Orvo Studio authors.
#include "streamcore/user_data_service.h"

#include <utility>

#include "base/check.h"

namespace streamcore {

// static
scoped_refptr<UserDataService> UserDataService::Create(
    scoped_refptr<genapi::OrvoAPI> api) {
  CHECK(api);
  return scoped_refptr<UserDataService>(new UserDataService(std::move(api)));
}

UserDataService::UserDataService(scoped_refptr<genapi::OrvoAPI> api)
    : api_(std::move(api)) {}

UserDataService::~UserDataService() = default;

void UserDataService::AddObserver(Observer* observer) {
  observers_.AddObserver(observer);
}

void UserDataService::RemoveObserver(Observer* observer) {
  observers_.RemoveObserver(observer);
}

void UserDataService::SetAccessToken(const std::string& token) {
  api_->set_access_token(token);
}

void UserDataService::RefreshAllData() {
  ++refresh_count_;
}

void UserDataService::NotifyUserDataUpdated() {
  for (Observer& observer : observers_)
    observer.OnUserDataUpdated();
}

}  // namespace streamcore
