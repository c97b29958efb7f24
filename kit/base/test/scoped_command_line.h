// Copyright Orvo Studio authors.
#ifndef BASE_TEST_SCOPED_COMMAND_LINE_H_
#define BASE_TEST_SCOPED_COMMAND_LINE_H_

// Lets a test change the process's command line (CommandLine::
// ForCurrentProcess(), which must be initialised) and puts the original back
// when it ends.
//
//   base::test::ScopedCommandLine scoped_command_line;
//   scoped_command_line.GetProcessCommandLine()->AppendSwitch("data-path");
//
// Threading: the test's main thread, while no other thread reads the command
// line.

#include "base/command_line.h"

namespace base::test {

class ScopedCommandLine {
 public:
  ScopedCommandLine() : original_command_line_(*CommandLine::ForCurrentProcess()) {}
  ScopedCommandLine(const ScopedCommandLine&) = delete;
  ScopedCommandLine& operator=(const ScopedCommandLine&) = delete;
  ~ScopedCommandLine() { *CommandLine::ForCurrentProcess() = original_command_line_; }

  CommandLine* GetProcessCommandLine() { return CommandLine::ForCurrentProcess(); }

 private:
  const CommandLine original_command_line_;
};

}  // namespace base::test

#endif  // BASE_TEST_SCOPED_COMMAND_LINE_H_
