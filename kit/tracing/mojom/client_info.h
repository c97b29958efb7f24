// Copyright Orvo Studio authors.
#ifndef TRACING_MOJOM_CLIENT_INFO_H_
#define TRACING_MOJOM_CLIENT_INFO_H_

// One traced process as the tracing service knows it.

#include "base/process/process_handle.h"
#include "tracing/mojom/traced_process.h"
#include "tracing/pending_remote.h"

namespace tracing::mojom {

struct ClientInfo {
  base::ProcessId pid = base::kNullProcessId;
  PendingRemote<TracedProcess> process;
};

}  // namespace tracing::mojom

#endif  // TRACING_MOJOM_CLIENT_INFO_H_
