// Copyright Orvo Studio authors.
#include "camera_extension/run_synchronously.h"

#include "base/functional/bind.h"
#include "base/synchronization/waitable_event.h"

namespace orvo_vcam {

void RunSynchronouslyOn(base::SequencedTaskRunner* task_runner, base::OnceClosure task) {
  if (task_runner->RunsTasksInCurrentSequence()) {
    std::move(task).Run();
    return;
  }
  base::WaitableEvent done;
  const bool posted = task_runner->PostTask(FROM_HERE, base::BindOnce(
                                                           [](base::OnceClosure task,
                                                              base::WaitableEvent* done) {
                                                             std::move(task).Run();
                                                             done->Signal();
                                                           },
                                                           std::move(task), &done));
  if (posted)
    done.Wait();
}

}  // namespace orvo_vcam
