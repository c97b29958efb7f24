// Copyright Orvo Studio authors.
#include "streamcore/user_data_service.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/logging.h"
#include "base/task/bind_post_task.h"
#include "base/task/sequenced_task_runner.h"

namespace streamcore {

UserDataService::Observer::~Observer() = default;

void UserDataService::Observer::OnUserAuthChanged(bool) {}

// static
void UserDataServiceTraits::Destruct(const UserDataService* service) {
  const scoped_refptr<base::SequencedTaskRunner>& owner = service->owning_task_runner_;
  if (!owner || owner->RunsTasksInCurrentSequence()) {
    delete service;
    return;
  }
  // The runner is kept across the post: the service, and its reference to
  // the runner, may be gone as soon as the task runs. When the post fails
  // (the sequence has shut down) the service is leaked rather than
  // destroyed on the wrong sequence.
  scoped_refptr<base::SequencedTaskRunner> runner = owner;
  runner->PostNonNestableTask(
      FROM_HERE, base::BindOnce([](const UserDataService* service) { delete service; }, service));
}

// static
scoped_refptr<UserDataService> UserDataService::Create(scoped_refptr<genapi::OrvoAPI> api) {
  CHECK(api);
  return scoped_refptr<UserDataService>(new UserDataService(std::move(api)));
}

UserDataService::UserDataService(scoped_refptr<genapi::OrvoAPI> api)
    : owning_task_runner_(base::SequencedTaskRunner::HasCurrentDefault()
                              ? base::SequencedTaskRunner::GetCurrentDefault()
                              : nullptr),
      api_(std::move(api)),
      observers_(base::MakeRefCounted<ObserverListThreadSafe<Observer>>()) {}

UserDataService::~UserDataService() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
}

base::ScopedClosureRunner UserDataService::AddObserver(Observer* observer) {
  const ObserverListThreadSafe<Observer>::RegistrationId registration =
      observers_->AddObserver(observer);
  return base::ScopedClosureRunner(base::BindOnce(&UserDataService::RemoveRegistration,
                                                  scoped_refptr<UserDataService>(this), observer,
                                                  registration));
}

void UserDataService::RemoveObserver(Observer* observer) {
  observers_->RemoveObserver(observer);
}

void UserDataService::RemoveRegistration(
    Observer* observer,
    ObserverListThreadSafe<Observer>::RegistrationId registration) {
  observers_->RemoveObserver(observer, registration);
}

std::optional<genapi::User> UserDataService::GetCurrentUser() const {
  base::AutoLock hold(lock_);
  return cached_user_;
}

std::optional<int32_t> UserDataService::GetUnreadNotificationCount() const {
  base::AutoLock hold(lock_);
  if (!cached_user_)
    return std::nullopt;
  return cached_user_->unread_notifications;
}

void UserDataService::SetAccessToken(const std::string& token, const std::string& subject) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  const bool token_changed = token != access_token_;
  const bool subject_changed = subject != subject_;
  if (token_changed || subject_changed) {
    // Only a renewed token of the same known user may keep the record; an
    // empty subject could be anybody.
    const bool keep_user = !token.empty() && !subject.empty() && subject == subject_;
    access_token_ = token;
    subject_ = token.empty() ? std::string() : subject;
    ++request_generation_;
    if (!keep_user)
      ClearCache();
  }
  api_->SetAccessToken(token);
  NotifyUserAuthChanged(!token.empty());
  if (!token_changed && !subject_changed && token.empty())
    ClearCache();
  if (auto_refresh_enabled_ && !token.empty())
    RefreshAllData();
}

void UserDataService::RefreshAllData() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  ++refresh_count_;
  if (!api_->access_token().empty()) {
    RefreshUserData();
    NoteRefresh();
    return;
  }
  // Signed out: a record left over is dropped, and the timer is not armed
  // again, so the periodic refresh lapses.
  bool dropped = false;
  {
    base::AutoLock hold(lock_);
    dropped = cached_user_.has_value();
    cached_user_.reset();
  }
  if (dropped)
    NotifyUserDataUpdated(std::nullopt);
}

void UserDataService::RefreshUserData() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  api_->GetCurrentUser(base::BindPostTaskToCurrentDefault(base::BindOnce(
      &UserDataService::OnUserDataReceived, weak_factory_.GetWeakPtr(), request_generation_)));
}

void UserDataService::OnUserDataReceived(uint64_t generation,
                                         base::expected<genapi::User, APIError> outcome) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  // Started for another token or subject: its user may not be ours.
  if (generation != request_generation_)
    return;
  if (!outcome.has_value()) {
    VLOG(3) << "Failed to fetch user data: " << outcome.error().message;
    return;
  }
  std::optional<genapi::User> user;
  {
    base::AutoLock hold(lock_);
    cached_user_ = std::move(*outcome);
    user = cached_user_;
  }
  NotifyUserDataUpdated(user);
}

void UserDataService::NoteRefresh() {
  last_refresh_time_ = base::TimeTicks::Now();
  // The kit's deadline timer has no early-run allowance: it runs at the
  // deadline, which the periodic refresh does not mind.
  refresh_timer_.Start(FROM_HERE, last_refresh_time_ + data_stale_threshold_,
                       base::BindOnce(&UserDataService::RefreshAllData, base::Unretained(this)));
}

void UserDataService::ClearCache() {
  {
    base::AutoLock hold(lock_);
    cached_user_.reset();
  }
  NotifyUserDataUpdated(std::nullopt);
}

bool UserDataService::IsDataStale() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (last_refresh_time_.is_null())
    return true;
  return base::TimeTicks::Now() - last_refresh_time_ > data_stale_threshold_;
}

void UserDataService::SetAutoRefreshEnabled(bool enabled) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  auto_refresh_enabled_ = enabled;
}

void UserDataService::SetDataStaleThreshold(base::TimeDelta threshold) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  // A threshold of zero or less would re-arm the refresh for "now" after
  // every fetch: a request storm.
  CHECK(threshold.is_positive()) << "the stale threshold must be positive";
  data_stale_threshold_ = threshold;
}

base::WeakPtr<UserDataService> UserDataService::GetWeakPtr() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return weak_factory_.GetWeakPtr();
}

int UserDataService::refresh_count() const {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  return refresh_count_;
}

void UserDataService::NotifyUserDataUpdated(const std::optional<genapi::User>& user) {
  observers_->Notify(
      FROM_HERE, base::BindRepeating([](const std::optional<genapi::User>& user,
                                        Observer* observer) { observer->OnUserDataUpdated(user); },
                                     user));
}

void UserDataService::NotifyUserAuthChanged(bool is_authenticated) {
  observers_->Notify(FROM_HERE, base::BindRepeating(
                                    [](bool is_authenticated, Observer* observer) {
                                      observer->OnUserAuthChanged(is_authenticated);
                                    },
                                    is_authenticated));
}

}  // namespace streamcore
