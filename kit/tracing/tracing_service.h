// Copyright Orvo Studio authors.
#ifndef TRACING_TRACING_SERVICE_H_
#define TRACING_TRACING_SERVICE_H_

// The in-process tracing service: keeps the list of traced processes and
// serves consumer hosts, whose sessions record those processes and write
// the trace in the JSON trace format:
//   {"traceEvents":[...],"metadata":{...}}
//
// Guarantees: one recording at a time; a session started while another
// records ends the older one (its client hears OnTracingDisabled(false)).
// A traced process that disconnects leaves the list.
// Threading: lives on one sequence (one that may block: writing a trace
// waits for its reader). Ownership: owns itself; it is destroyed when its
// channel closes.

#include <map>
#include <memory>
#include <vector>

#include "base/memory/weak_ptr.h"
#include "base/process/process_handle.h"
#include "base/sequence_checker.h"
#include "tracing/mojom/tracing_service.h"
#include "tracing/receiver.h"
#include "tracing/remote.h"

namespace tracing {

class ConsumerHost;
class TracedSession;

class TracingService : public mojom::TracingService {
 public:
  // Serves `receiver` on the calling sequence until it disconnects.
  static void CreateSelfOwned(PendingReceiver<mojom::TracingService> receiver);

  TracingService(const TracingService&) = delete;
  TracingService& operator=(const TracingService&) = delete;

  // mojom::TracingService:
  void Initialize(std::vector<mojom::ClientInfo> clients) override;
  void AddClient(mojom::ClientInfo client) override;
  void BindConsumerHost(PendingReceiver<mojom::ConsumerHost> receiver) override;
  void GetTracedProcesses(
      base::OnceCallback<void(std::vector<base::ProcessId>)> callback) override;

  // For sessions: the traced processes and the one recording.
  std::map<base::ProcessId, Remote<mojom::TracedProcess>>& clients() { return clients_; }
  void SetActiveSession(TracedSession* session);
  void OnSessionDestroyed(TracedSession* session);
  void OnConsumerHostDisconnected(ConsumerHost* host);
  base::WeakPtr<TracingService> GetWeakPtr() { return weak_factory_.GetWeakPtr(); }

 private:
  TracingService();
  ~TracingService() override;

  void OnClientDisconnected(base::ProcessId pid);

  Receiver<mojom::TracingService> receiver_{this};
  std::map<base::ProcessId, Remote<mojom::TracedProcess>> clients_;
  std::vector<std::unique_ptr<ConsumerHost>> consumer_hosts_;
  TracedSession* active_session_ = nullptr;
  SEQUENCE_CHECKER(sequence_checker_);
  base::WeakPtrFactory<TracingService> weak_factory_{this};
};

}  // namespace tracing

#endif  // TRACING_TRACING_SERVICE_H_
