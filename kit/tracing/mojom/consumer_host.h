// Copyright Orvo Studio authors.
#ifndef TRACING_MOJOM_CONSUMER_HOST_H_
#define TRACING_MOJOM_CONSUMER_HOST_H_

// A consumer's entry to the tracing service: starts recording sessions.

#include "tracing/mojom/tracing_session_client.h"
#include "tracing/mojom/tracing_session_host.h"
#include "tracing/pending_receiver.h"
#include "tracing/pending_remote.h"
#include "tracing/session_config.h"

namespace tracing::mojom {

class ConsumerHost {
 public:
  virtual ~ConsumerHost() = default;
  // Starts a session recording what `config` asks; the client hears
  // OnTracingEnabled() once every traced process records. A consumer that
  // replaces its session calls this before it closes the old session: the
  // new one then takes the recording over.
  virtual void EnableTracing(PendingReceiver<TracingSessionHost> session_host,
                             PendingRemote<TracingSessionClient> session_client,
                             const SessionConfig& config) = 0;
};

}  // namespace tracing::mojom

#endif  // TRACING_MOJOM_CONSUMER_HOST_H_
