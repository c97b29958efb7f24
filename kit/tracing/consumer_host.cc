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
  // The consumer's earlier session ends before the new one starts, so the
  // traced processes stop before they start again.
  session_.reset();
  session_ = std::make_unique<TracedSession>(service_, this, std::move(session_host),
                                             std::move(session_client), config);
  session_->Start();
}

void ConsumerHost::OnSessionDisconnected(TracedSession* session) {
  if (session_.get() == session)
    session_.reset();
}

}  // namespace tracing
