// Copyright Orvo Studio authors.
#include "sg2/events/job_event.h"

namespace sg2 {

JobEvent::JobEvent(QQuickWindow* window, std::unique_ptr<QRunnable> job)
    : WindowEvent(kJob, window), job_(std::move(job)) {}

JobEvent::~JobEvent() = default;

}  // namespace sg2
