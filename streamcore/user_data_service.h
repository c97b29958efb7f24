// Copyright Orvo Studio authors.
#ifndef STREAMCORE_USER_DATA_SERVICE_H_
#define STREAMCORE_USER_DATA_SERVICE_H_

// The signed-in user's remote data (profile, entitlements, settings kept by
// the maker's service), fetched through the REST client and handed to its
// observers whenever it changes.
//
// Least form: the service keeps its client, passes access tokens on to it,
// counts refresh requests and tells its observers when data was updated
// (NotifyUserDataUpdated); the requests themselves come with the REST
// client, so a refresh fetches nothing.
//
// Threading: the thread that made it (the main thread) for everything but
// the reference count.

#include <string>

#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/observer_list.h"
#include "base/observer_list_types.h"
#include "streamcore/genapi/orvo_api.h"

namespace streamcore {

class UserDataService : public base::RefCountedThreadSafe<UserDataService> {
 public:
  class Observer : public base::CheckedObserver {
   public:
    // The user's data changed.
    virtual void OnUserDataUpdated() = 0;
  };

  // `api` must not be null.
  static scoped_refptr<UserDataService> Create(
      scoped_refptr<genapi::OrvoAPI> api);

  UserDataService(const UserDataService&) = delete;
  UserDataService& operator=(const UserDataService&) = delete;

  void AddObserver(Observer* observer);
  void RemoveObserver(Observer* observer);

  // The signed-in user's new access token; empty when signed out.
  void SetAccessToken(const std::string& token);
  // Asks for every piece of the user's data again.
  void RefreshAllData();

  const scoped_refptr<genapi::OrvoAPI>& api() const { return api_; }
  int refresh_count() const { return refresh_count_; }

  // Tells the observers that data arrived.
  void NotifyUserDataUpdated();

 private:
  friend class base::RefCountedThreadSafe<UserDataService>;
  explicit UserDataService(scoped_refptr<genapi::OrvoAPI> api);
  ~UserDataService();

  const scoped_refptr<genapi::OrvoAPI> api_;
  base::ObserverList<Observer> observers_;
  int refresh_count_ = 0;
};

}  // namespace streamcore

#endif  // STREAMCORE_USER_DATA_SERVICE_H_
