// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_SRC_CRASH_SIGNAL_HANDLER_H_
#define KIT_CRASH_SRC_CRASH_SIGNAL_HANDLER_H_

// The in-process crash handler: on SIGSEGV, SIGBUS, SIGILL, SIGFPE or SIGABRT
// it writes one crash report into the database and lets the signal end the
// process with its default action, so the exit status still names it.
//
// Guarantees: the handler itself is async-signal-safe: it allocates nothing
// and uses no stdio; every path, the report's identifier and the stack
// walker are prepared by Install(), and the scope (release, tags, user) is
// rendered ahead by SetScope(). A report is written in "<database>/pending/"
// and renamed into "<database>/reports/" once complete, so a fault during
// writing leaves no half report among the reports. Only the first fault is
// handled; a fault inside the handler ends the process at once.
// Limits: the alternate signal stack is installed for the thread that calls
// Install(); a stack overflow on another thread is not reported. An
// attachment is copied as it is at the moment of the crash; one that cannot
// be read is left out.
//
// Threading: Install(), Uninstall() and SetScope() are serialised by the
// caller (the client's lock). The handler may run on any thread.
// Ownership: all state is static; the previous signal actions and alternate
// stack are put back by Uninstall().

#include <string>
#include <string_view>
#include <vector>

namespace crash {

class CrashSignalHandler {
 public:
  CrashSignalHandler() = delete;

  // Prepares the report of `event_id` (36 characters) in `database` with
  // copies of `attachments` and installs the handler. False, with the reason
  // in `error`, when a path is too long or the handler cannot be installed.
  static bool Install(const std::string& database,
                      std::string_view event_id,
                      const std::vector<std::string>& attachments,
                      std::string* error);
  static void Uninstall();

  // The members that every crash report carries after its own, as JSON
  // object members with a leading comma (",\"release\":\"1.0\"").
  // Too long a text is replaced by none.
  static void SetScope(std::string_view json_members);

  // The number of the signal handled first in this process; 0 before.
  static int handled_signal_for_testing();
};

}  // namespace crash

#endif  // KIT_CRASH_SRC_CRASH_SIGNAL_HANDLER_H_
