// Copyright Orvo Studio authors.
#ifndef STREAMCORE_PROCESS_SINGLETON_H_
#define STREAMCORE_PROCESS_SINGLETON_H_

// Makes sure that one application instance at a time works on a data
// directory; a later launch hands its command line to the running instance.
//
// Least form: every launch owns the directory (NotifyOtherProcessOrCreate()
// answers kNone), nothing is listened on and nothing is written to the data
// directory. Claiming the directory, the socket protocol and notifying the
// running instance come with the process singleton itself.
//
// Threading: created, used and destroyed on the main thread; the notification
// callback runs there.

#include "base/command_line.h"
#include "base/files/file_path.h"
#include "base/functional/callback.h"

namespace streamcore {

class ProcessSingleton {
 public:
  enum class NotifyResult : int {
    kNone = 0,
    kNotified = 1,
    kInUse = 2,
    kLockError = 3,
  };

  // Takes a later launch's command line and current directory; true means
  // the request was taken, false that this instance is shutting down.
  using NotificationCallback =
      base::RepeatingCallback<bool(const base::CommandLine& command_line,
                                   const base::FilePath& current_directory)>;

  ProcessSingleton(const base::FilePath& user_data_dir,
                   const NotificationCallback& notification_callback);
  ProcessSingleton(const ProcessSingleton&) = delete;
  ProcessSingleton& operator=(const ProcessSingleton&) = delete;
  ~ProcessSingleton();

  // Hands this launch to a running instance, or claims the directory.
  NotifyResult NotifyOtherProcessOrCreate();
  // Begins accepting later launches.
  void StartWatching();
  // Removes what the claim left in the data directory.
  void Cleanup();

 private:
  const base::FilePath user_data_dir_;
  NotificationCallback notification_callback_;
};

}  // namespace streamcore

#endif  // STREAMCORE_PROCESS_SINGLETON_H_
