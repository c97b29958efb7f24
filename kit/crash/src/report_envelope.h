// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_SRC_REPORT_ENVELOPE_H_
#define KIT_CRASH_SRC_REPORT_ENVELOPE_H_

// Turns one report directory of the database into the body of one upload:
// an envelope of newline-separated items, each a JSON header with the exact
// byte length of the payload that follows it.
//
//   {"event_id":"<id>"}
//   {"type":"event","length":N}            event.json or crash.json
//   {"type":"attachment","length":M,"filename":"OrvoStudio_0.log"}
//   ...                                    the files the crash report copied
//   {"type":"user_report","length":K}      feedback.json
//
// The main file (event, crash or feedback) is sent as written; every other
// regular file of a crash report is an attachment. Files that are not
// regular (links, directories) are skipped. The file named
// kUploadAttemptsFileName belongs to the uploader and is never sent.
//
// Stateless; any thread.

#include <optional>
#include <string>

namespace crash {

// The uploader's count of attempts, kept inside the report directory.
inline constexpr char kUploadAttemptsFileName[] = "upload_attempts";

class ReportEnvelope {
 public:
  ReportEnvelope() = delete;

  // The envelope of the report `id` in `directory`; nullopt, with the reason
  // in `error`, when it holds no readable main file or a file cannot be read.
  static std::optional<std::string> Build(const std::string& directory,
                                          const std::string& id,
                                          std::string* error);
};

}  // namespace crash

#endif  // KIT_CRASH_SRC_REPORT_ENVELOPE_H_
