// Copyright Orvo Studio authors.
#ifndef TRACING_CONSUMER_HOST_H_
#define TRACING_CONSUMER_HOST_H_

// One consumer's connection to the tracing service; holds that consumer's
// current session (a new EnableTracing replaces it and takes over its
// recording).
// Threading: the service's sequence. Ownership: owned by the service.

#include <memory>

#include "base/memory/weak_ptr.h"
#include "tracing/mojom/consumer_host.h"
#include "tracing/receiver.h"

namespace tracing {

class TracedSession;
class TracingService;

class ConsumerHost : public mojom::ConsumerHost {
 public:
  ConsumerHost(TracingService* service, PendingReceiver<mojom::ConsumerHost> receiver);
  ConsumerHost(const ConsumerHost&) = delete;
  ConsumerHost& operator=(const ConsumerHost&) = delete;
  ~ConsumerHost() override;

  // mojom::ConsumerHost:
  void EnableTracing(PendingReceiver<mojom::TracingSessionHost> session_host,
                     PendingRemote<mojom::TracingSessionClient> session_client,
                     const SessionConfig& config) override;

  void OnSessionDisconnected(base::WeakPtr<TracedSession> session);
  base::WeakPtr<ConsumerHost> GetWeakPtr() { return weak_factory_.GetWeakPtr(); }

 private:
  TracingService* const service_;  // Owns this.
  Receiver<mojom::ConsumerHost> receiver_{this};
  std::unique_ptr<TracedSession> session_;
  base::WeakPtrFactory<ConsumerHost> weak_factory_{this};
};

}  // namespace tracing

#endif  // TRACING_CONSUMER_HOST_H_
