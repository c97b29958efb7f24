// Copyright Orvo Studio authors.
#ifndef TRACING_MOJOM_TRACING_SERVICE_H_
#define TRACING_MOJOM_TRACING_SERVICE_H_

// The tracing service: knows the traced processes and hands out consumer
// hosts, through which recordings are made.

#include <vector>

#include "base/functional/callback.h"
#include "base/process/process_handle.h"
#include "tracing/mojom/client_info.h"
#include "tracing/mojom/consumer_host.h"
#include "tracing/pending_receiver.h"

namespace tracing::mojom {

class TracingService {
 public:
  virtual ~TracingService() = default;
  // The processes to trace; replaces the list.
  virtual void Initialize(std::vector<ClientInfo> clients) = 0;
  virtual void AddClient(ClientInfo client) = 0;
  virtual void BindConsumerHost(PendingReceiver<ConsumerHost> receiver) = 0;
  // The identifiers of the traced processes, in order; run on the
  // service's sequence.
  virtual void GetTracedProcesses(
      base::OnceCallback<void(std::vector<base::ProcessId>)> callback) = 0;
};

}  // namespace tracing::mojom

#endif  // TRACING_MOJOM_TRACING_SERVICE_H_
