// Copyright Orvo Studio authors.
#include "streamcore/process_singleton.h"

#include "base/logging.h"

namespace streamcore {

ProcessSingleton::ProcessSingleton(const base::FilePath& user_data_dir,
                                   const NotificationCallback& notification_callback)
    : user_data_dir_(user_data_dir), notification_callback_(notification_callback) {}

ProcessSingleton::~ProcessSingleton() = default;

ProcessSingleton::NotifyResult ProcessSingleton::NotifyOtherProcessOrCreate() {
  VLOG(1) << "Process singleton not claimed for " << user_data_dir_.value();
  return NotifyResult::kNone;
}

void ProcessSingleton::StartWatching() {}

void ProcessSingleton::Cleanup() {}

}  // namespace streamcore
