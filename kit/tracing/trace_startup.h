// Copyright Orvo Studio authors.
#ifndef TRACING_TRACE_STARTUP_H_
#define TRACING_TRACE_STARTUP_H_

// Setting up tracing for this process, and how consumers anywhere in it
// reach the one tracing service.
//
// Threading: every function from any thread.

#include "base/functional/callback.h"
#include "base/memory/scoped_refptr.h"
#include "base/task/sequenced_task_runner.h"
#include "base/trace_event/trace_config.h"
#include "tracing/mojom/consumer_host.h"
#include "tracing/mojom/tracing_service.h"
#include "tracing/pending_receiver.h"
#include "tracing/remote.h"

namespace tracing {

// Once the worker pool and the feature list exist (the agent reads the
// trace log out on the pool). `enable_consumer` lets this process's code
// start recordings through ConnectToConsumerHost().
void InitTracingPostThreadPoolStartAndFeatureList(bool enable_consumer);
bool IsTracingInitialized();

// Records from now on, before any session exists (the service and its
// consumers start on tasks that run later). A session started afterwards
// takes over the recording and keeps what it holds.
void EnableStartupTracing(const base::trace_event::TraceConfig& config);

// Gives the process's tracing service; run on `task_runner`.
using ConsumerConnectionFactory = base::RepeatingCallback<Remote<mojom::TracingService>*()>;
void SetConsumerConnectionFactory(ConsumerConnectionFactory factory,
                                  scoped_refptr<base::SequencedTaskRunner> task_runner);

// Binds `receiver` to a consumer host of the tracing service. False, and
// `receiver` closed, when consumers are not enabled or no factory is set.
bool ConnectToConsumerHost(PendingReceiver<mojom::ConsumerHost> receiver);

}  // namespace tracing

#endif  // TRACING_TRACE_STARTUP_H_
