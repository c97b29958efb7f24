// Copyright Orvo Studio authors.
#include "streamcore/tracing_service_controller.h"

#include <utility>
#include <vector>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/no_destructor.h"
#include "base/task/thread_pool.h"
#include "tracing/traced_process_impl.h"
#include "tracing/tracing_service.h"

namespace streamcore {

TracingServiceController::ClientRegistration::ClientRegistration() = default;
TracingServiceController::ClientRegistration::ClientRegistration(base::OnceClosure unregister)
    : unregister_(std::move(unregister)) {}
TracingServiceController::ClientRegistration::ClientRegistration(ClientRegistration&&) = default;
TracingServiceController::ClientRegistration&
TracingServiceController::ClientRegistration::operator=(ClientRegistration&& other) {
  if (unregister_)
    std::move(unregister_).Run();
  unregister_ = std::move(other.unregister_);
  return *this;
}

TracingServiceController::ClientRegistration::~ClientRegistration() {
  if (unregister_)
    std::move(unregister_).Run();
}

// static
TracingServiceController& TracingServiceController::Get() {
  static base::NoDestructor<TracingServiceController> controller;
  return *controller;
}

TracingServiceController::TracingServiceController()
    : main_task_runner_(base::SequencedTaskRunner::GetCurrentDefault()) {}

TracingServiceController::ClientRegistration TracingServiceController::RegisterClient(
    base::ProcessId pid,
    EnableTracingCallback callback) {
  if (main_task_runner_->RunsTasksInCurrentSequence()) {
    RegisterClientOnMainThread(pid, std::move(callback));
  } else {
    main_task_runner_->PostTask(
        FROM_HERE, base::BindOnce(&TracingServiceController::RegisterClientOnMainThread,
                                  base::Unretained(this), pid, std::move(callback)));
  }
  // The controller is never destroyed: Unretained is safe.
  return ClientRegistration(base::BindOnce(
      [](TracingServiceController* controller, base::ProcessId pid) {
        if (controller->main_task_runner_->RunsTasksInCurrentSequence()) {
          controller->RemoveClient(pid);
          return;
        }
        controller->main_task_runner_->PostTask(
            FROM_HERE,
            base::BindOnce(&TracingServiceController::RemoveClient, base::Unretained(controller), pid));
      },
      base::Unretained(this), pid));
}

void TracingServiceController::RegisterClientOnMainThread(base::ProcessId pid,
                                                          EnableTracingCallback callback) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (service_.is_bound()) {
    tracing::Remote<tracing::mojom::TracedProcess> process;
    callback.Run(process.BindNewPipeAndPassReceiver());
    service_.Call(&tracing::mojom::TracingService::AddClient,
                  tracing::mojom::ClientInfo{pid, process.Unbind()});
  }
  // The first registration of a process stays.
  clients_.emplace(pid, std::move(callback));
}

void TracingServiceController::RemoveClient(base::ProcessId pid) {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  clients_.erase(pid);
}

tracing::Remote<tracing::mojom::TracingService>& TracingServiceController::GetService() {
  DCHECK_CALLED_ON_VALID_SEQUENCE(sequence_checker_);
  if (service_.is_bound())
    return service_;

  base::ThreadPool::CreateSequencedTaskRunner({base::MayBlock(), base::TaskPriority::USER_BLOCKING})
      ->PostTask(FROM_HERE, base::BindOnce(&tracing::TracingService::CreateSelfOwned,
                                           service_.BindNewPipeAndPassReceiver()));
  service_.set_disconnect_handler(base::BindOnce(
      [](TracingServiceController* controller) { controller->service_.reset(); },
      base::Unretained(this)));

  std::vector<tracing::mojom::ClientInfo> clients;
  {
    auto* agent = tracing::TracedProcessImpl::GetInstance();
    tracing::Remote<tracing::mojom::TracedProcess> process;
    agent->OnTracedProcessRequest(process.BindNewPipeAndPassReceiver());
    clients.push_back({base::GetCurrentProcId(), process.Unbind()});
  }
  for (const auto& [pid, callback] : clients_) {
    tracing::Remote<tracing::mojom::TracedProcess> process;
    callback.Run(process.BindNewPipeAndPassReceiver());
    clients.push_back({pid, process.Unbind()});
  }
  service_.Call(&tracing::mojom::TracingService::Initialize, std::move(clients));
  return service_;
}

tracing::Remote<tracing::mojom::TracingService>& GetTracingService() {
  return TracingServiceController::Get().GetService();
}

}  // namespace streamcore
