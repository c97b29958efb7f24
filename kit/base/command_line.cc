// Copyright Orvo Studio authors.
#include "base/command_line.h"

#include <algorithm>
#include <utility>

#include "base/check.h"

namespace base {

CommandLine* CommandLine::current_process_commandline_ = nullptr;

namespace {

constexpr CommandLine::CharType kSwitchTerminator[] = FILE_PATH_LITERAL("--");
constexpr CommandLine::CharType kSwitchValueSeparator[] = FILE_PATH_LITERAL("=");
// Longest first, so "--" is recognised before "-".
constexpr const CommandLine::CharType* const kSwitchPrefixes[] = {"--", "-"};

size_t GetSwitchPrefixLength(CommandLine::StringViewType string) {
  for (const CommandLine::CharType* prefix : kSwitchPrefixes) {
    const CommandLine::StringViewType prefix_view(prefix);
    if (string.substr(0, prefix_view.size()) == prefix_view) return prefix_view.size();
  }
  return 0;
}

// Splits a switch item into its name (prefix kept) and value. False for
// anything that is not a switch: no prefix, a bare prefix, or an empty name
// ("--=x"), which is taken as an argument rather than a nameless switch.
bool IsSwitch(const CommandLine::StringType& string,
              CommandLine::StringType* switch_string,
              CommandLine::StringType* switch_value) {
  switch_string->clear();
  switch_value->clear();
  const size_t prefix_length = GetSwitchPrefixLength(string);
  if (prefix_length == 0 || prefix_length == string.size()) return false;

  const size_t equals_position = string.find(kSwitchValueSeparator);
  if (equals_position == prefix_length) return false;
  *switch_string = string.substr(0, equals_position);
  if (equals_position != CommandLine::StringType::npos) {
    *switch_value = string.substr(equals_position + 1);
  }
  return true;
}

bool IsStringASCII(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool IsAsciiWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view TrimWhitespace(std::string_view text) {
  while (!text.empty() && IsAsciiWhitespace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiWhitespace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

CommandLine::CommandLine(NoProgram /*no_program*/) : argv_(1), begin_args_(1) {}

CommandLine::CommandLine(const FilePath& program) : argv_(1), begin_args_(1) {
  SetProgram(program);
}

CommandLine::CommandLine(int argc, const CharType* const* argv) : argv_(1), begin_args_(1) {
  InitFromArgv(argc, argv);
}

CommandLine::CommandLine(const StringVector& argv) : argv_(1), begin_args_(1) {
  InitFromArgv(argv);
}

CommandLine::CommandLine(const CommandLine& other) = default;
CommandLine& CommandLine::operator=(const CommandLine& other) = default;
CommandLine::CommandLine(CommandLine&& other) noexcept = default;
CommandLine& CommandLine::operator=(CommandLine&& other) noexcept = default;
CommandLine::~CommandLine() = default;

// static
bool CommandLine::Init(int argc, const char* const* argv) {
  if (current_process_commandline_) return false;
  current_process_commandline_ = new CommandLine(NO_PROGRAM);
  current_process_commandline_->InitFromArgv(argc, argv);
  return true;
}

// static
void CommandLine::Reset() {
  CHECK(current_process_commandline_) << "CommandLine::Reset() before Init()";
  delete current_process_commandline_;
  current_process_commandline_ = nullptr;
}

// static
CommandLine* CommandLine::ForCurrentProcess() {
  CHECK(current_process_commandline_) << "CommandLine::ForCurrentProcess() before Init()";
  return current_process_commandline_;
}

// static
bool CommandLine::InitializedForCurrentProcess() {
  return current_process_commandline_ != nullptr;
}

void CommandLine::InitFromArgv(int argc, const CharType* const* argv) {
  StringVector new_argv;
  for (int i = 0; i < argc && argv; ++i) new_argv.push_back(argv[i] ? argv[i] : "");
  InitFromArgv(new_argv);
}

void CommandLine::InitFromArgv(const StringVector& argv) {
  argv_ = StringVector(1);
  switches_.clear();
  begin_args_ = 1;
  SetProgram(argv.empty() ? FilePath() : FilePath(argv[0]));
  AppendSwitchesAndArguments(argv);
}

CommandLine::StringType CommandLine::GetCommandLineString() const {
  StringType result;
  for (size_t i = 0; i < argv_.size(); ++i) {
    if (i) result.push_back(' ');
    result.append(argv_[i]);
  }
  return result;
}

CommandLine::StringType CommandLine::GetArgumentsString() const {
  StringType result;
  for (size_t i = begin_args_; i < argv_.size(); ++i) {
    if (i != begin_args_) result.push_back(' ');
    result.append(argv_[i]);
  }
  return result;
}

FilePath CommandLine::GetProgram() const {
  return FilePath(argv_[0]);
}

void CommandLine::SetProgram(const FilePath& program) {
  argv_[0] = StringType(TrimWhitespace(program.value()));
}

bool CommandLine::HasSwitch(std::string_view switch_string) const {
  return switches_.find(switch_string) != switches_.end();
}

std::string CommandLine::GetSwitchValueASCII(std::string_view switch_string) const {
  StringType value = GetSwitchValueNative(switch_string);
  if (!IsStringASCII(value)) return std::string();
  return value;
}

FilePath CommandLine::GetSwitchValuePath(std::string_view switch_string) const {
  return FilePath(GetSwitchValueNative(switch_string));
}

CommandLine::StringType CommandLine::GetSwitchValueNative(std::string_view switch_string) const {
  const auto it = switches_.find(switch_string);
  return it == switches_.end() ? StringType() : it->second;
}

void CommandLine::AppendSwitch(std::string_view switch_string) {
  AppendSwitchNative(switch_string, StringViewType());
}

void CommandLine::AppendSwitchPath(std::string_view switch_string, const FilePath& path) {
  AppendSwitchNative(switch_string, path.value());
}

void CommandLine::AppendSwitchNative(std::string_view switch_string, StringViewType value) {
  const size_t prefix_length = GetSwitchPrefixLength(switch_string);
  const std::string key(switch_string.substr(prefix_length));
  // A nameless switch is a bug in the caller: it could never be looked up.
  CHECK(!key.empty()) << "AppendSwitch with an empty switch name";
  switches_.insert_or_assign(key, StringType(value));

  StringType combined_switch_string(switch_string);
  if (prefix_length == 0) combined_switch_string.insert(0, kSwitchPrefixes[0]);
  if (!value.empty()) {
    combined_switch_string.append(kSwitchValueSeparator);
    combined_switch_string.append(value);
  }
  argv_.insert(argv_.begin() + static_cast<std::ptrdiff_t>(begin_args_), combined_switch_string);
  ++begin_args_;
}

void CommandLine::AppendSwitchASCII(std::string_view switch_string,
                                    std::string_view value_string) {
  DCHECK(IsStringASCII(value_string));
  AppendSwitchNative(switch_string, value_string);
}

void CommandLine::RemoveSwitch(std::string_view switch_key_without_prefix) {
  DCHECK(GetSwitchPrefixLength(switch_key_without_prefix) == 0);
  if (switches_.erase(std::string(switch_key_without_prefix)) == 0) return;

  // Also drop every spelling of it from the switch part of argv_.
  StringType switch_string;
  StringType switch_value;
  for (size_t i = 1; i < begin_args_;) {
    if (IsSwitch(argv_[i], &switch_string, &switch_value) &&
        StringViewType(switch_string).substr(GetSwitchPrefixLength(switch_string)) ==
            switch_key_without_prefix) {
      argv_.erase(argv_.begin() + static_cast<std::ptrdiff_t>(i));
      --begin_args_;
    } else {
      ++i;
    }
  }
}

void CommandLine::CopySwitchesFrom(const CommandLine& source,
                                   std::span<const char* const> switches) {
  for (const char* entry : switches) {
    if (source.HasSwitch(entry)) AppendSwitchNative(entry, source.GetSwitchValueNative(entry));
  }
}

CommandLine::StringVector CommandLine::GetArgs() const {
  StringVector args(argv_.begin() + static_cast<std::ptrdiff_t>(begin_args_), argv_.end());
  // The first "--" only marked the end of the switches.
  const auto switch_terminator = std::find(args.begin(), args.end(), kSwitchTerminator);
  if (switch_terminator != args.end()) args.erase(switch_terminator);
  return args;
}

void CommandLine::AppendArg(std::string_view value) {
  AppendArgNative(value);
}

void CommandLine::AppendArgPath(const FilePath& value) {
  AppendArgNative(value.value());
}

void CommandLine::AppendArgNative(StringViewType value) {
  argv_.push_back(StringType(value));
}

void CommandLine::AppendArguments(const CommandLine& other, bool include_program) {
  if (include_program) argv_.push_back(other.argv_[0]);
  // Parse only the switches and arguments of `other`, as if on our line.
  StringVector items(1);
  items.insert(items.end(), other.argv_.begin() + 1, other.argv_.end());
  AppendSwitchesAndArguments(items);
}

void CommandLine::PrependWrapper(StringViewType wrapper) {
  StringVector wrapper_argv;
  size_t start = 0;
  while (start < wrapper.size()) {
    while (start < wrapper.size() && IsAsciiWhitespace(wrapper[start])) ++start;
    size_t end = start;
    while (end < wrapper.size() && !IsAsciiWhitespace(wrapper[end])) ++end;
    if (end > start) wrapper_argv.emplace_back(wrapper.substr(start, end - start));
    start = end;
  }
  if (wrapper_argv.empty()) return;
  argv_.insert(argv_.begin(), wrapper_argv.begin(), wrapper_argv.end());
  begin_args_ += wrapper_argv.size();
}

void CommandLine::AppendSwitchesAndArguments(const StringVector& argv) {
  bool parse_switches = true;
  StringType switch_string;
  StringType switch_value;
  for (size_t i = 1; i < argv.size(); ++i) {
    const StringType& arg = argv[i];
    // Everything from the first "--" on, the "--" included, is an argument.
    parse_switches &= arg != kSwitchTerminator;
    if (parse_switches && IsSwitch(arg, &switch_string, &switch_value)) {
      AppendSwitchNative(switch_string, switch_value);
    } else {
      AppendArgNative(arg);
    }
  }
}

}  // namespace base
