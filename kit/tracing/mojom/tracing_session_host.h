// Copyright Orvo Studio authors.
#ifndef TRACING_MOJOM_TRACING_SESSION_HOST_H_
#define TRACING_MOJOM_TRACING_SESSION_HOST_H_

// One recording session, as its consumer drives it.

#include "base/functional/callback.h"
#include "tracing/data_pipe_producer.h"

namespace tracing::mojom {

class TracingSessionHost {
 public:
  virtual ~TracingSessionHost() = default;
  // Ends the recording and writes the whole trace (JSON) into `stream`,
  // then closes it and runs `done` (on the service's sequence).
  virtual void ReadBuffers(DataPipeProducer stream, base::OnceClosure done) = 0;
  // Ends the recording; the client hears OnTracingDisabled().
  virtual void DisableTracing() = 0;
  // How full the buffers are, 0 to 1 (run on the service's sequence).
  virtual void RequestBufferUsage(
      base::OnceCallback<void(bool success, float percent_full, bool data_loss)> callback) = 0;
};

}  // namespace tracing::mojom

#endif  // TRACING_MOJOM_TRACING_SESSION_HOST_H_
