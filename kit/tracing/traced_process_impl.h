// Copyright Orvo Studio authors.
#ifndef TRACING_TRACED_PROCESS_IMPL_H_
#define TRACING_TRACED_PROCESS_IMPL_H_

// This process's traced-process agent: the tracing service reaches this
// process's trace log through it. Recording starts and stops on the agent's
// task runner; reading the events out runs on the worker pool, so a large
// trace never stalls that sequence.
//
// Threading: SetTaskRunner() and the setters from any thread; the channel
// is bound and served on the agent's task runner.
// Ownership: a leaked singleton.

#include <set>
#include <string>

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/synchronization/lock.h"
#include "base/task/sequenced_task_runner.h"
#include "tracing/mojom/traced_process.h"
#include "tracing/pending_receiver.h"
#include "tracing/receiver.h"

namespace tracing {

class TracedProcessImpl : public mojom::TracedProcess {
 public:
  static TracedProcessImpl* GetInstance();

  TracedProcessImpl(const TracedProcessImpl&) = delete;
  TracedProcessImpl& operator=(const TracedProcessImpl&) = delete;

  // Where the agent serves its channel; without one, the sequence that
  // hands it a channel.
  void SetTaskRunner(scoped_refptr<base::SequencedTaskRunner> task_runner);
  // Serves `receiver` from now on; a channel served before is closed.
  void OnTracedProcessRequest(PendingReceiver<mojom::TracedProcess> receiver);
  // Closes the channel being served, if any.
  void ResetTracedProcessReceiver();

  // The category groups used in this process so far.
  void GetCategories(std::set<std::string>* category_set) const;

  // Whether a tracing consumer outside the process (a system-wide tracer)
  // may record this process. No such consumer exists here; the answer is
  // kept for the day one does. Without a callback: no.
  void SetAllowSystemTracingConsumerCallback(base::RepeatingCallback<bool()> callback);
  bool CanConnectSystemTracingConsumer() const;

  // mojom::TracedProcess:
  void EnableTracing(const base::trace_event::TraceConfig& config,
                     base::OnceClosure done) override;
  void DisableTracingAndFlush(base::RepeatingCallback<void(std::string)> on_fragment,
                              base::OnceClosure done) override;

 private:
  TracedProcessImpl();
  ~TracedProcessImpl() override = default;

  void BindOnTaskRunner(PendingReceiver<mojom::TracedProcess> receiver);

  mutable base::Lock lock_;
  scoped_refptr<base::SequencedTaskRunner> task_runner_;  // Guarded by lock_.
  base::RepeatingCallback<bool()> allow_system_consumer_;  // Guarded by lock_.
  // Used on the task runner only.
  Receiver<mojom::TracedProcess> receiver_{this};
};

}  // namespace tracing

#endif  // TRACING_TRACED_PROCESS_IMPL_H_
