// Copyright Orvo Studio authors.
#ifndef TRACING_TEST_TRACED_PROCESSES_H_
#define TRACING_TEST_TRACED_PROCESSES_H_

// Asks a tracing service for its traced processes and waits for the answer
// (runs the calling thread's tasks meanwhile).

#include <vector>

#include "base/functional/bind.h"
#include "base/process/process_handle.h"
#include "base/run_loop.h"
#include "base/task/bind_post_task.h"
#include "tracing/mojom/tracing_service.h"
#include "tracing/remote.h"

namespace tracing::test {

inline std::vector<base::ProcessId> GetTracedProcesses(Remote<mojom::TracingService>& service) {
  std::vector<base::ProcessId> pids;
  base::RunLoop loop;
  service.Call(&mojom::TracingService::GetTracedProcesses,
               base::BindPostTaskToCurrentDefault(base::BindOnce(
                   [](std::vector<base::ProcessId>* out, base::OnceClosure quit,
                      std::vector<base::ProcessId> pids) {
                     *out = std::move(pids);
                     std::move(quit).Run();
                   },
                   &pids, loop.QuitClosure())));
  loop.Run();
  return pids;
}

}  // namespace tracing::test

#endif  // TRACING_TEST_TRACED_PROCESSES_H_
