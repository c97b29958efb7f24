// Copyright Orvo Studio authors.
#include "base/files/scoped_temp_dir.h"

#include <utility>

#include "base/check.h"
#include "base/files/file_util.h"

namespace base {

namespace {

constexpr FilePath::CharType kScopedDirPrefix[] = FILE_PATH_LITERAL("scoped_dir");

}  // namespace

ScopedTempDir::ScopedTempDir() = default;

ScopedTempDir::ScopedTempDir(ScopedTempDir&& other) noexcept : path_(other.Take()) {}

ScopedTempDir& ScopedTempDir::operator=(ScopedTempDir&& other) {
  if (!path_.empty()) (void)Delete();
  path_ = other.Take();
  return *this;
}

ScopedTempDir::~ScopedTempDir() {
  // A directory that cannot be removed is left behind; a destructor has
  // nobody to report to and the temporary area is cleaned by the system.
  if (!path_.empty()) (void)Delete();
}

bool ScopedTempDir::CreateUniqueTempDir() {
  CHECK(!IsValid()) << "ScopedTempDir already owns " << path_;
  return CreateNewTempDirectory(kScopedDirPrefix, &path_);
}

bool ScopedTempDir::CreateUniqueTempDirUnderPath(const FilePath& base_path) {
  CHECK(!IsValid()) << "ScopedTempDir already owns " << path_;
  if (!DirectoryExists(base_path)) return false;
  return CreateTemporaryDirInDir(base_path, kScopedDirPrefix, &path_);
}

bool ScopedTempDir::Set(const FilePath& path) {
  CHECK(!IsValid()) << "ScopedTempDir already owns " << path_;
  if (path.empty()) return false;
  if (!DirectoryExists(path) && !CreateDirectory(path)) return false;
  path_ = path;
  return true;
}

bool ScopedTempDir::Delete() {
  if (path_.empty()) return false;
  const bool ret = DeletePathRecursively(path_);
  path_.clear();
  return ret;
}

FilePath ScopedTempDir::Take() {
  return std::exchange(path_, FilePath());
}

const FilePath& ScopedTempDir::GetPath() const {
  CHECK(!path_.empty()) << "ScopedTempDir::GetPath() without a directory";
  return path_;
}

bool ScopedTempDir::IsValid() const {
  return !path_.empty() && DirectoryExists(path_);
}

// static
const FilePath::CharType* ScopedTempDir::GetTempDirPrefix() {
  return kScopedDirPrefix;
}

}  // namespace base
