// Copyright Orvo Studio authors.
#ifndef BASE_FILES_IMPORTANT_FILE_WRITER_H_
#define BASE_FILES_IMPORTANT_FILE_WRITER_H_

// Writes files that must never be seen half-written (settings, sessions,
// state): the data goes to a temporary file beside the target, which is
// flushed to disk and then renamed over the target, and the directory is
// flushed so the rename itself survives a power cut.
//
// Guarantees: after WriteFileAtomically returns, the target holds either
// its old contents (on failure: the temporary is removed and nothing else
// changed) or all of the new ones; a crash at any point leaves one or the
// other, never a mixture. New files are private to the user (mode 0600).
// The target's directory must exist and be on one file system with the
// temporary (it is made in the same directory).
//
// Threading: WriteFileAtomically blocks on the disk; call it on a sequence
// that may block.

#include <string_view>

#include "base/files/file_path.h"

namespace base {

class ImportantFileWriter {
 public:
  // Replaces `path` with `data` atomically, as described above. Returns
  // false, with the old file untouched, when any step fails.
  // `histogram_suffix` names the caller in the write metrics.
  static bool WriteFileAtomically(const FilePath& path,
                                  std::string_view data,
                                  std::string_view histogram_suffix = std::string_view());
};

}  // namespace base

#endif  // BASE_FILES_IMPORTANT_FILE_WRITER_H_
