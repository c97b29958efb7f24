// Copyright Orvo Studio authors.
#ifndef BASE_COMMAND_LINE_H_
#define BASE_COMMAND_LINE_H_

// A process's command line split into the program, switches and arguments,
// and the builder of command lines for processes we launch.
//
// Parsing: an item starting with "--" or "-" (and longer than the prefix) is
// a switch; "--name=value" and "-name=value" give a value (split at the first
// '=', so the value may hold more); "--name" has the empty value. The first
// "--" ends switch parsing: it and everything after it are arguments. Names
// are case-sensitive (no folding on POSIX). A repeated switch keeps its last
// value. Switches and arguments may be interleaved; argv() lists the switches
// first, then the arguments.
//
// Guarantees: nothing is ever interpreted by a shell; argv() is what a
// launched process receives, item for item. GetCommandLineString() joins the
// items with spaces for display only (values with spaces are not quoted).
//
// Threading: a CommandLine object is a plain value. The process-wide one
// (ForCurrentProcess) is set up by Init() on the main thread at start-up and
// afterwards only read, from any thread.
//
//   base::CommandLine::Init(argc, argv);
//   const auto* command_line = base::CommandLine::ForCurrentProcess();
//   if (command_line->HasSwitch("data-path"))
//     path = command_line->GetSwitchValuePath("data-path");

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/file_path.h"

namespace base {

class CommandLine {
 public:
  using StringType = std::string;
  using StringViewType = std::string_view;
  using CharType = StringType::value_type;
  using StringVector = std::vector<StringType>;
  using SwitchMap = std::map<std::string, StringType, std::less<>>;

  // A command line without a program, to which switches and arguments can be
  // appended (program() is empty).
  enum NoProgram { NO_PROGRAM };
  explicit CommandLine(NoProgram no_program);

  explicit CommandLine(const FilePath& program);
  CommandLine(int argc, const CharType* const* argv);
  explicit CommandLine(const StringVector& argv);

  CommandLine(const CommandLine& other);
  CommandLine& operator=(const CommandLine& other);
  CommandLine(CommandLine&& other) noexcept;
  CommandLine& operator=(CommandLine&& other) noexcept;
  ~CommandLine();

  // Sets up the process-wide command line. Returns false (and changes
  // nothing) when it was already set up; Reset() first to replace it.
  static bool Init(int argc, const char* const* argv);
  // Destroys the process-wide command line (tests, shutdown).
  static void Reset();
  // The process-wide command line; Init() must have run (checked).
  static CommandLine* ForCurrentProcess();
  static bool InitializedForCurrentProcess();

  // Replaces the whole line by `argv`, parsed as described above.
  void InitFromArgv(int argc, const CharType* const* argv);
  void InitFromArgv(const StringVector& argv);

  // The line joined with spaces, for logs and display.
  StringType GetCommandLineString() const;
  // The arguments (and "--" if present) joined with spaces, for display.
  StringType GetArgumentsString() const;

  const StringVector& argv() const { return argv_; }

  FilePath GetProgram() const;
  void SetProgram(const FilePath& program);

  // `switch_string` is the name without its prefix ("data-path").
  bool HasSwitch(std::string_view switch_string) const;
  // The value as ASCII; empty when absent or when the value is not ASCII.
  std::string GetSwitchValueASCII(std::string_view switch_string) const;
  FilePath GetSwitchValuePath(std::string_view switch_string) const;
  StringType GetSwitchValueNative(std::string_view switch_string) const;

  const SwitchMap& GetSwitches() const { return switches_; }

  // Appends "--name" or "--name=value" before the arguments. A name given
  // with its prefix ("--x") is accepted and the prefix kept.
  void AppendSwitch(std::string_view switch_string);
  void AppendSwitchPath(std::string_view switch_string, const FilePath& path);
  void AppendSwitchNative(std::string_view switch_string, StringViewType value);
  void AppendSwitchASCII(std::string_view switch_string, std::string_view value_string);

  // Removes every occurrence of the switch (name without prefix).
  void RemoveSwitch(std::string_view switch_key_without_prefix);

  // Copies the listed switches that `source` has, with their values.
  void CopySwitchesFrom(const CommandLine& source, std::span<const char* const> switches);

  // The arguments after the switches, without the first "--".
  StringVector GetArgs() const;

  // Appends an argument, taken literally even when it looks like a switch.
  void AppendArg(std::string_view value);
  void AppendArgPath(const FilePath& value);
  void AppendArgNative(StringViewType value);

  // Appends the switches and arguments of `other` (and its program as an
  // argument when `include_program`), parsed as on the command line.
  void AppendArguments(const CommandLine& other, bool include_program);

  // Puts `wrapper` (a program and its arguments separated by spaces) in
  // front, e.g. "gdb --args". No shell and no quoting: items are split at
  // spaces only.
  void PrependWrapper(StringViewType wrapper);

 private:
  // Parses `argv` from index 1 on (index 0, the program, is skipped).
  void AppendSwitchesAndArguments(const StringVector& argv);

  // argv_[0] is the program, then switches, then arguments from begin_args_.
  StringVector argv_;
  SwitchMap switches_;
  size_t begin_args_ = 1;

  static CommandLine* current_process_commandline_;
};

}  // namespace base

#endif  // BASE_COMMAND_LINE_H_
