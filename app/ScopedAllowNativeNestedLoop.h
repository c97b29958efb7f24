// Copyright Orvo Studio authors.
#pragma once

// Wraps code that runs a native nested loop (a modal loop of the window
// system) on the main thread: while it lives, tasks run inside that loop and
// the main dispatcher leaves the delivery of Qt's events to it. When it ends,
// one wake-up delivers what was posted meanwhile.
//
// Threading: main thread, while the GUI application exists.

#include <optional>

#include "base/task/current_thread.h"

namespace Orvo {

class ScopedAllowNativeNestedLoop
{
public:
    ScopedAllowNativeNestedLoop();
    ScopedAllowNativeNestedLoop(const ScopedAllowNativeNestedLoop&) = delete;
    ScopedAllowNativeNestedLoop& operator=(const ScopedAllowNativeNestedLoop&) = delete;
    ~ScopedAllowNativeNestedLoop();

private:
    const bool m_wasInNativeNestedLoop;
    std::optional<base::CurrentThread::ScopedAllowApplicationTasksInNativeNestedLoop> m_allowTasks;
};

} // namespace Orvo
