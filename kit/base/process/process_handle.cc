// Copyright Orvo Studio authors.
#include "base/process/process_handle.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "base/files/file_util.h"

namespace base {

ProcessId GetCurrentProcId() {
  return getpid();
}

ProcessHandle GetCurrentProcessHandle() {
  return GetCurrentProcId();
}

ProcessId GetProcId(ProcessHandle process) {
  return process;
}

ProcessId GetParentProcessId(ProcessHandle process) {
  if (process <= 0) return -1;
  std::string stat;
  const FilePath stat_path = FilePath("/proc").Append(std::to_string(process)).Append("stat");
  if (!ReadFileToStringWithMaxSize(stat_path, &stat, 4096) && stat.empty()) return -1;
  // "pid (comm) state ppid ...": comm may hold spaces and parentheses, so
  // the fields start after the last ')'.
  const size_t comm_end = stat.rfind(')');
  if (comm_end == std::string::npos || comm_end + 4 >= stat.size()) return -1;
  const char* fields = stat.c_str() + comm_end + 2;  // The state letter.
  if (fields[0] == '\0' || fields[1] != ' ') return -1;
  char* end = nullptr;
  const long ppid = strtol(fields + 2, &end, 10);
  if (end == fields + 2 || ppid < 0) return -1;
  return static_cast<ProcessId>(ppid);
}

FilePath GetProcessExecutablePath(ProcessHandle process) {
  if (process <= 0) return FilePath();
  FilePath exe;
  if (!ReadSymbolicLink(FilePath("/proc").Append(std::to_string(process)).Append("exe"), &exe)) {
    return FilePath();
  }
  return exe;
}

}  // namespace base
