// Copyright Orvo Studio authors.
#ifndef STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_SERVICE_H_
#define STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_SERVICE_H_

// Keeps the system's window list current: polls it once a second on a
// sequence of its own (lowest priority, skipped at shutdown) and tells its
// observers which windows appeared, changed or went away, and which window
// is full screen.
//
// Threading: made and shut down on its owner's sequence; observers may be
// added and removed on any sequence and are told there, each notification
// as a posted task that an observer removed meanwhile does not get.
// Ownership: shared; owns the polling impl on its sequence.

#include <memory>

#include "base/memory/ref_counted.h"
#include "base/memory/weak_ptr.h"
#include "base/threading/sequence_bound.h"
#include "base/time/time.h"
#include "streamcore/capture/desktop/window_monitor_observer.h"
#include "streamcore/capture/desktop/window_monitor_service_impl.h"
#include "streamcore/observer_list_thread_safe.h"

namespace streamcore {

class WindowMonitorService : public base::RefCountedThreadSafe<WindowMonitorService> {
 public:
  static constexpr base::TimeDelta kPollInterval = base::Seconds(1);

  // A service over this system's window list, polled every second.
  static scoped_refptr<WindowMonitorService> Create();
  WindowMonitorService(base::TimeDelta poll_interval,
                       std::unique_ptr<WindowMonitorDelegate> delegate);

  void AddObserver(WindowMonitorObserver* observer);
  void RemoveObserver(WindowMonitorObserver* observer);
  void StartMonitoring();
  void StopMonitoring();
  // Ends polling; notifications already on their way still arrive.
  void Shutdown();

  void NotifyWindowChanges(const WindowChanges& changes);
  void NotifyFullscreenChanged(scoped_refptr<WindowState> window);

 private:
  friend class base::RefCountedThreadSafe<WindowMonitorService>;
  ~WindowMonitorService();

  scoped_refptr<ObserverListThreadSafe<WindowMonitorObserver>> observers_;
  base::SequenceBound<WindowMonitorServiceImpl> impl_;
  base::WeakPtrFactory<WindowMonitorService> weak_factory_{this};
};

}  // namespace streamcore

#endif  // STREAMCORE_CAPTURE_DESKTOP_WINDOW_MONITOR_SERVICE_H_
