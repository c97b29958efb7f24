// Copyright Orvo Studio authors.
#include "tracing/trace_startup.h"

#include <utility>

#include "base/check.h"
#include "base/functional/bind.h"
#include "base/location.h"
#include "base/synchronization/lock.h"
#include "base/task/thread_pool/thread_pool_instance.h"
#include "base/trace_event/trace_log.h"

namespace tracing {

namespace {

struct StartupState {
  base::Lock lock;
  bool initialized = false;
  bool consumer_enabled = false;
  ConsumerConnectionFactory factory;
  scoped_refptr<base::SequencedTaskRunner> factory_task_runner;
};

StartupState& GetState() {
  static StartupState* const state = new StartupState();
  return *state;
}

void BindConsumerHost(ConsumerConnectionFactory factory,
                      PendingReceiver<mojom::ConsumerHost> receiver) {
  Remote<mojom::TracingService>* service = factory.Run();
  if (service && service->is_bound())
    service->Call(&mojom::TracingService::BindConsumerHost, std::move(receiver));
}

}  // namespace

void InitTracingPostThreadPoolStartAndFeatureList(bool enable_consumer) {
  CHECK(base::ThreadPoolInstance::Get()) << "tracing set up before the worker pool";
  base::AutoLock hold(GetState().lock);
  GetState().initialized = true;
  GetState().consumer_enabled = enable_consumer;
}

bool IsTracingInitialized() {
  base::AutoLock hold(GetState().lock);
  return GetState().initialized;
}

void EnableStartupTracing(const base::trace_event::TraceConfig& config) {
  base::trace_event::TraceLog::GetInstance()->SetEnabled(config);
}

void SetConsumerConnectionFactory(ConsumerConnectionFactory factory,
                                  scoped_refptr<base::SequencedTaskRunner> task_runner) {
  base::AutoLock hold(GetState().lock);
  GetState().factory = std::move(factory);
  GetState().factory_task_runner = std::move(task_runner);
}

bool ConnectToConsumerHost(PendingReceiver<mojom::ConsumerHost> receiver) {
  ConsumerConnectionFactory factory;
  scoped_refptr<base::SequencedTaskRunner> task_runner;
  {
    base::AutoLock hold(GetState().lock);
    if (!GetState().consumer_enabled || !GetState().factory)
      return false;
    factory = GetState().factory;
    task_runner = GetState().factory_task_runner;
  }
  if (task_runner->RunsTasksInCurrentSequence()) {
    BindConsumerHost(std::move(factory), std::move(receiver));
  } else {
    task_runner->PostTask(FROM_HERE,
                          base::BindOnce(&BindConsumerHost, std::move(factory), std::move(receiver)));
  }
  return true;
}

}  // namespace tracing
