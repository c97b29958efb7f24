// Copyright Orvo Studio authors.
#ifndef OQK_QT_UI_TASK_RUNNER_H_
#define OQK_QT_UI_TASK_RUNNER_H_

#include "base/memory/scoped_refptr.h"
#include "base/task/single_thread_task_runner.h"

namespace oqk {

// The task runner of the main (UI) thread, where Qt's GUI event loop, QML and
// every model object live; taken from the platform object. Any thread may ask.
base::scoped_refptr<base::SingleThreadTaskRunner> UITaskRunner();

}  // namespace oqk

#endif  // OQK_QT_UI_TASK_RUNNER_H_
