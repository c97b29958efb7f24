// Copyright Orvo Studio authors.
#include "media/audio/pulse/pulse_device_monitor.h"

#include <pulse/pulseaudio.h>

#include <utility>

#include "base/location.h"

namespace media {

PulseDeviceMonitor::PulseDeviceMonitor(base::RepeatingClosure on_change,
                                       scoped_refptr<base::SequencedTaskRunner> task_runner)
    : on_change_(std::move(on_change)),
      task_runner_(std::move(task_runner)),
      connection_("PulseDeviceMon") {}

// static
std::unique_ptr<PulseDeviceMonitor> PulseDeviceMonitor::Start(
    base::RepeatingClosure on_change,
    scoped_refptr<base::SequencedTaskRunner> task_runner,
    base::TimeDelta timeout) {
  std::unique_ptr<PulseDeviceMonitor> monitor(
      new PulseDeviceMonitor(std::move(on_change), std::move(task_runner)));
  if (!monitor->connection_.Connect(base::TimeTicks::Now() + timeout, "Audio device monitor"))
    return nullptr;
  PulseConnection::Lock lock(monitor->connection_);
  pa_context_set_subscribe_callback(
      monitor->connection_.context(),
      [](pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self) {
        OnEvent(context, static_cast<int>(type), index, self);
      },
      monitor.get());
  const auto mask = static_cast<pa_subscription_mask_t>(
      PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
  pa_operation* operation =
      pa_context_subscribe(monitor->connection_.context(), mask, nullptr, nullptr);
  if (operation)
    pa_operation_unref(operation);
  return monitor;
}

PulseDeviceMonitor::~PulseDeviceMonitor() {
  PulseConnection::Lock lock(connection_);
  pa_context_set_subscribe_callback(connection_.context(), nullptr, nullptr);
}

// static
void PulseDeviceMonitor::OnEvent(pa_context*, int, uint32_t, void* self) {
  auto* monitor = static_cast<PulseDeviceMonitor*>(self);
  monitor->task_runner_->PostTask(FROM_HERE, monitor->on_change_);
}

}  // namespace media
