// Copyright Orvo Studio authors.
#include "streamcore/path_identity.h"

#include <sys/stat.h>

#include <vector>

#include "base/files/file_util.h"
#include "base/strings/string_split.h"
#include "base/strings/string_util.h"

namespace streamcore {

namespace {

base::FilePath NormalizedSpelling(const base::FilePath& path) {
  return path.NormalizePathSeparators().StripTrailingSeparators();
}

}  // namespace

std::optional<PathIdentity> GetPathIdentity(const base::FilePath& path) {
  if (path.empty())
    return std::nullopt;
  struct stat info;
  if (stat(path.value().c_str(), &info) != 0)
    return std::nullopt;
  const base::FilePath absolute = base::MakeAbsoluteFilePath(path);
  if (absolute.empty())
    return std::nullopt;
  return PathIdentity{NormalizedSpelling(absolute), info.st_dev, info.st_ino};
}

base::FilePath GetCanonicalPath(const base::FilePath& path) {
  if (std::optional<PathIdentity> identity = GetPathIdentity(path))
    return identity->canonical;
  return NormalizedSpelling(path);
}

bool PathStringsMatch(const base::FilePath& a, const base::FilePath& b) {
  return a.value() == b.value();
}

bool PathsReferToSameLocation(const base::FilePath& a, const base::FilePath& b) {
  if (PathStringsMatch(NormalizedSpelling(a), NormalizedSpelling(b)))
    return true;
  const std::optional<PathIdentity> identity_a = GetPathIdentity(a);
  const std::optional<PathIdentity> identity_b = GetPathIdentity(b);
  return identity_a && identity_b && identity_a->device == identity_b->device &&
         identity_a->inode == identity_b->inode;
}

std::optional<std::string> ParseMsixPackageFamilyName(std::string_view path_text) {
  std::string text = base::ToLowerASCII(path_text);
  for (char& c : text) {
    if (c == '/')
      c = '\\';
  }
  // A network share ("\\server\...") is never a package's private folder.
  if (text.starts_with("\\\\"))
    return std::nullopt;
  const size_t first = text.find_first_not_of('\\');
  if (first == std::string::npos)
    return std::nullopt;
  const size_t last = text.find_last_not_of('\\');
  text = text.substr(first, last - first + 1);

  const std::vector<std::string> parts =
      base::SplitString(text, "\\", base::KEEP_WHITESPACE, base::SPLIT_WANT_ALL);
  // The family sits right after the last "appdata\local\packages" and is
  // followed by exactly "localcache\local\orvostudio".
  constexpr size_t kTail = 3;
  std::optional<size_t> family_index;
  for (size_t i = 0; i + 2 < parts.size(); ++i) {
    if (parts[i] == "appdata" && parts[i + 1] == "local" && parts[i + 2] == "packages")
      family_index = i + 3;
  }
  if (!family_index || parts.size() != *family_index + 1 + kTail)
    return std::nullopt;
  const size_t f = *family_index;
  if (parts[f + 1] != "localcache" || parts[f + 2] != "local" || parts[f + 3] != "orvostudio")
    return std::nullopt;
  const std::string& family = parts[f];
  const size_t separator = family.rfind('_');
  if (separator == std::string::npos || separator == 0 || separator + 1 == family.size())
    return std::nullopt;
  return family.substr(0, separator);
}

bool MsixPackageFamilyEquivalent(std::string_view a, std::string_view b) {
  const std::optional<std::string> name_a = ParseMsixPackageFamilyName(a);
  const std::optional<std::string> name_b = ParseMsixPackageFamilyName(b);
  return name_a && name_b && *name_a == *name_b;
}

}  // namespace streamcore
