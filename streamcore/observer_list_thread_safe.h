// Copyright Orvo Studio authors.
#ifndef STREAMCORE_OBSERVER_LIST_THREAD_SAFE_H_
#define STREAMCORE_OBSERVER_LIST_THREAD_SAFE_H_

// A list of observers that live on different sequences. Each observer is
// told on the sequence on which it was added: Notify() posts one task per
// observer there, so an observer gets the notifications in the order they
// were made, never on another sequence, and never while the notifier holds
// a lock of its own.
//
//   observers_->Notify(FROM_HERE, base::BindRepeating(
//       [](const Record& record, Observer* observer) { observer->OnChanged(record); },
//       record));
//
// Guarantees:
// - A notification reaches an observer only when, as its task runs, the
//   observer is still registered under the registration it had when the
//   notification was made: removing an observer (or removing and adding it
//   again) cancels what was posted to it before.
// - RemoveObserver() on the observer's own sequence is final: once it
//   returns, that observer is never called again. Removing it from another
//   sequence cannot stop a call that already started there.
// - Adding an observer that is registered already stops the process: the
//   two registrations could not be told apart.
// - An observer added on a thread without a task runner (which runs no posted
//   tasks) stays registered but is never told anything.
//
// Threading: every method from any sequence. The notification callback is shared by the tasks of
// all sequences and must only read what it binds. Ownership: reference counted (thread-safe); each
// posted notification keeps the list alive until it ran. Observers are not owned and must remove
// themselves before they go.

#include <cstdint>
#include <map>
#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/functional/callback.h"
#include "base/location.h"
#include "base/memory/ref_counted.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"

namespace streamcore {

template <class ObserverType>
class ObserverListThreadSafe
    : public base::RefCountedThreadSafe<ObserverListThreadSafe<ObserverType>> {
 public:
  // Tells one registration apart from a later one of the same observer.
  using RegistrationId = uint64_t;

  ObserverListThreadSafe() = default;
  ObserverListThreadSafe(const ObserverListThreadSafe&) = delete;
  ObserverListThreadSafe& operator=(const ObserverListThreadSafe&) = delete;

  // Registers `observer` on the calling sequence and returns the
  // registration.
  RegistrationId AddObserver(ObserverType* observer) {
    CHECK(observer);
    scoped_refptr<base::SequencedTaskRunner> task_runner;
    if (base::SequencedTaskRunner::HasCurrentDefault())
      task_runner = base::SequencedTaskRunner::GetCurrentDefault();
    base::AutoLock hold(lock_);
    CHECK(observers_.find(observer) == observers_.end()) << "observer added twice";
    const RegistrationId id = next_registration_id_++;
    observers_.emplace(observer, Registration{std::move(task_runner), id});
    return id;
  }

  // Removes `observer`, whatever its registration; nothing when it is not
  // registered.
  void RemoveObserver(ObserverType* observer) {
    base::AutoLock hold(lock_);
    observers_.erase(observer);
  }

  // Removes `observer` only while it is still registered as `registration`,
  // so that a stale handle cannot remove a later registration.
  void RemoveObserver(ObserverType* observer, RegistrationId registration) {
    base::AutoLock hold(lock_);
    auto it = observers_.find(observer);
    if (it != observers_.end() && it->second.id == registration)
      observers_.erase(it);
  }

  bool HasObserver(ObserverType* observer) const {
    base::AutoLock hold(lock_);
    return observers_.find(observer) != observers_.end();
  }

  // Runs `notification` with each registered observer, on that observer's
  // sequence.
  void Notify(const base::Location& from_here,
              base::RepeatingCallback<void(ObserverType*)> notification) {
    base::AutoLock hold(lock_);
    for (const auto& [observer, registration] : observers_) {
      if (!registration.task_runner)
        continue;
      registration.task_runner->PostTask(
          from_here, base::BindOnce(&ObserverListThreadSafe::NotifyIfStillRegistered,
                                    scoped_refptr<ObserverListThreadSafe>(this), observer,
                                    registration.id, notification));
    }
  }

 private:
  friend class base::RefCountedThreadSafe<ObserverListThreadSafe>;

  struct Registration {
    // Null on a thread without a task runner.
    scoped_refptr<base::SequencedTaskRunner> task_runner;
    RegistrationId id;
  };

  ~ObserverListThreadSafe() = default;

  void NotifyIfStillRegistered(ObserverType* observer,
                               RegistrationId registration,
                               const base::RepeatingCallback<void(ObserverType*)>& notification) {
    {
      base::AutoLock hold(lock_);
      auto it = observers_.find(observer);
      if (it == observers_.end() || it->second.id != registration)
        return;
    }
    notification.Run(observer);
  }

  mutable base::Lock lock_;
  std::map<ObserverType*, Registration> observers_;  // Guarded by `lock_`.
  RegistrationId next_registration_id_ = 1;          // Guarded by `lock_`.
};

}  // namespace streamcore

#endif  // STREAMCORE_OBSERVER_LIST_THREAD_SAFE_H_
