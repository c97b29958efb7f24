// Copyright Orvo Studio authors.
#include "oqk/qt/ui_task_runner.h"

#include "streamcore/platform.h"

namespace oqk {

base::scoped_refptr<base::SingleThreadTaskRunner> UITaskRunner() {
  return streamcore::Platform::Current()->GetMainThreadTaskRunner();
}

}  // namespace oqk
