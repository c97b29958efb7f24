// Copyright Orvo Studio authors.
#include "tracing/consumer_host.h"

#include <utility>

#include "base/functional/bind.h"
#include "tracing/traced_session.h"
#include "tracing/tracing_service.h"

namespace tracing {

ConsumerHost::ConsumerHost(TracingService* service, PendingReceiver<mojom::ConsumerHost> receiver)
    : service_(service) {
  receiver_.Bind(std::move(receiver));
  receiver_.set_disconnect_handler(base::BindOnce(&TracingService::OnConsumerHostDisconnected,
                                                  service_->GetWeakPtr(), base::Unretained(this)));
}

ConsumerHost::~ConsumerHost() = default;

void ConsumerHost::EnableTracing(PendingReceiver<mojom::TracingSessionHost> session_host,
                                 PendingRemote<mojom::TracingSessionClient> session_client,
                                 const SessionConfig& config) {
  // The consumer's new session takes over the recording of its earlier one
  // (a consumer changes which processes it records this way): what the
  // processes recorded so far stays in their buffers. A consumer asks for
  // the new session before it closes the old one, so the old one is still
  // here.
  std::unique_ptr<TracedSession> previous = std::move(session_);
  if (previous)
    previous->HandOver(config.trace_config);
  previous.reset();
  session_ = std::make_unique<TracedSession>(service_, this, std::move(session_host),
                                             std::move(session_client), config);
  session_->Start();
}

void ConsumerHost::OnSessionDisconnected(base::WeakPtr<TracedSession> session) {
  // A session handed over to a newer one is gone already.
  if (session && session_.get() == session.get())
    session_.reset();
}

}  // namespace tracing
