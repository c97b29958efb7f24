// Copyright Orvo Studio authors.
#include "streamcore/capture/desktop/window_monitor_service.h"

#include "base/functional/bind.h"
#include "base/task/sequenced_task_runner.h"
#include "base/task/thread_pool.h"

namespace streamcore {

// static
scoped_refptr<WindowMonitorService> WindowMonitorService::Create() {
  return base::MakeRefCounted<WindowMonitorService>(kPollInterval, CreateWindowMonitorDelegate());
}

WindowMonitorService::WindowMonitorService(base::TimeDelta poll_interval,
                                           std::unique_ptr<WindowMonitorDelegate> delegate)
    : observers_(base::MakeRefCounted<ObserverListThreadSafe<WindowMonitorObserver>>()) {
  impl_ = base::SequenceBound<WindowMonitorServiceImpl>(
      base::ThreadPool::CreateSequencedTaskRunner({base::MayBlock(),
                                                   base::TaskPriority::BEST_EFFORT,
                                                   base::TaskShutdownBehavior::SKIP_ON_SHUTDOWN}),
      poll_interval, base::SequencedTaskRunner::GetCurrentDefault(),
      base::BindRepeating(&WindowMonitorService::NotifyWindowChanges, weak_factory_.GetWeakPtr()),
      base::BindRepeating(&WindowMonitorService::NotifyFullscreenChanged,
                          weak_factory_.GetWeakPtr()),
      std::move(delegate));
}

WindowMonitorService::~WindowMonitorService() = default;

void WindowMonitorService::AddObserver(WindowMonitorObserver* observer) {
  observers_->AddObserver(observer);
}

void WindowMonitorService::RemoveObserver(WindowMonitorObserver* observer) {
  observers_->RemoveObserver(observer);
}

void WindowMonitorService::StartMonitoring() {
  impl_.AsyncCall(&WindowMonitorServiceImpl::StartMonitoring);
}

void WindowMonitorService::StopMonitoring() {
  impl_.AsyncCall(&WindowMonitorServiceImpl::StopMonitoring);
}

void WindowMonitorService::Shutdown() {
  impl_.Reset();
}

void WindowMonitorService::NotifyWindowChanges(const WindowChanges& changes) {
  observers_->Notify(FROM_HERE, base::BindRepeating(
                                    [](WindowChanges changes, WindowMonitorObserver* observer) {
                                      observer->OnWindowChanges(changes);
                                    },
                                    changes));
}

void WindowMonitorService::NotifyFullscreenChanged(scoped_refptr<WindowState> window) {
  observers_->Notify(FROM_HERE,
                     base::BindRepeating(
                         [](scoped_refptr<WindowState> window, WindowMonitorObserver* observer) {
                           observer->OnFullscreenChanged(window);
                         },
                         window));
}

}  // namespace streamcore
