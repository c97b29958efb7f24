// Copyright Orvo Studio authors.
#ifndef BASE_DEBUG_DEBUGGER_H_
#define BASE_DEBUG_DEBUGGER_H_

// Questions about, and requests to, an attached debugger. Any thread.

namespace base::debug {

// Polls every 100 ms for up to `wait_seconds` for a debugger to attach.
// Returns true once one is attached; unless `silent`, it then breaks into it.
// Returns false when none attached in time (at once for 0 seconds).
bool WaitForDebugger(int wait_seconds, bool silent);

// Whether a tracer (gdb, lldb, strace) is attached: the TracerPid of
// /proc/self/status. False when that file cannot be read.
bool BeingDebugged();

// Stops in the debugger. Without a debugger attached the process ends with
// SIGTRAP, so call it only when BeingDebugged() or on the way to a crash.
void BreakDebugger();

}  // namespace base::debug

#endif  // BASE_DEBUG_DEBUGGER_H_
