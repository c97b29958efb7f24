// Copyright Orvo Studio authors.
#ifndef SG2_EVENTS_JOB_EVENT_H_
#define SG2_EVENTS_JOB_EVENT_H_

// Carries a job to run on the window's render thread. Nobody waits for it.
//
// Threading: as WindowEvent.
// Ownership: owns the job until TakeJob(); a job never taken is deleted,
// without running, with the event.

#include <memory>

#include <QtCore/QRunnable>

#include "sg2/events/window_event.h"

namespace sg2 {

class JobEvent : public WindowEvent {
 public:
  JobEvent(QQuickWindow* window, std::unique_ptr<QRunnable> job);
  ~JobEvent() override;

  std::unique_ptr<QRunnable> TakeJob() { return std::move(job_); }

 protected:
  const char* TypeName() const override { return "JobEvent"; }

 private:
  std::unique_ptr<QRunnable> job_;
};

}  // namespace sg2

#endif  // SG2_EVENTS_JOB_EVENT_H_
