// Copyright Orvo Studio authors.
#include "tracing/tracing_service.h"

#include <algorithm>
#include <utility>

#include "base/functional/bind.h"
#include "tracing/consumer_host.h"
#include "tracing/traced_session.h"

namespace tracing {

// static
void TracingService::CreateSelfOwned(PendingReceiver<mojom::TracingService> receiver) {
  auto* service = new TracingService();
  service->receiver_.Bind(std::move(receiver));
  service->receiver_.set_disconnect_handler(
      base::BindOnce([](TracingService* service) { delete service; }, base::Unretained(service)));
}

TracingService::TracingService() = default;

TracingService::~TracingService() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  // Sessions reach the client list as they stop.
  consumer_hosts_.clear();
}

void TracingService::Initialize(std::vector<mojom::ClientInfo> clients) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  clients_.clear();
  for (mojom::ClientInfo& client : clients)
    AddClient(std::move(client));
}

void TracingService::AddClient(mojom::ClientInfo client) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  // A process joins the next recording, not the one in progress.
  Remote<mojom::TracedProcess>& remote = clients_[client.pid];
  remote.Bind(std::move(client.process));
  remote.set_disconnect_handler(base::BindOnce(&TracingService::OnClientDisconnected,
                                               weak_factory_.GetWeakPtr(), client.pid));
}

void TracingService::OnClientDisconnected(base::ProcessId pid) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  auto it = clients_.find(pid);
  // Replaced since by a new registration of the same process.
  if (it == clients_.end() || it->second.is_connected())
    return;
  clients_.erase(it);
  if (active_session_)
    active_session_->OnClientGone(pid);
}

void TracingService::BindConsumerHost(PendingReceiver<mojom::ConsumerHost> receiver) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  consumer_hosts_.push_back(std::make_unique<ConsumerHost>(this, std::move(receiver)));
}

void TracingService::GetTracedProcesses(
    base::OnceCallback<void(std::vector<base::ProcessId>)> callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  std::vector<base::ProcessId> pids;
  for (const auto& [pid, remote] : clients_)
    pids.push_back(pid);
  std::move(callback).Run(std::move(pids));
}

void TracingService::SetActiveSession(TracedSession* session) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (active_session_ && active_session_ != session)
    active_session_->Abandon();
  active_session_ = session;
}

void TracingService::OnSessionDestroyed(TracedSession* session) {
  if (active_session_ == session)
    active_session_ = nullptr;
}

void TracingService::OnConsumerHostDisconnected(ConsumerHost* host) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  std::erase_if(consumer_hosts_,
                [host](const std::unique_ptr<ConsumerHost>& item) { return item.get() == host; });
}

}  // namespace tracing
