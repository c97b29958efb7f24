// Copyright Orvo Studio authors.
#include "streamcore/migration_store.h"

#include <sys/stat.h>

#include "base/files/file_path.h"

namespace streamcore {

bool PathsReferToSameLocation(const base::FilePath& a, const base::FilePath& b) {
  const base::FilePath normal_a = a.NormalizePathSeparators().StripTrailingSeparators();
  const base::FilePath normal_b = b.NormalizePathSeparators().StripTrailingSeparators();
  if (normal_a == normal_b)
    return true;
  // Different spellings of one directory (a symbolic link, "a/./b") are one
  // place when the file system says so.
  struct stat stat_a;
  struct stat stat_b;
  if (a.empty() || b.empty() || stat(a.value().c_str(), &stat_a) != 0 ||
      stat(b.value().c_str(), &stat_b) != 0) {
    return false;
  }
  return stat_a.st_dev == stat_b.st_dev && stat_a.st_ino == stat_b.st_ino;
}

}  // namespace streamcore
