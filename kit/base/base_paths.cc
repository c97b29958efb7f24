// Copyright Orvo Studio authors.
#include "base/base_paths.h"

#include <dlfcn.h>

#include <memory>
#include <string>

#include "base/environment.h"
#include "base/files/file_path.h"
#include "base/files/file_util.h"

namespace base {

namespace {

// An XDG base directory: the variable's value when it is an absolute path
// (the XDG rules say relative values are invalid and must be ignored), else
// `fallback` under the home directory.
FilePath GetXDGDirectory(Environment* env, const char* env_name, const char* fallback_dir) {
  std::string env_value;
  if (env->GetVar(env_name, &env_value) && !env_value.empty()) {
    FilePath path(env_value);
    if (path.IsAbsolute()) return path.StripTrailingSeparators();
  }
  return GetHomeDir().Append(fallback_dir).StripTrailingSeparators();
}

// Parses one value of user-dirs.dirs: "$HOME/x" or "/abs/x" in double quotes,
// with backslash escapes. Returns an empty path for anything else.
FilePath ParseUserDirValue(std::string_view value, const FilePath& home) {
  if (value.empty() || value.front() != '"') return FilePath();
  value.remove_prefix(1);
  FilePath base;
  constexpr std::string_view kHome = "$HOME";
  if (value.substr(0, kHome.size()) == kHome &&
      (value.size() > kHome.size() && (value[kHome.size()] == '/' || value[kHome.size()] == '"'))) {
    base = home;
    value.remove_prefix(kHome.size());
    if (!value.empty() && value.front() == '/') value.remove_prefix(1);
  } else if (value.empty() || value.front() != '/') {
    return FilePath();
  }
  std::string relative;
  bool closed = false;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      relative.push_back(value[++i]);
    } else if (value[i] == '"') {
      closed = true;
      break;
    } else {
      relative.push_back(value[i]);
    }
  }
  if (!closed) return FilePath();
  if (base.empty()) return FilePath(relative).StripTrailingSeparators();
  return relative.empty() ? base : base.Append(relative).StripTrailingSeparators();
}

// An XDG user directory ("DESKTOP", "DOCUMENTS", ...) from user-dirs.dirs in
// the configuration directory, else `fallback_dir` under the home directory.
FilePath GetXDGUserDirectory(Environment* env, const char* dir_type, const char* fallback_dir) {
  const FilePath home = GetHomeDir();
  const FilePath config = GetXDGDirectory(env, "XDG_CONFIG_HOME", ".config");
  std::string contents;
  if (ReadFileToStringWithMaxSize(config.Append("user-dirs.dirs"), &contents, 1 << 16)) {
    const std::string key = std::string("XDG_") + dir_type + "_DIR";
    size_t line_start = 0;
    while (line_start < contents.size()) {
      size_t line_end = contents.find('\n', line_start);
      if (line_end == std::string::npos) line_end = contents.size();
      std::string_view line(contents.data() + line_start, line_end - line_start);
      line_start = line_end + 1;

      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      if (line.substr(0, key.size()) != key) continue;
      line.remove_prefix(key.size());
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      if (line.empty() || line.front() != '=') continue;
      line.remove_prefix(1);
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      const FilePath parsed = ParseUserDirValue(line, home);
      if (!parsed.empty()) return parsed;
    }
  }
  return home.Append(fallback_dir);
}

bool GetExecutablePath(FilePath* result) {
  FilePath exe;
  if (!ReadSymbolicLink(FilePath("/proc/self/exe"), &exe)) return false;
  *result = exe;
  return true;
}

bool GetModulePath(FilePath* result) {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&PathProvider), &info) == 0 || !info.dli_fname ||
      !info.dli_fname[0]) {
    return GetExecutablePath(result);
  }
  // The executable's own entry may be a bare or relative name.
  const FilePath module = MakeAbsoluteFilePath(FilePath(info.dli_fname));
  if (module.empty()) return GetExecutablePath(result);
  *result = module;
  return true;
}

}  // namespace

bool PathProvider(int key, FilePath* result) {
  FilePath path;
  switch (key) {
    case FILE_EXE:
      if (!GetExecutablePath(&path)) return false;
      break;
    case DIR_EXE:
      if (!GetExecutablePath(&path)) return false;
      path = path.DirName();
      break;
    case FILE_MODULE:
      if (!GetModulePath(&path)) return false;
      break;
    case DIR_MODULE:
    case DIR_ASSETS:
      if (!GetModulePath(&path)) return false;
      path = path.DirName();
      break;
    case DIR_TEMP:
      if (!GetTempDir(&path)) return false;
      break;
    case DIR_HOME:
      path = GetHomeDir();
      break;
    case DIR_USER_DESKTOP:
      path = GetXDGUserDirectory(Environment::Create().get(), "DESKTOP", "Desktop");
      break;
    case DIR_CACHE:
      path = GetXDGDirectory(Environment::Create().get(), "XDG_CACHE_HOME", ".cache");
      break;
    case DIR_APP_DATA:
      path = GetXDGDirectory(Environment::Create().get(), "XDG_DATA_HOME", ".local/share");
      break;
    case DIR_USER_CONFIG:
      path = GetXDGDirectory(Environment::Create().get(), "XDG_CONFIG_HOME", ".config");
      break;
    case DIR_USER_DOCUMENTS:
      path = GetXDGUserDirectory(Environment::Create().get(), "DOCUMENTS", "Documents");
      break;
    case DIR_USER_VIDEOS:
      path = GetXDGUserDirectory(Environment::Create().get(), "VIDEOS", "Videos");
      break;
    default:
      return false;
  }
  if (path.empty()) return false;
  *result = path;
  return true;
}

}  // namespace base
