// Copyright Orvo Studio authors.
#ifndef STREAMCORE_USER_DATA_SERVICE_H_
#define STREAMCORE_USER_DATA_SERVICE_H_

// Keeps the signed-in user's record as the maker's REST API last returned
// it. Setting an access token fetches the record (unless automatic refresh
// is off) and, while a token is set, every refresh arms a timer that fetches
// it again one stale-threshold (300 s) later. Observers hear, each on the
// sequence on which it was added, when the record arrives, changes or goes
// away (OnUserDataUpdated) and when the signed-in state changes
// (OnUserAuthChanged).
//
// Guarantees:
// - A renewed token of the same non-empty subject keeps the record while the
//   next fetch runs; any other change of token or subject drops it at once
//   and makes every fetch still under way stale: its reply is ignored.
// - A failed fetch only logs (verbose level 3, the error's message); the
//   record stays as it was and nobody is told.
// - Observers are never told while the service holds its lock.
// - The access token goes to the API client only; it is never logged.
//
// Threading: SetAccessToken(), the Refresh*() calls, ClearCache(),
// IsDataStale(), the two setters and GetWeakPtr() on the sequence that made
// the service (the main sequence); fetch replies come back to it.
// GetCurrentUser(), GetUnreadNotificationCount(), AddObserver() and
// RemoveObserver() from any sequence.
// Ownership: reference counted (thread-safe) and always destroyed on the
// sequence that made it (see UserDataServiceTraits), which stops the timer
// and drops replies still under way. The session makes the process's one
// service; observer handles hold references too. Holds a reference to the
// API client.

#include <cstdint>
#include <optional>
#include <string>

#include "base/functional/callback_helpers.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/memory/weak_ptr.h"
#include "base/sequence_checker.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "base/timer/deadline_timer.h"
#include "base/types/expected.h"
#include "streamcore/api_service.h"
#include "streamcore/genapi/orvo_api.h"
#include "streamcore/genapi/user.h"
#include "streamcore/observer_list_thread_safe.h"

namespace streamcore {

class UserDataService;

// Destroys the service on the sequence that made it, wherever its last
// reference goes (an observer handle may be dropped on another sequence).
struct UserDataServiceTraits {
  static void Destruct(const UserDataService* service);
};

class UserDataService : public base::RefCountedThreadSafe<UserDataService, UserDataServiceTraits> {
 public:
  class Observer {
   public:
    virtual ~Observer();
    // The record arrived or changed (`user`), or went away (nothing).
    virtual void OnUserDataUpdated(const std::optional<genapi::User>& user) = 0;
    // Whether an access token is set now.
    virtual void OnUserAuthChanged(bool is_authenticated);
  };

  static constexpr base::TimeDelta kDefaultDataStaleThreshold = base::Seconds(300);

  // `api` must not be null. Fetches nothing until a token is set or a
  // refresh is asked for. Made on a thread without a task runner (tests of
  // other parts), the service is destroyed wherever its last reference goes
  // and cannot fetch.
  static scoped_refptr<UserDataService> Create(scoped_refptr<genapi::OrvoAPI> api);

  UserDataService(const UserDataService&) = delete;
  UserDataService& operator=(const UserDataService&) = delete;

  // Registers `observer` on the calling sequence (which must have a task
  // runner); destroying or running the handle removes it again. The handle
  // holds a reference to the service.
  [[nodiscard]] base::ScopedClosureRunner AddObserver(Observer* observer);
  // From any sequence; nothing when `observer` is not registered.
  void RemoveObserver(Observer* observer);

  std::optional<genapi::User> GetCurrentUser() const;
  // The cached user's count; nothing without a user or without a count.
  std::optional<int32_t> GetUnreadNotificationCount() const;

  // The signed-in user's access token and subject identifier (UTF-8); an
  // empty token means signed out.
  void SetAccessToken(const std::string& token, const std::string& subject);
  // Fetches the user while the client holds a token (and arms the periodic
  // refresh); otherwise drops a cached user.
  void RefreshAllData();
  // Starts one fetch of the user.
  void RefreshUserData();
  // Forgets the cached user and tells every observer, even when there was
  // none.
  void ClearCache();
  // True before the first refresh, and when more than the stale threshold
  // has passed since the last one.
  bool IsDataStale() const;
  void SetAutoRefreshEnabled(bool enabled);
  // Applies from the next refresh on. Must be positive: it is also the
  // period of the refresh.
  void SetDataStaleThreshold(base::TimeDelta threshold);

  base::WeakPtr<UserDataService> GetWeakPtr();
  const scoped_refptr<genapi::OrvoAPI>& orvoApi() const { return api_; }
  const scoped_refptr<genapi::OrvoAPI>& api() const { return api_; }
  // How many times RefreshAllData() ran (asked for, or by the timer): what
  // callers' tests observe of their refresh requests.
  int refresh_count() const;

 private:
  friend class base::RefCountedThreadSafe<UserDataService, UserDataServiceTraits>;
  friend struct UserDataServiceTraits;

  explicit UserDataService(scoped_refptr<genapi::OrvoAPI> api);
  ~UserDataService();

  void RemoveRegistration(Observer* observer,
                          ObserverListThreadSafe<Observer>::RegistrationId registration);
  void OnUserDataReceived(uint64_t generation, base::expected<genapi::User, APIError> outcome);
  // Notes the refresh time and arms the next periodic refresh.
  void NoteRefresh();
  void NotifyUserDataUpdated(const std::optional<genapi::User>& user);
  void NotifyUserAuthChanged(bool is_authenticated);

  // Null when the making thread had none.
  const scoped_refptr<base::SequencedTaskRunner> owning_task_runner_;
  const scoped_refptr<genapi::OrvoAPI> api_;
  const scoped_refptr<ObserverListThreadSafe<Observer>> observers_;
  mutable base::Lock lock_;
  std::optional<genapi::User> cached_user_;  // Guarded by `lock_`.
  base::DeadlineTimer refresh_timer_;
  bool auto_refresh_enabled_ = true;
  base::TimeTicks last_refresh_time_;
  base::TimeDelta data_stale_threshold_ = kDefaultDataStaleThreshold;
  std::string access_token_;
  // Empty whenever `access_token_` is.
  std::string subject_;
  // Grows with every change of token or subject; a reply of a fetch started
  // under an older generation is ignored.
  uint64_t request_generation_ = 0;
  int refresh_count_ = 0;
  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<UserDataService> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_USER_DATA_SERVICE_H_
