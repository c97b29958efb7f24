// Copyright Orvo Studio authors.
#ifndef TRACING_MOJOM_TRACED_PROCESS_H_
#define TRACING_MOJOM_TRACED_PROCESS_H_

// A process whose trace events the tracing service collects.

#include <string>

#include "base/functional/callback.h"
#include "base/trace_event/trace_config.h"

namespace tracing::mojom {

class TracedProcess {
 public:
  virtual ~TracedProcess() = default;
  // Starts recording with `config`; runs `done` once it records.
  virtual void EnableTracing(const base::trace_event::TraceConfig& config,
                             base::OnceClosure done) = 0;
  // Stops recording and hands over the events: `on_fragment` for each run
  // of comma-separated JSON event objects (fragments are joined with
  // commas; an empty one adds nothing), then `done`. Both may run on any
  // thread, in that order: the caller wraps them to its own sequence.
  virtual void DisableTracingAndFlush(base::RepeatingCallback<void(std::string)> on_fragment,
                                      base::OnceClosure done) = 0;
};

}  // namespace tracing::mojom

#endif  // TRACING_MOJOM_TRACED_PROCESS_H_
