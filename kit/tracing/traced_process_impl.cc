// Copyright Orvo Studio authors.
#include "tracing/traced_process_impl.h"

#include <utility>

#include "base/functional/bind.h"
#include "base/location.h"
#include "base/task/thread_pool.h"
#include "base/trace_event/trace_log.h"

namespace tracing {

// static
TracedProcessImpl* TracedProcessImpl::GetInstance() {
  static TracedProcessImpl* const instance = new TracedProcessImpl();
  return instance;
}

TracedProcessImpl::TracedProcessImpl() = default;

void TracedProcessImpl::SetTaskRunner(scoped_refptr<base::SequencedTaskRunner> task_runner) {
  base::AutoLock hold(lock_);
  task_runner_ = std::move(task_runner);
}

void TracedProcessImpl::OnTracedProcessRequest(PendingReceiver<mojom::TracedProcess> receiver) {
  scoped_refptr<base::SequencedTaskRunner> task_runner;
  {
    base::AutoLock hold(lock_);
    task_runner = task_runner_;
  }
  if (!task_runner || task_runner->RunsTasksInCurrentSequence()) {
    BindOnTaskRunner(std::move(receiver));
    return;
  }
  task_runner->PostTask(FROM_HERE, base::BindOnce(&TracedProcessImpl::BindOnTaskRunner,
                                                  base::Unretained(this), std::move(receiver)));
}

void TracedProcessImpl::BindOnTaskRunner(PendingReceiver<mojom::TracedProcess> receiver) {
  receiver_.Bind(std::move(receiver));
}

void TracedProcessImpl::ResetTracedProcessReceiver() {
  receiver_.reset();
}

void TracedProcessImpl::GetCategories(std::set<std::string>* category_set) const {
  *category_set = base::trace_event::TraceLog::GetInstance()->GetKnownCategoryGroups();
}

void TracedProcessImpl::SetAllowSystemTracingConsumerCallback(
    base::RepeatingCallback<bool()> callback) {
  base::AutoLock hold(lock_);
  allow_system_consumer_ = std::move(callback);
}

bool TracedProcessImpl::CanConnectSystemTracingConsumer() const {
  base::RepeatingCallback<bool()> callback;
  {
    base::AutoLock hold(lock_);
    callback = allow_system_consumer_;
  }
  return callback && callback.Run();
}

void TracedProcessImpl::EnableTracing(const base::trace_event::TraceConfig& config,
                                      base::OnceClosure done) {
  base::trace_event::TraceLog::GetInstance()->SetEnabled(config);
  std::move(done).Run();
}

void TracedProcessImpl::DisableTracingAndFlush(
    base::RepeatingCallback<void(std::string)> on_fragment,
    base::OnceClosure done) {
  base::trace_event::TraceLog::GetInstance()->SetDisabled();
  base::ThreadPool::PostTask(
      FROM_HERE, {base::TaskPriority::USER_BLOCKING},
      base::BindOnce(
          [](base::RepeatingCallback<void(std::string)> on_fragment, base::OnceClosure done) {
            base::trace_event::TraceLog::GetInstance()->Flush(base::BindRepeating(
                [](const base::RepeatingCallback<void(std::string)>& on_fragment,
                   std::string fragment, bool) { on_fragment.Run(std::move(fragment)); },
                on_fragment));
            std::move(done).Run();
          },
          std::move(on_fragment), std::move(done)));
}

}  // namespace tracing
