// Copyright Orvo Studio authors.
#ifndef KIT_CRASH_TEST_REPORT_DATABASE_READER_H_
#define KIT_CRASH_TEST_REPORT_DATABASE_READER_H_

// Reads what the reporting client left in a database directory, for tests:
// the finished report directories and their JSON files.
// Any thread; reads the disk at each call.

#include <optional>
#include <string>
#include <vector>

#include "base/files/file_path.h"
#include "base/values.h"

namespace crash {

class ReportDatabaseReader {
 public:
  explicit ReportDatabaseReader(base::FilePath database);

  // The finished report directories, sorted by name.
  std::vector<base::FilePath> Reports() const;
  // Directories still in "pending" (a report cut off while being written).
  std::vector<base::FilePath> PendingReports() const;
  // The reports that hold `file_name` ("event.json", "crash.json",
  // "feedback.json"), parsed; a file that does not parse as a dictionary
  // fails the calling test.
  std::vector<base::Value::Dict> ReadAll(const std::string& file_name) const;
  // The names of the files in `report`, sorted.
  static std::vector<std::string> FileNames(const base::FilePath& report);

 private:
  const base::FilePath database_;
};

}  // namespace crash

#endif  // KIT_CRASH_TEST_REPORT_DATABASE_READER_H_
