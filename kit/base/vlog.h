// Copyright Orvo Studio authors.
#ifndef BASE_VLOG_H_
#define BASE_VLOG_H_

// The parsed form of `--v` and `--vmodule`: which verbose level each source
// file logs at.
//
// `--vmodule` is a comma-separated list of "<pattern>=<level>". A pattern is a
// glob ('*' any run, '?' one character). A pattern without a slash is matched
// against the module of the file: its base name without extension and
// without a "-inl" suffix ("foo" for "a/b/foo.cc"). A pattern with a '/' or
// '\' is matched against the whole path, with or without its extension, and
// either slash in the pattern matches either slash in the path. The first
// pattern that matches decides; files no pattern matches use `--v`.
//
// An entry without '=', with an empty pattern or with a level that is not a
// whole number is skipped and described in errors(), so the caller can report
// it once logging works; a bad `--v` is reported the same way and ignored.
//
// Immutable after construction, so any thread may read it.
//
//   VlogInfo info("1", "browser_window_host=3,*/media/*=0");
//   info.GetVmoduleLevel("x/browser_window_host.cc");  // 3
//   info.GetVmoduleLevel("x/foo.cc");                  // nullopt: use max_vlog_level()

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace logging {

class VlogInfo {
 public:
  struct VmodulePattern {
    enum MatchTarget { MATCH_MODULE, MATCH_FILE };
    std::string pattern;
    int vlog_level = 0;
    MatchTarget match_target = MATCH_MODULE;
  };

  VlogInfo(std::string_view v_switch, std::string_view vmodule_switch);
  VlogInfo(const VlogInfo&) = delete;
  VlogInfo& operator=(const VlogInfo&) = delete;
  ~VlogInfo();

  // A copy whose patterns are these followed by those of `vmodule_switch`, so
  // the patterns already in force keep priority over the added ones.
  std::unique_ptr<VlogInfo> WithSwitches(std::string_view vmodule_switch) const;

  // The level of the first pattern matching `file`, or nullopt.
  std::optional<int> GetVmoduleLevel(std::string_view file) const;

  // The level `--v` asked for; nullopt when it was absent or invalid.
  std::optional<int> max_vlog_level() const { return max_vlog_level_; }
  const std::vector<VmodulePattern>& vmodule_levels() const { return vmodule_levels_; }
  // One text per rejected entry, e.g. "Invalid --vmodule entry \"foo\"".
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  VlogInfo(std::optional<int> max_vlog_level, std::vector<VmodulePattern> vmodule_levels);
  void ParseVmodule(std::string_view vmodule_switch);

  std::optional<int> max_vlog_level_;
  std::vector<VmodulePattern> vmodule_levels_;
  std::vector<std::string> errors_;
};

// Glob match of a whole `string` against a vmodule pattern: '*' and '?' as
// usual, and '/' or '\' in the pattern matching either slash. Bytes, not
// characters: file paths are compared as the compiler wrote them.
bool MatchVlogPattern(std::string_view string, std::string_view vlog_pattern);

}  // namespace logging

#endif  // BASE_VLOG_H_
