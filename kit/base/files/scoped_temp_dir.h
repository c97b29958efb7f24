// Copyright Orvo Studio authors.
#ifndef BASE_FILES_SCOPED_TEMP_DIR_H_
#define BASE_FILES_SCOPED_TEMP_DIR_H_

// Owns a directory and deletes it with everything inside when destroyed
// (or on Delete()). Create it with one of the Create* calls or adopt an
// existing directory with Set(); Take() gives the directory up.
//
// Guarantees: directories it creates are new (never an existing one reused)
// and private to the user (mode 0700), under the temporary directory or a
// given parent. Deletion does not follow symbolic links out of the tree.
// Owning two directories at once is a bug (checked).
//
// Threading: blocking file work; use from one sequence.
//
//   base::ScopedTempDir temp_dir;
//   ASSERT_TRUE(temp_dir.CreateUniqueTempDir());
//   base::FilePath file = temp_dir.GetPath().AppendASCII("a.json");

#include "base/files/file_path.h"

namespace base {

class ScopedTempDir {
 public:
  ScopedTempDir();
  ScopedTempDir(ScopedTempDir&& other) noexcept;
  ScopedTempDir& operator=(ScopedTempDir&& other);
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;
  // Deletes the directory, if any, recursively.
  ~ScopedTempDir();

  // Creates a new directory in the system's temporary directory.
  [[nodiscard]] bool CreateUniqueTempDir();
  // Creates a new directory inside `base_path`, which must exist.
  [[nodiscard]] bool CreateUniqueTempDirUnderPath(const FilePath& base_path);
  // Takes ownership of `path`, creating it (and parents) when missing.
  [[nodiscard]] bool Set(const FilePath& path);

  // Deletes the directory now; true when it is gone. The path is forgotten
  // either way, so a failed deletion is not retried by the destructor.
  [[nodiscard]] bool Delete();

  // Gives up ownership; the directory stays on disk.
  [[nodiscard]] FilePath Take();

  // The directory; only while one is owned (checked).
  const FilePath& GetPath() const;

  bool IsValid() const;

  // The prefix of the names of directories made by CreateUniqueTempDir*.
  static const FilePath::CharType* GetTempDirPrefix();

 private:
  FilePath path_;
};

}  // namespace base

#endif  // BASE_FILES_SCOPED_TEMP_DIR_H_
