// Copyright Orvo Studio authors.
#ifndef CAMERA_EXTENSION_RUN_SYNCHRONOUSLY_H_
#define CAMERA_EXTENSION_RUN_SYNCHRONOUSLY_H_

// Runs `task` on `task_runner`'s sequence and returns when it has run:
// directly when the caller already runs there (so a queue never waits for
// itself), otherwise posted and waited for. Everything posted to that
// sequence before has run by then, which is how a caller drains a queue.
// The sequence must not be waiting for the caller.

#include "base/functional/callback.h"
#include "base/task/sequenced_task_runner.h"

namespace orvo_vcam {

void RunSynchronouslyOn(base::SequencedTaskRunner* task_runner, base::OnceClosure task);

}  // namespace orvo_vcam

#endif  // CAMERA_EXTENSION_RUN_SYNCHRONOUSLY_H_
