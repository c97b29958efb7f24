// Copyright Orvo Studio authors.
#ifndef BASE_FILES_FILE_ENUMERATOR_H_
#define BASE_FILES_FILE_ENUMERATOR_H_

// Lists the entries below a directory, one per Next() call, optionally
// descending into subdirectories and filtering by kind and by a glob pattern
// (fnmatch syntax, matched against the entry's name, not its path).
//
// Guarantees: each entry is reported once, as root_path joined with its
// relative path. Entries of one directory come in byte order of their names
// (readdir order is not stable across file systems); a directory's own
// entries are all reported before those of its subdirectories. Symbolic links
// are never followed into: with SHOW_SYM_LINKS a link is reported as itself
// (lstat), otherwise as what it points to, but a link to a directory is still
// not descended into, so cycles cannot make the walk endless. Entries that
// vanish while listing are skipped.
//
// Threading: blocking; use from one thread at a time.
//
//   base::FileEnumerator e(dir, /*recursive=*/true, base::FileEnumerator::FILES,
//                          FILE_PATH_LITERAL("*.json"));
//   for (base::FilePath p = e.Next(); !p.empty(); p = e.Next()) ...

#include <sys/stat.h>

#include <cstdint>
#include <vector>

#include "absl/functional/function_ref.h"
#include "base/files/file.h"
#include "base/files/file_path.h"
#include "base/time/time.h"

namespace base {

class FileEnumerator {
 public:
  // Facts about the current entry, from the same stat call that classified it.
  class FileInfo {
   public:
    FileInfo();
    ~FileInfo();

    bool IsDirectory() const { return S_ISDIR(stat_.st_mode); }
    // The entry's name within its directory.
    FilePath GetName() const { return filename_; }
    int64_t GetSize() const { return stat_.st_size; }
    Time GetLastModifiedTime() const;
    const stat_wrapper_t& stat() const { return stat_; }

   private:
    friend class FileEnumerator;
    stat_wrapper_t stat_ = {};
    FilePath filename_;
    // A directory itself, not a link to one: only these are descended into.
    bool real_directory_ = false;
  };

  enum FileType {
    FILES = 1 << 0,
    DIRECTORIES = 1 << 1,
    INCLUDE_DOT_DOT = 1 << 2,
    // Report symbolic links as links instead of as their targets.
    SHOW_SYM_LINKS = 1 << 4,
    NAMES_ONLY = 1 << 5,
  };

  enum class FolderSearchPolicy {
    // Descend only into directories whose names match the pattern.
    MATCH_ONLY,
    // Descend into every directory; the pattern filters only what is reported.
    ALL,
  };

  enum class ErrorPolicy {
    IGNORE_ERRORS,
    // Stop at the first directory that cannot be read; GetError() says why.
    STOP_ENUMERATION,
  };

  FileEnumerator(const FilePath& root_path, bool recursive, int file_type);
  FileEnumerator(const FilePath& root_path,
                 bool recursive,
                 int file_type,
                 const FilePath::StringType& pattern,
                 FolderSearchPolicy folder_search_policy = FolderSearchPolicy::MATCH_ONLY,
                 ErrorPolicy error_policy = ErrorPolicy::IGNORE_ERRORS);
  FileEnumerator(const FileEnumerator&) = delete;
  FileEnumerator& operator=(const FileEnumerator&) = delete;
  ~FileEnumerator();

  // The next entry, or an empty path when there are no more.
  FilePath Next();

  // Calls `ref` with each remaining entry.
  void ForEach(absl::FunctionRef<void(const FilePath& path)> ref);

  // The entry last returned by Next().
  FileInfo GetInfo() const;

  // FILE_OK unless reading a directory failed (the first such error).
  File::Error GetError() const { return error_; }

 private:
  // Reads one directory into directory_entries_; false when it cannot be read.
  bool ReadDirectory(const FilePath& dir);
  bool ShouldSkip(const FilePath& name) const;
  bool IsTypeMatched(bool is_dir) const;
  bool IsPatternMatched(const FilePath& name) const;

  const FilePath root_path_;
  const bool recursive_;
  const int file_type_;
  const FilePath::StringType pattern_;
  const FolderSearchPolicy folder_search_policy_;
  const ErrorPolicy error_policy_;
  File::Error error_ = File::FILE_OK;

  FilePath current_directory_;
  std::vector<FileInfo> directory_entries_;
  size_t current_directory_entry_ = 0;
  // Directories still to be read, taken from the back.
  std::vector<FilePath> pending_paths_;
  // Subdirectories met in the current directory, in name order.
  std::vector<FilePath> subdirectories_;
};

}  // namespace base

#endif  // BASE_FILES_FILE_ENUMERATOR_H_
