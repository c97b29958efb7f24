// Copyright Orvo Studio authors.
#ifndef MEDIA_AUDIO_PULSE_PULSE_DEVICE_MONITOR_H_
#define MEDIA_AUDIO_PULSE_PULSE_DEVICE_MONITOR_H_

// Tells when the PulseAudio server's devices change: a sink or source comes,
// goes or changes, or the server's defaults change. Each event runs
// `on_change` as a task on the given runner; callers debounce bursts.
//
// Threading: create and destroy on the runner's sequence; the server's
// events arrive on the monitor's own thread and are posted.
// Ownership: owns its connection.

#include <memory>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/time/time.h"
#include "media/audio/pulse/pulse_connection.h"

struct pa_context;

namespace media {

class PulseDeviceMonitor {
 public:
  // Null when the server cannot be reached in time (nothing to watch).
  static std::unique_ptr<PulseDeviceMonitor> Start(
      base::RepeatingClosure on_change,
      scoped_refptr<base::SequencedTaskRunner> task_runner,
      base::TimeDelta timeout);
  PulseDeviceMonitor(const PulseDeviceMonitor&) = delete;
  PulseDeviceMonitor& operator=(const PulseDeviceMonitor&) = delete;
  ~PulseDeviceMonitor();

 private:
  PulseDeviceMonitor(base::RepeatingClosure on_change,
                     scoped_refptr<base::SequencedTaskRunner> task_runner);
  static void OnEvent(pa_context* context, int type, uint32_t index, void* self);

  const base::RepeatingClosure on_change_;
  const scoped_refptr<base::SequencedTaskRunner> task_runner_;
  PulseConnection connection_;
};

}  // namespace media

#endif  // MEDIA_AUDIO_PULSE_PULSE_DEVICE_MONITOR_H_
