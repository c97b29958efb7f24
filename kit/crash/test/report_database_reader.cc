// Copyright Orvo Studio authors.
#include "test/report_database_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "base/files/file_enumerator.h"
#include "base/files/file_util.h"
#include "base/json/json_reader.h"

namespace crash {

namespace {

std::vector<base::FilePath> Entries(const base::FilePath& directory, int types) {
  std::vector<base::FilePath> entries;
  base::FileEnumerator enumerator(directory, /*recursive=*/false, types);
  for (base::FilePath path = enumerator.Next(); !path.empty(); path = enumerator.Next())
    entries.push_back(path);
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

ReportDatabaseReader::ReportDatabaseReader(base::FilePath database)
    : database_(std::move(database)) {}

std::vector<base::FilePath> ReportDatabaseReader::Reports() const {
  return Entries(database_.Append("reports"), base::FileEnumerator::DIRECTORIES);
}

std::vector<base::FilePath> ReportDatabaseReader::PendingReports() const {
  return Entries(database_.Append("pending"), base::FileEnumerator::DIRECTORIES);
}

std::vector<base::Value::Dict> ReportDatabaseReader::ReadAll(const std::string& file_name) const {
  std::vector<base::Value::Dict> result;
  for (const base::FilePath& report : Reports()) {
    std::string text;
    if (!base::ReadFileToString(report.Append(file_name), &text))
      continue;
    std::optional<base::Value::Dict> dict = base::JSONReader::ReadDict(text);
    EXPECT_TRUE(dict.has_value()) << report.value() << ": " << text;
    if (dict)
      result.push_back(std::move(*dict));
  }
  return result;
}

// static
std::vector<std::string> ReportDatabaseReader::FileNames(const base::FilePath& report) {
  std::vector<std::string> names;
  for (const base::FilePath& path : Entries(report, base::FileEnumerator::FILES))
    names.push_back(path.BaseName().value());
  return names;
}

}  // namespace crash
