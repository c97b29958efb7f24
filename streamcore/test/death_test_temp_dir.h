// Copyright Orvo Studio authors.
#ifndef STREAMCORE_TEST_DEATH_TEST_TEMP_DIR_H_
#define STREAMCORE_TEST_DEATH_TEST_TEMP_DIR_H_

// A test's temporary directory that the children of its death tests share.
// A "threadsafe" death test runs the whole test again in a child process,
// which never deletes what it made (it dies or exits); the child therefore
// works in its parent's directory, found through an environment variable,
// and the parent deletes it.
//
// Threading: the test's main thread.

#include <stdlib.h>

#include "base/files/file_path.h"
#include "base/files/scoped_temp_dir.h"

namespace streamcore {

class DeathTestTempDir {
 public:
  DeathTestTempDir() = default;
  DeathTestTempDir(const DeathTestTempDir&) = delete;
  DeathTestTempDir& operator=(const DeathTestTempDir&) = delete;
  ~DeathTestTempDir() {
    if (owner_)
      unsetenv(kVariable);
  }

  [[nodiscard]] bool Create() {
    if (const char* parent_dir = getenv(kVariable))
      return dir_.Set(base::FilePath(parent_dir));
    if (!dir_.CreateUniqueTempDir())
      return false;
    owner_ = true;
    return setenv(kVariable, dir_.GetPath().value().c_str(), 1) == 0;
  }

  const base::FilePath& GetPath() const { return dir_.GetPath(); }

 private:
  static constexpr char kVariable[] = "ORVO_DEATH_TEST_TEMP_DIR";

  base::ScopedTempDir dir_;
  bool owner_ = false;
};

}  // namespace streamcore

#endif  // STREAMCORE_TEST_DEATH_TEST_TEMP_DIR_H_
