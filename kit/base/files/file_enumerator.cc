// Copyright Orvo Studio authors.
#include "base/files/file_enumerator.h"

#include <dirent.h>
#include <fnmatch.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/check.h"

namespace base {

FileEnumerator::FileInfo::FileInfo() = default;
FileEnumerator::FileInfo::~FileInfo() = default;

Time FileEnumerator::FileInfo::GetLastModifiedTime() const {
  return Time::UnixEpoch() + Seconds(stat_.st_mtim.tv_sec) +
         Microseconds(stat_.st_mtim.tv_nsec / 1000);
}

FileEnumerator::FileEnumerator(const FilePath& root_path, bool recursive, int file_type)
    : FileEnumerator(root_path, recursive, file_type, FilePath::StringType()) {}

FileEnumerator::FileEnumerator(const FilePath& root_path,
                               bool recursive,
                               int file_type,
                               const FilePath::StringType& pattern,
                               FolderSearchPolicy folder_search_policy,
                               ErrorPolicy error_policy)
    : root_path_(root_path),
      recursive_(recursive),
      file_type_(file_type),
      pattern_(pattern),
      folder_search_policy_(folder_search_policy),
      error_policy_(error_policy) {
  // Without FILES or DIRECTORIES nothing could ever be reported.
  DCHECK(file_type_ & (FILES | DIRECTORIES));
  pending_paths_.push_back(root_path_);
}

FileEnumerator::~FileEnumerator() = default;

FilePath FileEnumerator::Next() {
  ++current_directory_entry_;

  while (true) {
    while (current_directory_entry_ >= directory_entries_.size()) {
      // Subdirectories of the directory just finished go first, in name order.
      pending_paths_.insert(pending_paths_.end(), subdirectories_.rbegin(),
                            subdirectories_.rend());
      subdirectories_.clear();
      if (pending_paths_.empty()) return FilePath();
      if (error_ != File::FILE_OK && error_policy_ == ErrorPolicy::STOP_ENUMERATION) {
        pending_paths_.clear();
        return FilePath();
      }
      current_directory_ = pending_paths_.back();
      pending_paths_.pop_back();
      directory_entries_.clear();
      current_directory_entry_ = 0;
      ReadDirectory(current_directory_);
    }

    const FileInfo& info = directory_entries_[current_directory_entry_];
    const FilePath& name = info.filename_;
    const FilePath full_path = current_directory_.Append(name);

    if (recursive_ && info.real_directory_ &&
        (folder_search_policy_ == FolderSearchPolicy::ALL || IsPatternMatched(name))) {
      subdirectories_.push_back(full_path);
    }

    if (IsPatternMatched(name) && IsTypeMatched(info.IsDirectory())) return full_path;
    ++current_directory_entry_;
  }
}

void FileEnumerator::ForEach(absl::FunctionRef<void(const FilePath& path)> ref) {
  for (FilePath path = Next(); !path.empty(); path = Next()) ref(path);
}

FileEnumerator::FileInfo FileEnumerator::GetInfo() const {
  DCHECK(current_directory_entry_ < directory_entries_.size());
  return directory_entries_[current_directory_entry_];
}

bool FileEnumerator::ReadDirectory(const FilePath& dir) {
  DIR* dirent = opendir(dir.value().c_str());
  if (!dirent) {
    if (error_ == File::FILE_OK) error_ = File::GetLastFileError();
    return false;
  }

  const bool show_links = file_type_ & SHOW_SYM_LINKS;
  errno = 0;
  for (dirent64* entry = readdir64(dirent); entry; entry = readdir64(dirent)) {
    FileInfo info;
    info.filename_ = FilePath(entry->d_name);
    if (ShouldSkip(info.filename_)) continue;

    const FilePath full_path = dir.Append(info.filename_);
    const int stat_result = show_links ? File::Lstat(full_path, &info.stat_)
                                       : File::Stat(full_path, &info.stat_);
    if (stat_result < 0) {
      // A dangling link still exists as a link; anything else has vanished
      // since readdir and is skipped.
      if (errno == ENOENT && !show_links && File::Lstat(full_path, &info.stat_) == 0) {
        directory_entries_.push_back(std::move(info));
      }
      errno = 0;
      continue;
    }
    // A link to a directory is reported as the directory it shows, but only
    // real directories are descended into (see the class comment); ".." never.
    if (S_ISDIR(info.stat_.st_mode) && info.filename_.value() != FilePath::kParentDirectory) {
      stat_wrapper_t link_stat;
      info.real_directory_ =
          show_links || (File::Lstat(full_path, &link_stat) == 0 && S_ISDIR(link_stat.st_mode));
    }
    directory_entries_.push_back(std::move(info));
  }
  closedir(dirent);

  std::sort(directory_entries_.begin(), directory_entries_.end(),
            [](const FileInfo& a, const FileInfo& b) { return a.filename_ < b.filename_; });
  return true;
}

bool FileEnumerator::ShouldSkip(const FilePath& name) const {
  const FilePath::StringType& base = name.value();
  if (base == FilePath::kCurrentDirectory) return true;
  if (base == FilePath::kParentDirectory) return !(file_type_ & INCLUDE_DOT_DOT);
  return false;
}

bool FileEnumerator::IsTypeMatched(bool is_dir) const {
  return (file_type_ & (is_dir ? DIRECTORIES : FILES)) != 0;
}

bool FileEnumerator::IsPatternMatched(const FilePath& name) const {
  return pattern_.empty() || fnmatch(pattern_.c_str(), name.value().c_str(), FNM_NOESCAPE) == 0;
}

}  // namespace base
