// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TRACING_SERVICE_CONTROLLER_H_
#define STREAMCORE_TRACING_SERVICE_CONTROLLER_H_

// The process's connection to the in-process tracing service, with the list
// of processes it traces: this process first, then every registered client
// in process-identifier order. The service starts on first use, on a worker
// sequence of its own, and again after it went away.
//
//   auto registration = TracingServiceController::Get().RegisterClient(
//       child_pid, base::BindRepeating(&Child::BindTracedProcess, child));
//
// Threading: made on first use, which must be on the main thread (the
// platform does it in InitTracing); used there. RegisterClient() and the
// registration's destruction from any thread: they hop to the main thread.
// Ownership: a leaked singleton; a ClientRegistration must not outlive the
// process's main task runner.

#include <map>

#include "base/functional/callback.h"
#include "base/no_destructor.h"
#include "base/memory/scoped_refptr.h"
#include "base/process/process_handle.h"
#include "base/sequence_checker.h"
#include "base/task/sequenced_task_runner.h"
#include "tracing/mojom/traced_process.h"
#include "tracing/mojom/tracing_service.h"
#include "tracing/pending_receiver.h"
#include "tracing/remote.h"

namespace streamcore {

class TracingServiceController {
 public:
  // Binds a TracedProcess channel in the client's process.
  using EnableTracingCallback =
      base::RepeatingCallback<void(tracing::PendingReceiver<tracing::mojom::TracedProcess>)>;

  // Keeps a client registered; destroying it removes the client (once).
  class ClientRegistration {
   public:
    ClientRegistration();
    explicit ClientRegistration(base::OnceClosure unregister);
    ClientRegistration(ClientRegistration&&);
    ClientRegistration& operator=(ClientRegistration&&);
    ClientRegistration(const ClientRegistration&) = delete;
    ClientRegistration& operator=(const ClientRegistration&) = delete;
    ~ClientRegistration();

   private:
    base::OnceClosure unregister_;
  };

  static TracingServiceController& Get();

  TracingServiceController(const TracingServiceController&) = delete;
  TracingServiceController& operator=(const TracingServiceController&) = delete;

  // Registers the process `pid`; a pid already registered keeps its first
  // callback.
  [[nodiscard]] ClientRegistration RegisterClient(base::ProcessId pid,
                                                  EnableTracingCallback callback);

  // The service, started on first use.
  tracing::Remote<tracing::mojom::TracingService>& GetService();

 private:
  friend class base::NoDestructor<TracingServiceController>;
  TracingServiceController();
  ~TracingServiceController() = delete;

  void RegisterClientOnMainThread(base::ProcessId pid, EnableTracingCallback callback);
  void RemoveClient(base::ProcessId pid);

  const scoped_refptr<base::SequencedTaskRunner> main_task_runner_;
  tracing::Remote<tracing::mojom::TracingService> service_;
  std::map<base::ProcessId, EnableTracingCallback> clients_;
  SEQUENCE_CHECKER(sequence_checker_);
};

// TracingServiceController::Get().GetService().
tracing::Remote<tracing::mojom::TracingService>& GetTracingService();

}  // namespace streamcore

#endif  // STREAMCORE_TRACING_SERVICE_CONTROLLER_H_
