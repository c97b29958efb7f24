// Copyright Orvo Studio authors.
#ifndef BASE_PROCESS_PROCESS_HANDLE_H_
#define BASE_PROCESS_PROCESS_HANDLE_H_

// Process identifiers. On POSIX a handle is the process id itself: it names
// a process only while that process (or, for our children, its unreaped
// exit status) exists; afterwards the number may be reused. Prefer
// base::Process, which keeps a stable reference where the system allows.

#include <sys/types.h>

#include "base/files/file_path.h"

namespace base {

using ProcessHandle = pid_t;
using ProcessId = pid_t;

inline constexpr ProcessHandle kNullProcessHandle = 0;
inline constexpr ProcessId kNullProcessId = 0;

ProcessId GetCurrentProcId();
ProcessHandle GetCurrentProcessHandle();
ProcessId GetProcId(ProcessHandle process);

// The parent of `process` read from /proc, or -1 when it cannot be read
// (the process is gone or is not ours to inspect).
ProcessId GetParentProcessId(ProcessHandle process);

// The executable of `process` (/proc/<pid>/exe), or an empty path.
FilePath GetProcessExecutablePath(ProcessHandle process);

}  // namespace base

#endif  // BASE_PROCESS_PROCESS_HANDLE_H_
