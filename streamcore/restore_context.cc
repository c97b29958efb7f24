// Copyright Orvo Studio authors.
#include "streamcore/restore_context.h"

#include <memory>
#include <utility>

#include "streamcore/crash_monitor.h"
#include "streamcore/restore_context_impl.h"

namespace streamcore {

// static
scoped_refptr<RestoreContext> RestoreContext::Create(CompletionCallback on_complete) {
  return base::MakeRefCounted<RestoreContextImpl>(std::make_unique<CrashMonitor>(),
                                                  std::move(on_complete));
}

}  // namespace streamcore
