// Copyright Orvo Studio authors.
#include "base/vlog.h"

#include <memory>
#include <utility>

#include <charconv>

namespace logging {
namespace {

bool IsSlash(char c) {
  return c == '/' || c == '\\';
}

std::string_view BaseName(std::string_view file) {
  const size_t slash = file.find_last_of("/\\");
  return slash == std::string_view::npos ? file : file.substr(slash + 1);
}

// `file` without the extension of its base name.
std::string_view WithoutExtension(std::string_view file) {
  const std::string_view base = BaseName(file);
  const size_t dot = base.rfind('.');
  if (dot == std::string_view::npos)
    return file;
  return file.substr(0, file.size() - (base.size() - dot));
}

std::string_view GetModule(std::string_view file) {
  std::string_view module = BaseName(WithoutExtension(file));
  constexpr std::string_view kInlSuffix = "-inl";
  if (module.size() > kInlSuffix.size() && module.ends_with(kInlSuffix)) {
    module.remove_suffix(kInlSuffix.size());
  }
  return module;
}

std::string_view TrimWhitespace(std::string_view text) {
  constexpr std::string_view kWhitespace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos)
    return {};
  return text.substr(first, text.find_last_not_of(kWhitespace) - first + 1);
}

// A whole, optionally signed decimal number and nothing else.
bool ParseLevel(std::string_view text, int* level) {
  text = TrimWhitespace(text);
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, *level);
  return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

VlogInfo::VlogInfo(std::string_view v_switch, std::string_view vmodule_switch) {
  if (!v_switch.empty()) {
    int level = 0;
    if (ParseLevel(v_switch, &level)) {
      max_vlog_level_ = level;
    } else {
      errors_.push_back("Could not parse --v=\"" + std::string(v_switch) + "\"");
    }
  }
  ParseVmodule(vmodule_switch);
}

VlogInfo::VlogInfo(std::optional<int> max_vlog_level, std::vector<VmodulePattern> vmodule_levels)
    : max_vlog_level_(max_vlog_level), vmodule_levels_(std::move(vmodule_levels)) {}

VlogInfo::~VlogInfo() = default;

void VlogInfo::ParseVmodule(std::string_view vmodule_switch) {
  while (!vmodule_switch.empty()) {
    const size_t comma = vmodule_switch.find(',');
    std::string_view entry = TrimWhitespace(vmodule_switch.substr(0, comma));
    vmodule_switch.remove_prefix(comma == std::string_view::npos ? vmodule_switch.size()
                                                                 : comma + 1);
    if (entry.empty())
      continue;
    const size_t equals = entry.rfind('=');
    VmodulePattern pattern;
    if (equals != std::string_view::npos) {
      pattern.pattern = std::string(TrimWhitespace(entry.substr(0, equals)));
    }
    if (equals == std::string_view::npos || pattern.pattern.empty() ||
        !ParseLevel(entry.substr(equals + 1), &pattern.vlog_level)) {
      errors_.push_back("Invalid --vmodule entry \"" + std::string(entry) + "\"");
      continue;
    }
    if (pattern.pattern.find_first_of("/\\") != std::string::npos) {
      pattern.match_target = VmodulePattern::MATCH_FILE;
    }
    vmodule_levels_.push_back(std::move(pattern));
  }
}

std::unique_ptr<VlogInfo> VlogInfo::WithSwitches(std::string_view vmodule_switch) const {
  auto info = std::unique_ptr<VlogInfo>(new VlogInfo(max_vlog_level_, vmodule_levels_));
  info->ParseVmodule(vmodule_switch);
  return info;
}

std::optional<int> VlogInfo::GetVmoduleLevel(std::string_view file) const {
  if (vmodule_levels_.empty())
    return std::nullopt;
  const std::string_view module = GetModule(file);
  for (const VmodulePattern& it : vmodule_levels_) {
    const bool matches = it.match_target == VmodulePattern::MATCH_MODULE
                             ? MatchVlogPattern(module, it.pattern)
                             : MatchVlogPattern(file, it.pattern) ||
                                   MatchVlogPattern(WithoutExtension(file), it.pattern);
    if (matches)
      return it.vlog_level;
  }
  return std::nullopt;
}

bool MatchVlogPattern(std::string_view string, std::string_view vlog_pattern) {
  // Greedy glob walk: only the most recent '*' is ever retried.
  size_t s = 0;
  size_t p = 0;
  size_t star_p = std::string_view::npos;
  size_t star_s = 0;
  while (s < string.size()) {
    if (p < vlog_pattern.size()) {
      const char pc = vlog_pattern[p];
      if (pc == '*') {
        star_p = ++p;
        star_s = s;
        continue;
      }
      if (pc == '?' || (IsSlash(pc) ? IsSlash(string[s]) : pc == string[s])) {
        ++p;
        ++s;
        continue;
      }
    }
    if (star_p == std::string_view::npos)
      return false;
    s = ++star_s;
    p = star_p;
  }
  while (p < vlog_pattern.size() && vlog_pattern[p] == '*')
    ++p;
  return p == vlog_pattern.size();
}

}  // namespace logging
